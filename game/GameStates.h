#pragma once

// The game's states by their place in the manager's list, the order AddGameStates adds them
// in (GameStates.cpp). SetNextGameState is always asked with one of these: a bare number
// would silently name another state once a state is added in front.
namespace GameStates
{
constexpr int play = 0; // GameMode, the match; the manager starts with the first state
constexpr int end = 1;  // GameOver, the win or loss picture
} // namespace GameStates
