#include "game/GameOver.h"

#include "engine/Engine.h"

void GameOver::Load()
{
}

void GameOver::Update(float)
{
    Orvane::Input& input = Orvane::Engine::GetInput();
    Orvane::GameStateManager& states = Orvane::Engine::GetGameStateManager();
    if (input.IsKeyReleased(restartKey))
        states.SetNextGameState(0);
    // Asked last, so a quit released together with a restart wins.
    if (input.IsKeyReleased(quitKey))
        states.Shutdown();
}

void GameOver::Unload()
{
    ClearGSComponents();
}

void GameOver::Draw()
{
}
