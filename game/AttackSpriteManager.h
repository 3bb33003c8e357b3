#pragma once

#include "game/PrototypeSpriteManager.h"

// One prototype sprite per attack kind, keyed by the kind's number.
class AttackSpriteManager : public PrototypeSpriteManager
{
public:
    // Loads every attack kind's prototype from the game's data.
    void LoadAll();
};
