#include "game/AttackSpriteManager.h"

#include "game/ElementTable.h"

#include <map>

void AttackSpriteManager::LoadAll()
{
    // Keys are the attack kinds, loaded in their order; kinds that look alike read the same
    // file into prototypes of their own.
    std::map<int, const char*> files;
    for (const ElementRow& row : ElementRows())
        files.emplace(row.attackKind, row.attackSprite);
    // A second wind prototype, which no element selects.
    files.emplace(6, "Assets/Sprite/Attack/WindAttack.spt");
    for (const auto& [kind, file] : files)
        AddSprite(kind, file);
}
