#pragma once

#include "engine/GameState.h"
#include "engine/Input.h"

#include <string>

// The end screen: the win or loss picture; P (a pad's Start) plays again, Escape quits, M
// mutes and unmutes as in a match.
class GameOver : public Orvane::GameState
{
public:
    void Load() override;
    void Update(float dt) override;
    void Unload() override;
    void Draw() override;
    void DrawImGui() override {}
    std::string GetName() override { return "GameOver"; }

    static constexpr int winScale = 4;
    static constexpr int loseScale = 1;

private:
    Orvane::Input::Keys quitKey = Orvane::Input::Keys::Escape;
    Orvane::Input::Keys restartKey = Orvane::Input::Keys::P;
    Orvane::Input::Keys padRestartKey = Orvane::Input::Keys::Start;
    Orvane::Input::Keys muteKey = Orvane::Input::Keys::M;
};
