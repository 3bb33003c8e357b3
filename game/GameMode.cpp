#include "game/GameMode.h"

#include "engine/Engine.h"

#include <GL/glew.h>

bool gameWon = false;

GameMode::GameMode()
{
    const Orvane::ivec2 size = Orvane::Engine::GetWindow().GetSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.3f, 1.0f, 0.3f, 1.0f);
}

void GameMode::Load()
{
    glClear(GL_COLOR_BUFFER_BIT);
}

void GameMode::Update(float)
{
    Orvane::Input& input = Orvane::Engine::GetInput();
    Orvane::GameStateManager& states = Orvane::Engine::GetGameStateManager();
    if (input.IsKeyReleased(reloadKey))
        states.ReloadGameState();
    if (input.IsKeyReleased(quitKey))
        states.Shutdown();
}

void GameMode::Unload()
{
    ClearGSComponents();
}

void GameMode::Draw()
{
    glClear(GL_COLOR_BUFFER_BIT);
}

void GameMode::DrawImGui()
{
}
