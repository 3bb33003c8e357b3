// Quitting ends the engine's run, so these tests have a program of their own.

#include "engine/Engine.h"
#include "game/GameMode.h"
#include "game/Timer.h"
#include "game/Tovrin.h"
#include "tests/support/GameSupport.h"
#include "tests/support/TestSupport.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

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

// A quit request (what SIGTERM, SIGINT and a hang-up become) ends the game whenever it
// comes: while a state loads, when the state manager can only act on it once the state runs,
// and in the frame that decides the match, where the end screen must not take its place.
// Each case ends the engine, so each runs in a process of its own.
struct QuitCase
{
    const char* what;
    std::function<void()> before; // brings the game to the moment of the request
};

Orvane::GameStateManager& States()
{
    return Engine::GetGameStateManager();
}

void RequestQuit()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Engine::Instance().HandleEvent(quit);
}

const QuitCase quitCases[] = {
    {"before the first match has started", [] { VelmTest::StartGame(); }},
    {"while a new match loads",
     []
     {
         VelmTest::FreshMatch();
         States().ReloadGameState();
         for (int i = 0; i < 4 && States().GetStatus() != Orvane::GameStateManager::Status::Loading; ++i)
             VelmTest::Frame(1e-6f);
         ASSERT_EQ(States().GetStatus(), Orvane::GameStateManager::Status::Loading);
     }},
    {"in the frame the match is lost",
     []
     {
         VelmTest::FreshMatch();
         VelmTest::Player().health = 0.0f;
     }},
    {"in the frame the match is won",
     []
     {
         VelmTest::FreshMatch();
         VelmTest::Player().health = 1e9f;
         auto* timer = Orvane::GetGSComponent<Timer>();
         timer->Update(timer->GetTimeLeft() - 0.001f);
     }},
};

TEST(QuitRequest, EndsTheGameWheneverItComes)
{
    const char* chosen = std::getenv("VELM_QUIT_CASE");
    if (chosen == nullptr)
    {
        for (std::size_t i = 0; i < std::size(quitCases); ++i)
        {
            SCOPED_TRACE(quitCases[i].what);
            VelmTest::ExpectToPassInAProcessOfItsOwn("VELM_QUIT_CASE=" + std::to_string(i));
        }
        return;
    }
    const QuitCase& c = quitCases[std::stoul(chosen)];
    SCOPED_TRACE(c.what);
    VelmTest::TraceTail log;
    c.before();
    RequestQuit();
    for (int i = 0; i < 12 && !States().HasGameEnded(); ++i)
        VelmTest::Frame(0.01f);
    EXPECT_TRUE(States().HasGameEnded());
    EXPECT_FALSE(VelmTest::Contains(log.Take(), "Event\tLoad GameOver")) << "the end screen came instead";
}

} // namespace
