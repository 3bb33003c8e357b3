#pragma once

#include "engine/GameState.h"
#include "engine/Input.h"

#include <string>

// Whether the last match ended in a win; written by the play state, read by the end screen.
extern bool gameWon;

// The play state: one match per Load ... Unload.
class GameMode : public Orvane::GameState
{
public:
    GameMode();

    void Load() override;
    void Update(float dt) override;
    void Unload() override;
    void Draw() override;
    void DrawImGui() override;
    std::string GetName() override { return "GameMode"; }

private:
    Orvane::Input::Keys reloadKey = Orvane::Input::Keys::P;
    Orvane::Input::Keys quitKey = Orvane::Input::Keys::Escape;
};
