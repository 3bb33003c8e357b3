#pragma once

#include <vector>

namespace Orvane
{

class GameState;

// Holds the game's states and moves between them one step per frame: load, run
// (update and draw), unload, and finally exit. Every step is logged.
class GameStateManager
{
public:
    enum class Status : int
    {
        Starting,
        Loading,
        Running,
        Unloading,
        ShuttingDown,
        Exit
    };

    // Whether a step draws the running state. The engine's frames without a picture (the
    // scripted player's batch runs) skip the drawing and change nothing else.
    enum class Picture
    {
        Drawn,
        Skipped
    };

    // The state is not owned; it must outlive the manager.
    void AddGameState(GameState& state);
    // One step of the phase machine; called once per frame by the engine, dt in seconds. A
    // running state is updated and then, for a drawn picture, drawn.
    void Update(float dt, Picture picture = Picture::Drawn);
    // index must be a valid index into the state list.
    void SetNextGameState(int index);
    void ReloadGameState();
    void Shutdown();

    GameState* GetGameState() const { return currGameState; }
    Status GetStatus() const { return status; }
    bool HasGameEnded() const { return status == Status::Exit; }

private:
    std::vector<GameState*> gameStates;
    Status status = Status::Starting;
    GameState* currGameState = nullptr;
    GameState* nextGameState = nullptr;
};

} // namespace Orvane
