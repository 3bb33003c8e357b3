// Quitting ends the engine's run, so it has a program of its own.

#include "support/GameSupport.h"
#include "support/TestSupport.h"
#include "support/VirtualPad.h"

#include <gtest/gtest.h>

namespace
{
using namespace VelmTest;

TEST(PadQuit, APadPluggedInBeforeTheGameStartsQuitsWithBackWhenLetGo)
{
    ReadPadsWithoutFocus();
    VirtualPad pad;
    // The pad exists before the match is made, and the trace starts before both the match and the
    // poll, so the connection line falls within what Take returns.
    TraceTail trace;
    FreshMatch();
    PollEvents();
    EXPECT_TRUE(Contains(trace.Take(), "Event\tGame pad connected: Velm test pad"));

    Orvane::GameStateManager& states = Orvane::Engine::GetGameStateManager();
    pad.Hold(SDL_CONTROLLER_BUTTON_BACK, true);
    PollEvents();
    VelmTest::Run(0.1f);
    EXPECT_FALSE(states.HasGameEnded()) << "held, Back does nothing yet";

    pad.Hold(SDL_CONTROLLER_BUTTON_BACK, false);
    PollEvents();
    // Up to six tiny steps give the quit time to take effect; if it never does, the loop still
    // ends and the check below fails.
    for (int i = 0; i < 6 && !states.HasGameEnded(); ++i)
        Frame(1e-6f);
    EXPECT_TRUE(states.HasGameEnded());
}

} // namespace
