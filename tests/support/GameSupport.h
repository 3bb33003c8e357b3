#pragma once

#include "engine/Input.h"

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
// Brings the play state to a fresh, running match (loading or reloading it as needed),
// with every key up.
GameMode& FreshMatch();
Tovrin& Player();

// Key events as the engine's event loop applies them.
void Press(Orvane::Input::Keys key);
void Release(Orvane::Input::Keys key);
void ReleaseAllKeys();

} // namespace VelmTest
