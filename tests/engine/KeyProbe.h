#pragma once

#include "engine/Engine.h"
#include "engine/GameState.h"
#include "engine/Input.h"

#include <string>

namespace VelmTest
{

// A game state in the engine's own manager that asks about one key in its Update, the way
// the play state asks about its keys: whether it was released (twice: the second caller in
// a frame must get false) and whether it is held. It counts its updates and keeps the step
// of the last one, which is how a test sees that a frame ran and with what dt.
class KeyProbe : public Orvane::GameState
{
public:
    void Load() override {}
    void Update(float dt) override;
    void Unload() override {}
    void Draw() override {}
    void DrawImGui() override {}
    std::string GetName() override { return "KeyProbe"; }

    Orvane::Input::Keys key = Orvane::Input::Keys::None;
    bool ask = false;
    bool released = false;
    bool releasedAgain = false;
    bool down = false;
    int updates = 0;
    float lastStep = 0.0f; // seconds
};

// The probe, running in the engine's manager. The tests of this program never give the
// engine other states, so it stays the running state.
KeyProbe& RunningProbe();

} // namespace VelmTest
