#include "engine/GameStateManager.h"

#include "engine/Engine.h"
#include "engine/GameState.h"

namespace Orvane
{

void GameStateManager::AddGameState(GameState& state)
{
    gameStates.push_back(&state);
}

void GameStateManager::Update(float dt, Picture picture)
{
    Logger& logger = Engine::GetLogger();
    switch (status)
    {
    case Status::Starting:
        if (gameStates.empty())
        {
            logger.LogError("No gameStates in vector");
            status = Status::ShuttingDown;
        }
        else
        {
            nextGameState = gameStates.front();
            status = Status::Loading;
        }
        break;
    case Status::Loading:
        currGameState = nextGameState;
        logger.LogEvent("Load " + currGameState->GetName());
        currGameState->Load();
        // The state's images packed while it loads, not at its first picture.
        Engine::GetTextureManager().Atlas();
        logger.LogEvent("Load Complete");
        status = Status::Running;
        break;
    case Status::Running:
        if (nextGameState == currGameState)
            logger.LogVerbose("Update " + currGameState->GetName());
        else
            status = Status::Unloading;
        // A state that asked for a switch is still updated and drawn this once.
        currGameState->Update(dt);
        if (picture == Picture::Drawn)
            currGameState->Draw();
        break;
    case Status::Unloading:
        logger.LogEvent("Unload " + currGameState->GetName());
        currGameState->Unload();
        if (nextGameState != currGameState)
        {
            // A reload keeps its images; any other switch starts the next state afresh.
            logger.LogEvent("Clear Textures");
            Engine::GetTextureManager().Clear();
        }
        status = nextGameState != nullptr ? Status::Loading : Status::ShuttingDown;
        break;
    case Status::ShuttingDown:
        status = Status::Exit;
        break;
    case Status::Exit:
        break;
    }
}

void GameStateManager::SetNextGameState(int index)
{
    nextGameState = gameStates[static_cast<std::size_t>(index)];
}

void GameStateManager::ReloadGameState()
{
    // With no switch pending, the next and current states are equal and Running would notice
    // nothing, so the phase is set here.
    status = Status::Unloading;
}

void GameStateManager::Shutdown()
{
    nextGameState = nullptr;
}

} // namespace Orvane
