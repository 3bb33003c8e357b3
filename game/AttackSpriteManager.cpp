#include "game/AttackSpriteManager.h"

void AttackSpriteManager::LoadAll()
{
    // Keys are the attack kinds; kinds that look alike read the same file into prototypes
    // of their own.
    AddSprite(0, "Assets/Sprite/Attack/NormalAttack.spt");
    AddSprite(1, "Assets/Sprite/Attack/FireAttack.spt");
    AddSprite(2, "Assets/Sprite/Attack/IceAttack.spt");
    AddSprite(3, "Assets/Sprite/Attack/ElectricAttack.spt");
    AddSprite(4, "Assets/Sprite/Attack/NormalAttack.spt");
    AddSprite(5, "Assets/Sprite/Attack/WindAttack.spt");
    AddSprite(6, "Assets/Sprite/Attack/WindAttack.spt");
}
