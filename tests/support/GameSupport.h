#pragma once

#include "engine/Engine.h"
#include "engine/Input.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"

#include <string>
#include <vector>

class GameMode;
class Tovrin;

namespace VelmTest
{

// Starts the whole engine once per test program, as the game does: window, seed, the two
// states, shaders, sounds, blending. Do not mix with EnsureWindow in one program.
void StartGame();
// Runs one real frame of the engine loop with the given frame time (state step, GUI
// frame, swap, end-of-frame input handling).
void Frame(float dt);
// Runs frames of dt until `seconds` of frame time have passed.
void Run(float seconds, float dt = 1.0f / 60.0f);
// One frame of a 60 Hz display.
constexpr float frame60 = 1.0f / 60.0f;
// Brings the play state to a fresh, running match (loading or reloading it as needed),
// with every key up.
GameMode& FreshMatch();
// The running match's play state and its Tovrin; throw when no match is running.
GameMode& PlayState();
Tovrin& Player();

// The name of the state the game state manager is running now ("" while none is).
std::string RunningState();
// Frames of dt until the named state runs, at most `limit` frames; false if it never did.
bool RunUntilState(const std::string& name, float dt = 1e-6f, int limit = 8);

// Every live object of one class in the running match, in list order.
template <typename T> std::vector<T*> ObjectsOf()
{
    std::vector<T*> found;
    for (Orvane::GameObject* object : Orvane::GetGSComponent<Orvane::GameObjectManager>()->GetObjects())
        if (auto* typed = dynamic_cast<T*>(object))
            found.push_back(typed);
    return found;
}

// Key events as the engine's event loop applies them.
void Press(Orvane::Input::Keys key);
void Release(Orvane::Input::Keys key);
void ReleaseAllKeys();
// A key that goes down before one frame of dt and comes up before the next; the state sees
// the release in the next frame, as in the game.
void Tap(Orvane::Input::Keys key, float dt);
// Holds an arrow key for two frames of a 60 Hz display (one to enter the attacking state,
// one to charge) and lets go; the attack comes out in the frame after the release, which
// this runs too.
void Strike(Orvane::Input::Keys key);

} // namespace VelmTest
