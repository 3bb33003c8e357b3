#include "game/GameStates.h"
#include "engine/Engine.h"
#include "game/GameMode.h"
#include "game/GameOver.h"

namespace Orvane
{

void AddGameStates(GameStateManager& manager)
{
    // The states live until the process ends; the manager only points at them.
    static GameMode* playState = new GameMode();
    static GameOver* endScreen = new GameOver();
    // In the order of the indices in GameStates.h.
    manager.AddGameState(*playState);
    manager.AddGameState(*endScreen);
}

} // namespace Orvane
