#include "game/EnemySpriteManager.h"

void EnemySpriteManager::LoadAll()
{
    // Keys are the enemy kinds: 1 normal, 2 fast, 3 strong.
    AddSprite(1, "Assets/Sprite/Enemy/SlimeNormal.spt");
    AddSprite(3, "Assets/Sprite/Enemy/SlimeStrong.spt");
    AddSprite(2, "Assets/Sprite/Enemy/SlimeFast.spt");
}
