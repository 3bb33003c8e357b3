#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using Orvane::SoundManager;
using namespace std::chrono_literals;

struct GameEffect
{
    const char* name;
    const char* file;
    // A pointer to a data member, read as sound.*effect.member, so one loop can compare six
    // differently named members with their slots.
    const std::uint8_t SoundManager::*member;
};

// The order is part of the test: a row's index is the slot LoadSounds must give that effect, so
// fireAttack is 0 and damaged is 5. The names are lookup keys for IndexOf and have to match the
// manager's own letter for letter, "electicAttack" included.
const GameEffect gameEffects[] = {
    {"fireAttack", "Fire.wav", &SoundManager::fireAttackSFX},
    {"windAttack", "Wind.wav", &SoundManager::windAttackSFX},
    {"iceAttack", "Ice.wav", &SoundManager::iceAttackSFX},
    {"electicAttack", "Electric.wav", &SoundManager::electricAttackSFX},
    {"normalAttack", "normalAttack.wav", &SoundManager::normalAttackSFX},
    {"damaged", "damaged.wav", &SoundManager::damagedSFX},
};

// Each effect fixture gets its own length, so the buffer the voice holds tells which file
// landed in which slot.
std::vector<std::int16_t> SlotTone(std::size_t slot)
{
    // Counting from slot + 1 keeps slot 0 from being empty: slot 0 lasts 0.05 s, slot 3 lasts 0.2
    // s and slot 5 lasts 0.3 s.
    return VelmTest::Tone(440.0, 0.05 * static_cast<double>(slot + 1));
}

// Returns 0 both when the voice has no buffer and when its buffer is empty, so a slot whose file
// failed to load reads as 0 either way.
std::size_t VoiceSampleCount(const SoundManager& sound)
{
    const sf::SoundBuffer* buffer = sound.GetVoice().getBuffer();
    return buffer != nullptr ? buffer->getSampleCount() : 0;
}

// The log lines that hold `part`. Each is searched with the tab that followed its time
// stamp, so "\tError\t" also finds the tag at the start of a line.
std::vector<std::string> LinesWith(const std::vector<std::string>& lines, const std::string& part)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (("\t" + line).find(part) != std::string::npos)
            found.push_back(line);
    return found;
}

// Compares whole lines, unlike LinesWith: a line with anything added at its end, such as a system
// reason, is not counted.
std::size_t CountOf(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

class SoundManagerTest : public ::testing::Test
{
protected:
    // What the engine's log gains from the start of the test on.
    VelmTest::TraceTail log;
    VelmTest::TempDir files;
};

TEST_F(SoundManagerTest, LoadSoundsFillsEverySlotInOrderAndLogsEachMissingFile)
{
    // The second round leaves out Ice.wav, the third row, to show that a failed load in the middle
    // does not move the effects after it.
    for (const std::string missing : {"", "Ice.wav"})
    {
        SCOPED_TRACE("missing: " + missing);
        // A new folder for each round, so the Ice.wav written in the first round cannot be found
        // in the second.
        const VelmTest::TempDir game;
        for (std::size_t slot = 0; slot < std::size(gameEffects); ++slot)
            if (gameEffects[slot].file != missing)
                VelmTest::WriteWav(game.Path() / "Assets/Sound/SFX" / gameEffects[slot].file, SlotTone(slot));
        // Starts the tail again so that the failures counted below belong to this round alone.
        log = VelmTest::TraceTail();

        SoundManager sound;
        {
            // LoadSounds uses paths relative to the working directory, as the logged
            // "Assets/Sound/SFX/" shows. The object lives only within these braces, around that
            // one call.
            VelmTest::WorkingDirectory inGame(game.Path());
            sound.LoadSounds();
        }

        // Six even when a file is missing: the failed load still takes its slot, so electicAttack
        // stays at 3 instead of sliding down to 2.
        EXPECT_EQ(sound.BufferCount(), 6u);
        for (std::size_t slot = 0; slot < std::size(gameEffects); ++slot)
        {
            const GameEffect& effect = gameEffects[slot];
            SCOPED_TRACE(effect.name);
            EXPECT_EQ(sound.IndexOf(effect.name), slot);
            EXPECT_EQ(sound.*effect.member, slot);

            sound.PlaySFX(static_cast<std::uint8_t>(slot));
            const bool present = effect.file != missing;
            // With Ice.wav missing, slot 2 is played right after slot 1. The voice must then hold
            // no samples, not the 0.1 s tone it was given just before.
            EXPECT_EQ(VoiceSampleCount(sound), present ? SlotTone(slot).size() : 0u);
            EXPECT_EQ(sound.GetVoice().getStatus(), present ? sf::Sound::Playing : sf::Sound::Stopped);
        }

        const std::vector<std::string> lines = log.Take();
        EXPECT_EQ(LinesWith(lines, "Failed to load the SFX : ").size(), missing.empty() ? 0u : 1u)
            << ::testing::PrintToString(lines);
        if (!missing.empty())
        {
            EXPECT_TRUE(
                VelmTest::Contains(lines, "Error\tFailed to load the SFX : Assets/Sound/SFX/" + missing))
                << ::testing::PrintToString(lines);
        }
    }
}

TEST_F(SoundManagerTest, LoadSFXAppendsASlotPerCallAndARepeatedNameTakesTheNewest)
{
    const std::filesystem::path shortTone = files.Path() / "short.wav";
    const std::filesystem::path longTone = files.Path() / "long.wav";
    const std::filesystem::path absent = files.Path() / "absent.wav";
    VelmTest::WriteWav(shortTone, SlotTone(0));
    VelmTest::WriteWav(longTone, SlotTone(3));

    SoundManager sound;
    // The three calls fill slots 0, 1 and 2 in turn. "first" points to slot 0 until the third call
    // moves it to slot 2, and the failed "second" keeps slot 1.
    sound.LoadSFX(shortTone.string(), "first");
    sound.LoadSFX(absent.string(), "second");
    sound.LoadSFX(longTone.string(), "first");

    EXPECT_EQ(sound.BufferCount(), 3u);
    EXPECT_EQ(sound.IndexOf("first"), 2u);
    EXPECT_EQ(sound.IndexOf("second"), 1u);
    EXPECT_EQ(sound.IndexOf("never loaded"), std::nullopt);
    // The overwritten name leaves its old buffer in place.
    sound.PlaySFX(0);
    EXPECT_EQ(VoiceSampleCount(sound), SlotTone(0).size());
    sound.PlaySFX(2);
    EXPECT_EQ(VoiceSampleCount(sound), SlotTone(3).size());
    EXPECT_EQ(CountOf(log.Take(), "Error\tFailed to load the SFX : " + absent.string()), 1u);
}

TEST_F(SoundManagerTest, PlaySFXCutsTheEffectStillSoundingAndRestartsAtVolume15)
{
    const std::filesystem::path first = files.Path() / "first.wav";
    const std::filesystem::path second = files.Path() / "second.wav";
    VelmTest::WriteWav(first, VelmTest::Tone(440.0, 1.0));
    VelmTest::WriteWav(second, VelmTest::Tone(660.0, 0.8));
    SoundManager sound;
    sound.LoadSFX(first.string(), "first");
    sound.LoadSFX(second.string(), "second");

    sound.PlaySFX(0);
    std::this_thread::sleep_for(200ms);
    ASSERT_EQ(sound.GetVoice().getStatus(), sf::Sound::Playing);
    ASSERT_GT(sound.GetVoice().getPlayingOffset().asSeconds(), 0.1f);

    // Both the other effect and the same one again start over from their beginning.
    for (std::uint8_t next : {1, 1})
    {
        sound.PlaySFX(next);
        EXPECT_EQ(VoiceSampleCount(sound), VelmTest::Tone(660.0, 0.8).size());
        EXPECT_EQ(sound.GetVoice().getStatus(), sf::Sound::Playing);
        EXPECT_LT(sound.GetVoice().getPlayingOffset().asSeconds(), 0.05f);
        EXPECT_FLOAT_EQ(sound.GetVoice().getVolume(), 15.0f);
        std::this_thread::sleep_for(200ms);
    }
    // Just past the loaded effects: nothing is played, nothing read outside the list.
    sound.PlaySFX(2);
    EXPECT_EQ(VoiceSampleCount(sound), VelmTest::Tone(660.0, 0.8).size());
}

TEST_F(SoundManagerTest, PlayBGMOfAMissingFileLogsItsPathAndPlaysOn)
{
    const std::filesystem::path music = files.Path() / "music.ogg";
    const std::filesystem::path absent = files.Path() / "absent.ogg";
    const std::filesystem::path effect = files.Path() / "effect.wav";
    ASSERT_TRUE(VelmTest::WriteOgg(music, VelmTest::Tone(330.0, 1.0)));
    VelmTest::WriteWav(effect, VelmTest::Tone(440.0, 0.5));

    // A fresh manager, and one whose earlier track must not keep sounding once the new
    // file fails to open.
    for (bool trackBefore : {false, true})
    {
        SCOPED_TRACE(trackBefore ? "after a track" : "fresh");
        log = VelmTest::TraceTail();
        SoundManager sound;
        sound.LoadSFX(effect.string(), "effect");
        if (trackBefore)
            sound.PlayBGM(music.string());

        EXPECT_NO_THROW(sound.PlayBGM(absent.string()));
        EXPECT_EQ(sound.GetMusic().getStatus(), sf::Music::Stopped);
        const std::vector<std::string> lines = log.Take();
        // The expected text repeats the logged message exactly, spelling included, because CountOf
        // accepts only an identical line.
        EXPECT_EQ(CountOf(lines, "Error\tFaile to load the BGM : " + absent.string()), 1u)
            << ::testing::PrintToString(lines);

        sound.PlaySFX(0);
        EXPECT_EQ(sound.GetVoice().getStatus(), sf::Sound::Playing);
        // Stopping must also be harmless when the last open failed and there is no track to stop.
        EXPECT_NO_THROW(sound.StopBGM());
    }
}

// Without a free descriptor the files are there and readable: only the system's reason,
// beside the game's message, says why the sound did not load.
TEST_F(SoundManagerTest, AnOpenTheSystemRefusesLogsItsReason)
{
    const std::filesystem::path music = files.Path() / "music.ogg";
    const std::filesystem::path effect = files.Path() / "effect.wav";
    ASSERT_TRUE(VelmTest::WriteOgg(music, VelmTest::Tone(330.0, 1.0)));
    VelmTest::WriteWav(effect, VelmTest::Tone(440.0, 0.5));
    // Built before the descriptors run out, as the files are written before, so that only the two
    // loads meet the shortage.
    SoundManager sound;

    VelmTest::WithoutAFreeDescriptor(
        [&]
        {
            sound.LoadSFX(effect.string(), "effect");
            sound.PlayBGM(music.string());
        });

    const std::vector<std::string> lines = log.Take();
    // The system's text for "too many open files" follows the path after a colon. The same
    // messages for a file that is simply absent are expected without such an ending in the tests
    // above.
    const std::string reason = std::string(": ") + std::strerror(EMFILE);
    EXPECT_EQ(CountOf(lines, "Error\tFailed to load the SFX : " + effect.string() + reason), 1u)
        << ::testing::PrintToString(lines);
    EXPECT_EQ(CountOf(lines, "Error\tFaile to load the BGM : " + music.string() + reason), 1u)
        << ::testing::PrintToString(lines);
}

// A RIFF WAVE header of 16-bit mono PCM at 44100 Hz whose chunks are laid out as given.
std::string WaveHeader(const std::string& chunks)
{
    // Writes the lowest byte first, as RIFF requires: 36 becomes the bytes 24 00 00 00 in
    // hexadecimal.
    const auto little32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    // The RIFF size leaves out its own 8 bytes of tag and length but counts the 4 of "WAVE". With
    // the 24-byte format chunk and an 8-byte data header it is 4 + 32 = 36.
    return "RIFF" + little32(std::uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

// The length 24, an 8-byte chunk header and a 16-byte body, must be given: the text holds zero
// bytes, and without a length the string would end at the first of them.
const std::string pcmFormat =
    std::string("fmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0", 24);

// Files the audio library must never be handed, or must not be let to throw: each is the
// failed load of its kind, and the game plays on.
TEST_F(SoundManagerTest, FilesTheLibraryCannotDecodeSafelyAreFailedLoads)
{
    const struct
    {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        // The header promises four gigabytes of samples that the file does not hold.
        {"lying.wav", [](const auto& p)
         { std::ofstream(p) << WaveHeader(pcmFormat + std::string("data\xf0\xff\xff\xff", 8)); }},
        // Samples before their format: the library would divide by a sample size of zero.
        {"datafirst.wav", [](const auto& p)
         { std::ofstream(p) << WaveHeader(std::string("data\x04\0\0\0\0\0\0\0", 12) + pcmFormat); }},
        // A format of no channels or no sample size: the library would divide by zero.
        {"nochannels.wav",
         [](const auto& p)
         {
             std::ofstream(p) << WaveHeader(
                 std::string("fmt \x10\0\0\0\x01\0\0\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0", 24) +
                 std::string("data\x04\0\0\0\0\0\0\0", 12));
         }},
        {"nobits.wav",
         [](const auto& p)
         {
             std::ofstream(p) << WaveHeader(
                 std::string("fmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\0\0", 24) +
                 std::string("data\x04\0\0\0\0\0\0\0", 12));
         }},
        {"folder.wav", [](const auto& p) { std::filesystem::create_directory(p); }},
        {"fifo.wav", [](const auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"zero.wav", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    const std::filesystem::path good = files.Path() / "good.wav";
    VelmTest::WriteWav(good, SlotTone(1));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::filesystem::path bad = files.Path() / c.name;
        c.make(bad);
        log = VelmTest::TraceTail();
        SoundManager sound;

        EXPECT_NO_THROW(sound.LoadSFX(bad.string(), "bad"));
        sound.LoadSFX(good.string(), "good");
        EXPECT_NO_THROW(sound.PlayBGM(bad.string()));

        EXPECT_EQ(sound.BufferCount(), 2u);
        sound.PlaySFX(0);
        EXPECT_EQ(VoiceSampleCount(sound), 0u);
        sound.PlaySFX(1);
        EXPECT_EQ(VoiceSampleCount(sound), SlotTone(1).size());
        EXPECT_EQ(sound.GetMusic().getStatus(), sf::Music::Stopped);
        const std::vector<std::string> lines = log.Take();
        EXPECT_EQ(lines, (std::vector<std::string>{"Error\tFailed to load the SFX : " + bad.string(),
                                                   "Error\tFaile to load the BGM : " + bad.string()}));
    }
}

TEST_F(SoundManagerTest, PlayBGMLoopsAtVolume8AndEveryCallRestartsFromTheStart)
{
    const std::filesystem::path music = files.Path() / "music.ogg";
    // The 0.4 s track is longer than the first sleep of 250 ms, so the offset is read before it
    // loops, and shorter than the later 600 ms, so it must loop to be still playing.
    ASSERT_TRUE(VelmTest::WriteOgg(music, VelmTest::Tone(330.0, 0.4)));
    SoundManager sound;

    sound.PlayBGM(music.string());
    EXPECT_FLOAT_EQ(sound.GetMusic().getVolume(), 8.0f);
    EXPECT_TRUE(sound.GetMusic().getLoop());
    std::this_thread::sleep_for(250ms);
    ASSERT_GT(sound.GetMusic().getPlayingOffset().asSeconds(), 0.1f);

    sound.PlayBGM(music.string());
    EXPECT_LT(sound.GetMusic().getPlayingOffset().asSeconds(), 0.05f);
    // Longer than the track: only looping keeps it going.
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(sound.GetMusic().getStatus(), sf::Music::Playing);
    EXPECT_EQ(LinesWith(log.Take(), "\tError\t").size(), 0u);
}

TEST_F(SoundManagerTest, StopBGMSilencesTheMusicUntilItIsPlayedAgain)
{
    const std::filesystem::path music = files.Path() / "music.ogg";
    ASSERT_TRUE(VelmTest::WriteOgg(music, VelmTest::Tone(330.0, 0.4)));
    SoundManager sound;
    sound.PlayBGM(music.string());

    sound.StopBGM();
    EXPECT_EQ(sound.GetMusic().getStatus(), sf::Music::Stopped);
    // A second look after a delay, to catch music that starts again by itself after the stop.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(sound.GetMusic().getStatus(), sf::Music::Stopped);

    sound.PlayBGM(music.string());
    EXPECT_EQ(sound.GetMusic().getStatus(), sf::Music::Playing);
}

// A pause holds the music that plays and lets it go on; it never starts music that was
// stopped or could not be opened.
TEST_F(SoundManagerTest, PauseBGMHoldsOnlyPlayingMusicAndResumeBGMGoesOnFromThere)
{
    const std::filesystem::path music = files.Path() / "music.ogg";
    // Two seconds leave room for the wait and the pause before the track loops. A loop would set
    // the offset back to the start and break the comparison with the held offset.
    ASSERT_TRUE(VelmTest::WriteOgg(music, VelmTest::Tone(330.0, 2.0)));
    struct Case
    {
        const char* name;
        std::function<void(SoundManager&)> before;
        // The status expected after PauseBGM. It also decides whether the loop below waits for
        // playback to advance, since the offset of stopped music would never get there.
        sf::Music::Status paused;
        sf::Music::Status resumed;
    };
    const Case cases[] = {
        {"playing", [&](SoundManager& s) { s.PlayBGM(music.string()); }, sf::Music::Paused,
         sf::Music::Playing},
        {"stopped",
         [&](SoundManager& s)
         {
             s.PlayBGM(music.string());
             s.StopBGM();
         },
         sf::Music::Stopped, sf::Music::Stopped},
        {"never opened", [&](SoundManager& s) { s.PlayBGM((files.Path() / "absent.ogg").string()); },
         sf::Music::Stopped, sf::Music::Stopped},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SoundManager sound;
        c.before(sound);
        // Played a little, on the music's own clock.
        for (int i = 0; i < 100 && c.paused == sf::Music::Paused &&
                        sound.GetMusic().getPlayingOffset() < sf::milliseconds(100);
             ++i)
            std::this_thread::sleep_for(10ms);
        sound.PauseBGM();
        EXPECT_EQ(sound.GetMusic().getStatus(), c.paused);
        const sf::Time held = sound.GetMusic().getPlayingOffset();
        std::this_thread::sleep_for(150ms);
        // Exactly equal after 150 ms: the pause must stop the music's clock, not just silence it.
        EXPECT_EQ(sound.GetMusic().getPlayingOffset(), held);
        sound.ResumeBGM();
        EXPECT_EQ(sound.GetMusic().getStatus(), c.resumed);
        // Equality is allowed because the offset is read at once after resuming, and because it
        // does not move in the rows where the music stays stopped.
        EXPECT_GE(sound.GetMusic().getPlayingOffset(), held);
    }
    // Held, then stopped (the match was left from the pause): a resume brings nothing back.
    SoundManager sound;
    sound.PlayBGM(music.string());
    sound.PauseBGM();
    // StopBGM has to clear the pause as well, or the ResumeBGM that follows would bring the old
    // track back.
    sound.StopBGM();
    sound.ResumeBGM();
    EXPECT_EQ(sound.GetMusic().getStatus(), sf::Music::Stopped);
}

// A volume is set to the nearest step within 0 to 100, and plays at that share of the
// mastered level; a mute silences both at once and gives them back as they were.
TEST_F(SoundManagerTest, VolumesComeInStepsAndAMuteSilencesBoth)
{
    const struct
    {
        int asked;
        int step;
    } cases[] = {{-5, 0}, {0, 0}, {4, 0}, {5, 10}, {55, 60}, {94, 90}, {95, 100}, {100, 100}, {130, 100}};
    SoundManager sound;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.asked);
        sound.SetMusicVolume(c.asked);
        sound.SetEffectsVolume(c.asked);
        EXPECT_EQ(sound.GetMusicVolume(), c.step);
        EXPECT_EQ(sound.GetEffectsVolume(), c.step);
        EXPECT_FLOAT_EQ(sound.GetMusic().getVolume(), 8.0f * static_cast<float>(c.step) / 100.0f);
        EXPECT_FLOAT_EQ(sound.GetVoice().getVolume(), 15.0f * static_cast<float>(c.step) / 100.0f);
    }
    sound.SetMusicVolume(40);
    sound.SetEffectsVolume(70);
    sound.SetMuted(true);
    EXPECT_FLOAT_EQ(sound.GetMusic().getVolume(), 0.0f);
    EXPECT_FLOAT_EQ(sound.GetVoice().getVolume(), 0.0f);
    sound.SetMuted(false);
    EXPECT_FLOAT_EQ(sound.GetMusic().getVolume(), 8.0f * 0.4f);
    EXPECT_FLOAT_EQ(sound.GetVoice().getVolume(), 15.0f * 0.7f);
}

} // namespace
