#pragma once

#include "game/PrototypeSpriteManager.h"

// One prototype sprite per enemy kind, keyed by the kind's number.
class EnemySpriteManager : public PrototypeSpriteManager
{
public:
    // Loads every enemy kind's prototype from the game's data.
    void LoadAll();
};
