#include "GameSupport.h"

#include "engine/Engine.h"
#include "game/GameMode.h"
#include "game/GameStates.h"
#include "game/Tovrin.h"

#include <stdexcept>

namespace VelmTest
{

using Orvane::Engine;
using Status = Orvane::GameStateManager::Status;

void StartGame()
{
    // Set only after Start has returned, so a start that throws is tried again by the next call.
    static bool started = false;
    if (started)
        return;
    Engine::Instance().Start("Velm Tovrin tests");
    started = true;
}

void Frame(float dt)
{
    Engine::Instance().RunFrame(dt, Orvane::Clock::now());
}

void Run(float seconds, float dt)
{
    // dt must be above zero or the loop never ends. The last frame may overshoot: Run(1.0f, 0.4f)
    // runs three frames, 1.2 s in all.
    for (float passed = 0.0f; passed < seconds; passed += dt)
        Frame(dt);
}

namespace
{
Orvane::Input::Keys KeyAt(int i)
{
    return static_cast<Orvane::Input::Keys>(i);
}
} // namespace

void Press(Orvane::Input::Keys key)
{
    Orvane::Input& input = Engine::GetInput();
    input.SetKeyDown(key, true);
}

void Release(Orvane::Input::Keys key)
{
    Orvane::Input& input = Engine::GetInput();
    input.SetKeyDown(key, false);
}

void ReleaseAllKeys()
{
    Orvane::Input& input = Engine::GetInput();
    // Relies on the key values being contiguous from 1 up to Count; value 0 is left out.
    for (int i = 1; i < static_cast<int>(Orvane::Input::Keys::Count); ++i)
        input.SetKeyDown(KeyAt(i), false);
    // Drop the releases that just latched so they cannot leak into the test.
    input.EndFrame();
}

void Tap(Orvane::Input::Keys key, float dt)
{
    Press(key);
    Frame(dt);
    Release(key);
}

void Strike(Orvane::Input::Keys key)
{
    Press(key);
    Frame(frame60);
    Frame(frame60);
    Release(key);
    Frame(frame60);
}

GameMode& FreshMatch()
{
    StartGame();
    ReleaseAllKeys();
    Orvane::GameStateManager& states = Engine::GetGameStateManager();
    // While no state is running yet, nothing is requested here and the frames below simply let the
    // pending load finish.
    if (states.GetStatus() == Status::Running)
    {
        if (states.GetGameState()->GetName() == "GameMode")
            states.ReloadGameState();
        else
            states.SetNextGameState(GameStates::play);
    }
    // Tiny frames: the match must not move while it comes up.
    RunUntilState("GameMode", 1e-6f, 8);
    // The result of the wait is not looked at, so this check is what catches a match that did not
    // come up: the cast gives null for another state or for none.
    auto* mode = dynamic_cast<GameMode*>(states.GetGameState());
    if (mode == nullptr || mode->GetPlayer() == nullptr)
        throw std::runtime_error("the play state did not come up");
    return *mode;
}

std::string RunningState()
{
    Orvane::GameStateManager& states = Engine::GetGameStateManager();
    if (states.GetStatus() != Status::Running || states.GetGameState() == nullptr)
        return "";
    return states.GetGameState()->GetName();
}

bool RunUntilState(const std::string& name, float dt, int limit)
{
    // The state is checked before each frame, so a state that already runs costs no frame; the
    // check after the loop covers the last frame.
    for (int i = 0; i < limit; ++i)
    {
        if (RunningState() == name)
            return true;
        Frame(dt);
    }
    return RunningState() == name;
}

GameMode& PlayState()
{
    auto* mode = dynamic_cast<GameMode*>(Engine::GetGameStateManager().GetGameState());
    if (mode == nullptr || mode->GetPlayer() == nullptr)
        throw std::runtime_error("no match is running");
    return *mode;
}

Tovrin& Player()
{
    return *PlayState().GetPlayer();
}

} // namespace VelmTest
