// Hears the sound manager for real: OpenAL Soft's wave writer records the mix the device
// plays, in real time, into a WAV file that is read back afterwards. OpenAL picks its output
// once, when the first sound object opens the device, and closes the file only when the last
// one goes; so this program holds nothing but this test, and touches no engine service
// (the engine's own sound manager would keep the device open).

#include "audio/SoundManager.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{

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

    // Every moment is where the capture had got to when the call was made, and every pause
    // lets the capture itself run on: a busy machine makes the writer late, which moves
    // neither against the mix.
    double musicStart = 0, effectStart = 0, musicStop = 0, end = 0;
    {
        Orvane::SoundManager sound;
        sound.LoadSFX(effect.string(), "effect");
        musicStart = VelmTest::WaitForCapture(wave, 0.2);
        sound.PlayBGM(music.string());
        effectStart = VelmTest::WaitForCapture(wave, 0.7);
        sound.PlaySFX(0);
        musicStop = VelmTest::WaitForCapture(wave, 0.4);
        sound.StopBGM();
        end = VelmTest::WaitForCapture(wave, 0.9);
    }

    const std::vector<double> mix = VelmTest::ReadCapture(wave);
    ASSERT_GE(mix.size(), static_cast<std::size_t>(end * VelmTest::soundRate)) << "no capture in " << wave;

    // Room for the writer's period and the music's streaming thread on either side of each
    // moment.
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
