// Hears the sound manager for real: OpenAL Soft's wave writer records the mix the device
// plays, in real time, into a WAV file that is read back afterwards. OpenAL picks its output
// once, when the first sound object opens the device, and closes the file only when the last
// one goes; so this program holds nothing but this test, and touches no engine service
// (the engine's own sound manager would keep the device open).

#include "audio/SoundManager.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TestSupport.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;

// The mix as one channel, both sides averaged, in fractions of full scale.
std::vector<double> ReadMix(const std::filesystem::path& wave)
{
    sf::InputSoundFile file;
    if (!file.openFromFile(wave.string()) || file.getSampleRate() != VelmTest::soundRate)
        return {};
    const unsigned channels = file.getChannelCount();
    std::vector<sf::Int16> samples(static_cast<std::size_t>(file.getSampleCount()));
    samples.resize(static_cast<std::size_t>(file.read(samples.data(), samples.size())));
    std::vector<double> mix(samples.size() / channels);
    for (std::size_t frame = 0; frame < mix.size(); ++frame)
    {
        for (unsigned channel = 0; channel < channels; ++channel)
            mix[frame] += samples[frame * channels + channel];
        mix[frame] /= channels * 32768.0;
    }
    return mix;
}

using VelmTest::Cut;
using VelmTest::Rms;
using VelmTest::ToneLevel;

TEST(SoundManagerCapture, EffectSoundsOverTheLoopingMusicAndOutlastsItsStop)
{
    const double musicHertz = 500.0;
    const double effectHertz = 1200.0;
    const double musicSeconds = 0.3;
    const double effectSeconds = 0.9;
    const VelmTest::TempDir dir;
    const std::filesystem::path music = dir.Path() / "music.ogg";
    const std::filesystem::path effect = dir.Path() / "effect.wav";
    const std::filesystem::path wave = dir.Path() / "mix.wav";
    ASSERT_TRUE(VelmTest::WriteOgg(music, VelmTest::Tone(musicHertz, musicSeconds)));
    VelmTest::WriteWav(effect, VelmTest::Tone(effectHertz, effectSeconds));
    VelmTest::CaptureInto(dir, wave);

    // Moments are measured, not assumed, since the machine may be busy: each is when the
    // call was made, in seconds since the manager was built.
    double musicStart = 0, effectStart = 0, musicStop = 0, end = 0;
    Clock::time_point built;
    {
        Orvane::SoundManager sound;
        built = Clock::now();
        const auto at = [&](double seconds)
        {
            std::this_thread::sleep_until(built + std::chrono::duration<double>(seconds));
            return std::chrono::duration<double>(Clock::now() - built).count();
        };
        sound.LoadSFX(effect.string(), "effect");
        musicStart = at(0.2);
        sound.PlayBGM(music.string());
        effectStart = at(0.9);
        sound.PlaySFX(0);
        musicStop = at(1.3);
        sound.StopBGM();
        end = at(2.2);
    }
    const double closed = std::chrono::duration<double>(Clock::now() - built).count();

    const std::vector<double> mix = ReadMix(wave);
    ASSERT_GE(mix.size(), static_cast<std::size_t>(end * VelmTest::soundRate)) << "no capture in " << wave;
    // The writer starts while the manager is still being built and stops when its last
    // player goes: the end of the file lines it up with the clock.
    const double shift = static_cast<double>(mix.size()) / VelmTest::soundRate - closed;
    musicStart += shift;
    effectStart += shift;
    musicStop += shift;
    end += shift;

    // Room for the mixer's period and a busy scheduler on either side of each moment.
    const double margin = 0.12;
    const double silent = 0.001;
    const double heard = 0.005;
    const double effectEnd = effectStart + effectSeconds;

    EXPECT_LT(Rms(Cut(mix, {0.02, musicStart - margin})), silent) << "sound before anything played";

    // Past the end of the track, so only looping can still be sounding.
    const std::vector<double> musicAlone =
        Cut(mix, {musicStart + musicSeconds + margin, effectStart - margin});
    EXPECT_GT(ToneLevel(musicAlone, musicHertz), heard);
    EXPECT_LT(ToneLevel(musicAlone, effectHertz), silent);

    // Both at once, each at its own volume: 15 for the effect against 8 for the music.
    const std::vector<double> both = Cut(mix, {effectStart + margin, musicStop - margin});
    const double musicLevel = ToneLevel(both, musicHertz);
    ASSERT_GT(musicLevel, heard);
    EXPECT_NEAR(ToneLevel(both, effectHertz) / musicLevel, 15.0 / 8.0, 0.1);

    const std::vector<double> effectAlone = Cut(mix, {musicStop + margin, effectEnd - margin});
    EXPECT_GT(ToneLevel(effectAlone, effectHertz), heard);
    EXPECT_LT(ToneLevel(effectAlone, musicHertz), silent) << "music heard after StopBGM";

    EXPECT_LT(Rms(Cut(mix, {effectEnd + margin, end - margin})), silent) << "sound after everything ended";
}

} // namespace
