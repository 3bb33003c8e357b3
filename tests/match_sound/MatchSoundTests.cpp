// Hears a match for real: OpenAL Soft's wave writer records the mix the device plays into a
// WAV file while the game runs. OpenAL picks its output once, when the engine's sound
// manager opens the device, so this program builds the engine itself after choosing it, and
// runs the game from a data folder whose sounds are tones the test can tell apart.

#include "engine/Engine.h"
#include "game/Attack.h"
#include "game/GameMode.h"
#include "game/Tovrin.h"
#include "objects/GameObjectManager.h"
#include "tests/support/GameSupport.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

namespace fs = std::filesystem;
using Orvane::Engine;

const double musicHertz = 500.0;
const double normalHertz = 1200.0;

// The game's data with its sound folder swapped for tones; the ice effect is left out.
void MakeDataFolder(const VelmTest::TempDir& dir)
{
    const fs::path source = VELM_SOURCE_DIR;
    fs::create_directory_symlink(source / "assets", dir.Path() / "assets");
    fs::create_directories(dir.Path() / "Assets");
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "Assets"))
        if (entry.path().filename() != "Sound")
            fs::create_symlink(entry.path(), dir.Path() / "Assets" / entry.path().filename());
    const fs::path sound = dir.Path() / "Assets/Sound";
    ASSERT_TRUE(VelmTest::WriteOgg(sound / "BGM/battleThemeA.ogg", VelmTest::Tone(musicHertz, 0.3)));
    const std::pair<const char*, double> effects[] = {{"Fire.wav", 1700.0},
                                                      {"Wind.wav", 2100.0},
                                                      {"Electric.wav", 2600.0},
                                                      {"normalAttack.wav", normalHertz},
                                                      {"damaged.wav", 3100.0}};
    for (const auto& [file, hertz] : effects)
        VelmTest::WriteWav(sound / "SFX" / file, VelmTest::Tone(hertz, 0.4));
}

using VelmTest::CapturedSeconds;
using VelmTest::Cut;
using VelmTest::Rms;
using VelmTest::ToneLevel;

// Charges an attack to the right and lets go; returns the moment, in the capture's time
// line, just before the frame in which it fires.
double AttackRight(const fs::path& wave)
{
    VelmTest::Press(Orvane::Input::Keys::Right);
    VelmTest::Frame(0.05f); // the Tovrin turns to attacking
    VelmTest::Frame(0.05f); // and charges
    VelmTest::Release(Orvane::Input::Keys::Right);
    const double fired = CapturedSeconds(wave);
    VelmTest::Frame(0.05f);
    return fired;
}

TEST(MatchSound, MusicRunsWithTheMatchAttacksAreHeardAndAMissingEffectIsSilent)
{
    const VelmTest::TempDir dir;
    MakeDataFolder(dir);
    const fs::path wave = dir.Path() / "mix.wav";
    VelmTest::CaptureInto(dir, wave);
    VelmTest::CreateEngineWithPrivateLog();
    fs::current_path(dir.Path());
    VelmTest::TraceTail log;
    VelmTest::StartGame();
    const std::vector<std::string> startLines = log.Take();
    EXPECT_TRUE(VelmTest::Contains(startLines, "Error\tFailed to load the SFX : Assets/Sound/SFX/Ice.wav"));

    // Each moment is read off the capture itself, and each pause lets the capture run on, so
    // a busy machine shifts neither.
    const double beforeMatch = VelmTest::WaitForCapture(wave, 0.3);
    VelmTest::FreshMatch();
    // Loading the match takes a while, and its music starts somewhere in it.
    const double matchStart = CapturedSeconds(wave);
    VelmTest::WaitForCapture(wave, 0.8);
    const double normalAttack = AttackRight(wave);
    EXPECT_EQ(VelmTest::ObjectsOf<Attack>().size(), 1u);
    VelmTest::WaitForCapture(wave, 0.7);

    for (int i = 0; i < 6; ++i) // past the attack's recovery
        VelmTest::Frame(0.1f);
    VelmTest::Player().element = Element::Ice;
    const double iceAttack = AttackRight(wave);
    EXPECT_EQ(VelmTest::ObjectsOf<Attack>().size(), 1u) << "the ice attack goes on without its sound";
    VelmTest::WaitForCapture(wave, 0.6);

    VelmTest::Player().health = 0.0f;
    const double lastMusic = CapturedSeconds(wave);
    for (int i = 0; i < 4; ++i)
        VelmTest::Frame(1e-6f);
    ASSERT_EQ(Engine::GetGameStateManager().GetGameState()->GetName(), "GameOver");
    const double musicStopped = CapturedSeconds(wave);
    const double end = VelmTest::WaitForCapture(wave, 0.6);

    const std::vector<double> mix = VelmTest::ReadCapture(wave);
    // The mixer's period and the file's buffering, on either side of each moment.
    const double margin = 0.12;
    const double silent = 0.001;
    const double heard = 0.005;

    EXPECT_LT(Rms(Cut(mix, {beforeMatch - 0.25, beforeMatch - margin})), silent) << "sound before the match";
    // Past the end of the 0.3 s track: it loops.
    const std::vector<double> music = Cut(mix, {matchStart + 0.3 + margin, normalAttack - margin});
    EXPECT_GT(ToneLevel(music, musicHertz), heard) << "no music in the match";

    const std::vector<double> attack = Cut(mix, {normalAttack + margin, normalAttack + 0.4 - margin});
    EXPECT_GT(ToneLevel(attack, normalHertz), heard) << "the attack was not heard";
    EXPECT_GT(ToneLevel(attack, musicHertz), heard) << "the effect stopped the music";

    const std::vector<double> ice = Cut(mix, {iceAttack + margin, lastMusic - margin});
    EXPECT_GT(ToneLevel(ice, musicHertz), heard);
    // Nothing but the music: whatever is left once its tone is taken out is noise.
    const double musicLevel = ToneLevel(ice, musicHertz);
    EXPECT_LT(Rms(ice), musicLevel / std::sqrt(2.0) * 1.1)
        << "something beside the music after the ice attack";

    EXPECT_LT(Rms(Cut(mix, {musicStopped + margin, end - margin})), silent) << "music on the end screen";
}

} // namespace
