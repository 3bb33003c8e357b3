/*
 * Reports what one key looks like from inside an engine frame, through a single state that the
 * first RunningProbe call creates, registers and hands to later callers.
 */
#include "KeyProbe.h"

#include "support/TestSupport.h"

namespace VelmTest
{

void KeyProbe::Update(float dt)
{
    Orvane::Input& input = Orvane::Engine::GetInput();
    if (ask)
    {
        released = input.IsKeyReleased(key);
        releasedAgain = input.IsKeyReleased(key);
    }
    down = input.IsKeyDown(key);
    lastStep = dt;
    ++updates;
}

KeyProbe& RunningProbe()
{
    static KeyProbe* probe = []
    {
        EnsureWindow();
        auto* state = new KeyProbe();
        Orvane::Engine::GetGameStateManager().AddGameState(*state);
        // Adding a state does not start it, so frames are run until the manager reports it
        // Running.
        while (Orvane::Engine::GetGameStateManager().GetStatus() != Orvane::GameStateManager::Status::Running)
            Orvane::Engine::Instance().RunFrame(1.0f / 144.0f, Orvane::Clock::now());
        return state;
    }();
    return *probe;
}

} // namespace VelmTest
