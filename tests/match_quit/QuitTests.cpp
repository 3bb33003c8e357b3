// Quitting from the end screen ends the engine's run, so it has a program of its own.

#include "engine/Engine.h"
#include "game/GameMode.h"
#include "game/Tovrin.h"
#include "tests/support/GameSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{

using Orvane::Engine;

TEST(EndScreenQuit, EscapeReleasedWithPQuitsInsteadOfPlayingAgain)
{
    VelmTest::FreshMatch();
    VelmTest::Player().health = 0.0f;
    ASSERT_TRUE(VelmTest::RunUntilState("GameOver", 1e-6f, 8));

    VelmTest::TraceTail log;
    VelmTest::Press(Orvane::Input::Keys::P);
    VelmTest::Press(Orvane::Input::Keys::Escape);
    VelmTest::Frame(1e-6f);
    VelmTest::Release(Orvane::Input::Keys::P);
    VelmTest::Release(Orvane::Input::Keys::Escape);
    Orvane::GameStateManager& states = Engine::GetGameStateManager();
    for (int i = 0; i < 6 && !states.HasGameEnded(); ++i)
        VelmTest::Frame(1e-6f);

    EXPECT_TRUE(states.HasGameEnded());
    const std::vector<std::string> lines = log.Take();
    EXPECT_TRUE(VelmTest::Contains(lines, "Event\tUnload GameOver"));
    EXPECT_FALSE(VelmTest::Contains(lines, "Event\tLoad GameMode"));
}

} // namespace
