#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This program runs with OpenAL Soft told to use a backend that does not exist, as on a
// machine without a sound card: the audio library opens no device.
namespace
{

using Orvane::SoundManager;

TEST(SoundManagerWithoutADevice, SaysSoOnceKeepsTheEffectIndicesAndPlaysNothingQuietly)
{
    const VelmTest::TempDir game;
    for (const char* file :
         {"Fire.wav", "Wind.wav", "Ice.wav", "Electric.wav", "normalAttack.wav", "damaged.wav"})
        VelmTest::WriteWav(game.Path() / "Assets/Sound/SFX" / file, VelmTest::Tone(440.0, 0.2));
    ASSERT_TRUE(
        VelmTest::WriteOgg(game.Path() / "Assets/Sound/BGM/battleThemeA.ogg", VelmTest::Tone(330.0, 1.0)));
    VelmTest::WorkingDirectory inGame(game.Path());
    VelmTest::TraceTail log;

    // The audio library reported its failed open when the engine's manager was made; a
    // manager and everything it is asked after that are silent on standard error, however
    // often they are called.
    EXPECT_FALSE(Orvane::Engine::GetSoundManager().HasDevice());
    testing::internal::CaptureStderr();
    SoundManager sound;
    EXPECT_FALSE(sound.HasDevice());
    sound.LoadSounds();
    for (int frame = 0; frame < 100; ++frame)
    {
        sound.PlayBGM(sound.GetBGMPath());
        sound.PlaySFX(static_cast<std::uint8_t>(frame % 8));
        sound.StopBGM();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_EQ(log.Take(), std::vector<std::string>{"Error\tNo audio device: the game runs silent"});
    EXPECT_EQ(sound.BufferCount(), 6u);
    const std::pair<const char*, std::uint8_t> indices[] = {
        {"fireAttack", sound.fireAttackSFX},     {"windAttack", sound.windAttackSFX},
        {"iceAttack", sound.iceAttackSFX},       {"electicAttack", sound.electricAttackSFX},
        {"normalAttack", sound.normalAttackSFX}, {"damaged", sound.damagedSFX},
    };
    for (std::size_t slot = 0; slot < std::size(indices); ++slot)
    {
        EXPECT_EQ(sound.IndexOf(indices[slot].first), slot) << indices[slot].first;
        EXPECT_EQ(indices[slot].second, slot) << indices[slot].first;
    }
}

} // namespace
