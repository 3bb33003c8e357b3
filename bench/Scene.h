#pragma once

class GameMode;
namespace Orvane
{
class GameObjectManager;
} // namespace Orvane

namespace VelmBench
{

// The busiest moment of a match: the Tovrin with its aura, 100 slimes, 30 Velms and a few
// attacks in flight.
constexpr int peakSlimes = 100;
constexpr int peakVelms = 30;
constexpr int peakAttacks = 3;
// 2 + 100 + 30 + 3
constexpr int peakObjects = 2 + peakSlimes + peakVelms + peakAttacks;

// Starts the engine in its window and brings up a running match whose Tovrin cannot die.
// The match's own clock is never stepped by the benchmarks, so it cannot end either.
GameMode& StartMatch();

// Replaces everything but the Tovrin and its aura by `slimes` slimes and `velms` Velms at
// fixed spots spread over the field, plus `attacks` attacks just fired around the Tovrin,
// which is put back at the centre. Every object has been updated once, so it can be drawn.
void FillScene(GameMode& match, int slimes, int velms, int attacks);

// The same mix as the peak, scaled to about `objects` objects in all.
void FillSceneOf(GameMode& match, int objects);

Orvane::GameObjectManager& Objects();

} // namespace VelmBench
