// A match played with a pad that is pulled out, the keyboard, pauses, a focus loss and a
// stall, recorded by the engine and watched again in the same process: the replay must be the
// same match, frame for frame (the engine stops it at the first checkpoint that differs) and
// line for line.

#include "support/GameSupport.h"
#include "support/TestSupport.h"
#include "support/VirtualPad.h"

#include "game/GameMode.h"
#include "game/Tovrin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace VelmTest;
using Keys = Orvane::Input::Keys;
using Orvane::Engine;

void Window(Uint8 change)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    Engine::Instance().HandleEvent(event);
}

TEST(PadReplay, AMatchWithAPadPulledOutPausesAndAFocusLossIsWatchedAgainExactly)
{
    ReadPadsWithoutFocus();
    Engine& engine = Engine::Instance();
    engine.RecordMatches(""); // kept in memory only, to watch again
    engine.FollowFocus(true);
    TraceTail trace;
    FreshMatch();

    {
        VirtualPad pad;
        PollEvents();
        // Walk right on the stick at a frame rate that changes, through a stall the step cap holds.
        pad.Set(SDL_CONTROLLER_AXIS_LEFTX, 32767);
        PollEvents();
        for (const float dt : {1.0f / 144.0f, 1.0f / 60.0f, 0.6f, 1.0f / 30.0f, 1.0f / 144.0f})
            Frame(dt);
        // Charge upwards with a face button and pull the pad out while it is held: the
        // engine lets go of both controls for the player.
        pad.Hold(SDL_CONTROLLER_BUTTON_Y, true);
        PollEvents();
        VelmTest::Run(0.3f, 1.0f / 90.0f);
        pad.Unplug();
        PollEvents();
        VelmTest::Run(0.3f);
    }
    // The pause, with the keyboard, and the panel's volume turned down while paused.
    Tap(Keys::Space, 1.0f / 60.0f);
    VelmTest::Run(0.1f);
    Tap(Keys::Right, 1.0f / 60.0f);
    Tap(Keys::Space, 1.0f / 60.0f);
    // A focus loss while D is held: D is let go, the match pauses; back, Space resumes.
    Press(Keys::D);
    VelmTest::Run(0.2f);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    VelmTest::Run(0.2f);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Tap(Keys::Space, 1.0f / 60.0f);
    VelmTest::Run(2.0f, 1.0f / 75.0f);
    // Played again from the keyboard: the match ends.
    Tap(Keys::P, 1.0f / 60.0f);
    VelmTest::Run(0.1f);
    const std::vector<std::string> played = trace.Take();
    for (const char* line : {"Event\tPaused: key", "Event\tPaused: focus"})
        EXPECT_TRUE(Contains(played, line)) << line;
    EXPECT_TRUE(std::any_of(played.begin(), played.end(),
                            [](const std::string& line)
                            { return line.find("Game pad disconnected") != std::string::npos; }))
        << ::testing::PrintToString(played);

    // The match just ended, watched again in place of the new one.
    ASSERT_TRUE(engine.WatchLastMatch());
    Engine::GetGameStateManager().ReloadGameState();
    for (int i = 0; i < 100 && !engine.IsReplaying(); ++i)
        Frame(1.0f / 60.0f);
    ASSERT_TRUE(engine.IsReplaying());
    for (int i = 0; i < 10000 && engine.IsReplaying(); ++i)
        Frame(1.0f / 60.0f);
    EXPECT_FALSE(engine.IsReplaying()) << "the record played to its end";
    const std::vector<std::string> replayed = trace.Take();
    engine.FollowFocus(false);

    // The lines from the first match's load to its unload, against the replay's.
    const auto match = [](const std::vector<std::string>& lines)
    {
        std::vector<std::string> of;
        bool inside = false;
        for (const std::string& line : lines)
        {
            inside = inside || line == "Event\tLoad Complete";
            if (inside && line.find("Game pad") == std::string::npos && line.rfind("Event\tFPS:", 0) != 0)
                of.push_back(line);
            if (inside && line == "Event\tUnload GameMode")
                break;
        }
        return of;
    };
    EXPECT_EQ(match(played), match(replayed));
    EXPECT_GT(match(played).size(), 6u);
}

} // namespace
