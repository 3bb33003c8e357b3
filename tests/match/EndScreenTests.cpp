// The end of a match: the outcome picked by frame time, the picture the end screen shows,
// and starting again from it.

#include "MatchSupport.h"

#include "engine/Engine.h"
#include "game/Background.h"
#include "game/Enemy.h"
#include "game/GameMode.h"
#include "game/RunFigures.h"
#include "game/Timer.h"
#include "game/Tovrin.h"
#include "objects/GameObjectManager.h"
#include "tests/support/GameSupport.h"
#include "tests/support/TestSupport.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace
{

using Orvane::Engine;
using VelmTest::Frame;
using VelmTest::FreshMatch;
using VelmTest::Player;
using VelmTest::RunningState;

// Ends the running match at once, by the timer or by the Tovrin's health, and lets the
// end screen come up.
void EndMatch(bool won)
{
    FreshMatch();
    if (won)
    {
        Timer* timer = Orvane::GetGSComponent<Timer>();
        timer->Update(timer->GetTimeLeft());
    }
    else
    {
        Player().health = 0.0f;
    }
    ASSERT_TRUE(VelmTest::RunUntilState("GameOver"));
}

struct EndCase
{
    bool won;
    const char* picture;
    int scale;
};

TEST(EndScreen, ShowsTheOutcomesPictureFillingTheView)
{
    const EndCase cases[] = {
        {true, "Assets/Image/Background/gamewin.png", 4},
        {false, "Assets/Image/Background/GameLose.png", 1},
    };
    for (const EndCase& c : cases)
    {
        SCOPED_TRACE(c.picture);
        EndMatch(c.won);
        EXPECT_EQ(gameWon, c.won);
        const Background* background = Orvane::GetGSComponent<Background>();
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->GetTexture(), Engine::GetTextureManager().Load(c.picture));
        EXPECT_EQ(background->GetTexture()->GetWidth() * c.scale, 1440);
        EXPECT_EQ(background->GetTexture()->GetHeight() * c.scale, 900);

        // Cleared to a colour no picture holds, so every corner shows whether it was drawn.
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        Engine::GetGameStateManager().GetGameState()->Draw();
        for (const auto& [x, y] : {std::pair{0, 0}, {1439, 0}, {0, 899}, {1439, 899}, {720, 450}})
        {
            const VelmTest::Pixel pixel = VelmTest::ReadPixel(x, y);
            EXPECT_FALSE(pixel.r == 255 && pixel.g == 0 && pixel.b == 255)
                << "nothing drawn at " << x << ", " << y;
        }
        glClearColor(0.3f, 1.0f, 0.3f, 1.0f);
    }
}

TEST(EndScreen, PStartsANewMatchWithImagesReadAfresh)
{
    EndMatch(false);
    VelmTest::TraceTail log;
    VelmTest::Press(Orvane::Input::Keys::P);
    Frame(1e-6f);
    Frame(1e-6f);
    EXPECT_EQ(RunningState(), "GameOver") << "holding P does nothing";

    VelmTest::Release(Orvane::Input::Keys::P);
    ASSERT_TRUE(VelmTest::RunUntilState("GameMode"));
    const std::vector<std::string> lines = log.Take();
    const std::vector<std::string> expected = {"Event\tUnload GameOver", "Event\tClear Textures",
                                               "Event\tLoad GameMode", "Event\tLoad Complete"};
    EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end());
    EXPECT_FLOAT_EQ(Orvane::GetGSComponent<Timer>()->GetTimeLeft(), 60.0f);
    EXPECT_FLOAT_EQ(Player().health, 100.0f);
}

// M mutes and unmutes on the end screen as in a match; the screen stays.
TEST(EndScreen, MMutesAndUnmutes)
{
    EndMatch(true);
    Orvane::SoundManager& sound = Engine::GetSoundManager();
    ASSERT_FALSE(sound.IsMuted());
    for (const bool muted : {true, false})
    {
        VelmTest::Tap(Orvane::Input::Keys::M, 1e-6f);
        Frame(1e-6f);
        EXPECT_EQ(sound.IsMuted(), muted);
    }
    EXPECT_EQ(RunningState(), "GameOver");
}

// The run's figures count each slime once, by its kind, at the hit that fells it, and the
// end screen gets the time lasted and the health left.
TEST(EndScreen, TheRunsFiguresCountEachSlimeFelledOnceByKind)
{
    FreshMatch();
    const EnemyType kinds[] = {EnemyType::SlimeNormal, EnemyType::SlimeNormal, EnemyType::SlimeFast};
    float across = -20.0f;
    for (const EnemyType kind : kinds)
    {
        Enemy& slime = VelmTest::SpawnSlime(kind, {70.0f, across});
        slime.speed = 0.0f;
        slime.health = 1.0f;
        across += 20.0f;
    }
    VelmTest::Strike(Orvane::Input::Keys::Right);
    VelmTest::Run(0.3f);
    EXPECT_EQ(lastRun.slimesDefeated, (std::array<int, 3>{2, 1, 0}));
    EXPECT_EQ(lastRun.SlimesDefeated(), 3);
    Player().health = 40.0f;
    Timer* timer = Orvane::GetGSComponent<Timer>();
    timer->Update(timer->GetTimeLeft());
    ASSERT_TRUE(VelmTest::RunUntilState("GameOver"));
    EXPECT_EQ(lastRun.TenthsLasted(), 600) << "a won match lasted the whole minute";
    EXPECT_GT(lastRun.healthLeft, 0.0f);
    EXPECT_LE(lastRun.healthLeft, 40.0f);
}

bool OnlyTheTovrinAndItsAura()
{
    return VelmTest::Objects().GetObjects().size() == 2;
}

TEST(WholeMatch, SurvivingSixtySecondsOfFrameTimeWins)
{
    FreshMatch();
    // Kept alive through every contact: the outcome here is the clock's.
    Player().health = 1e9f;
    // 20 frames a second keeps the minute short to run; every frame is still a real one.
    VelmTest::Run(59.9f, 0.05f);
    EXPECT_EQ(RunningState(), "GameMode");
    EXPECT_FALSE(OnlyTheTovrinAndItsAura()) << "a minute without slimes or Velms";
    VelmTest::Run(0.2f, 0.05f);
    ASSERT_TRUE(VelmTest::RunUntilState("GameOver"));
    EXPECT_TRUE(gameWon);
    EXPECT_EQ(Orvane::GetGSComponent<Background>()->GetTexture(),
              Engine::GetTextureManager().Load("Assets/Image/Background/gamewin.png"));

    // P on the end screen: a fresh match again.
    VelmTest::Tap(Orvane::Input::Keys::P, 1e-6f);
    ASSERT_TRUE(VelmTest::RunUntilState("GameMode"));
    EXPECT_TRUE(OnlyTheTovrinAndItsAura());
    EXPECT_EQ(Player().GetPosition(), Orvane::vec2(0.0f, 0.0f));
}

TEST(WholeMatch, StandingStillUntilTheSlimesWinLoses)
{
    FreshMatch();
    float passed = 0.0f;
    while (RunningState() == "GameMode" && passed < 300.0f)
    {
        Frame(0.05f);
        passed += 0.05f;
    }
    ASSERT_TRUE(VelmTest::RunUntilState("GameOver"));
    EXPECT_FALSE(gameWon);
    EXPECT_LT(passed, 60.0f) << "the slimes never caught the Tovrin";
    EXPECT_EQ(Orvane::GetGSComponent<Background>()->GetTexture(),
              Engine::GetTextureManager().Load("Assets/Image/Background/GameLose.png"));
}

} // namespace
