#pragma once

#include "engine/GameState.h"
#include "engine/Input.h"
#include "game/Records.h"

#include <string>

// The end screen: the win or loss picture, with the run's figures and the records over it;
// P (a pad's Start) plays again, R watches the match that just ended, M mutes and unmutes as
// in a match, Escape quits.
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
    // Compares the run with the player's records (when the engine keeps them) and writes
    // those it beat.
    static RecordsAfterRun KeepRecords();

    Orvane::Input::Keys quitKey = Orvane::Input::Keys::Escape;
    Orvane::Input::Keys restartKey = Orvane::Input::Keys::P;
    Orvane::Input::Keys padRestartKey = Orvane::Input::Keys::Start;
    Orvane::Input::Keys watchKey = Orvane::Input::Keys::R;
    Orvane::Input::Keys muteKey = Orvane::Input::Keys::M;
};
