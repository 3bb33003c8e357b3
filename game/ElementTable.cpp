/*
 * Holds the table of what each element decides, and the lookup and check that go with it. Both
 * search by the element field, so neither depends on the order of the rows.
 */
#include "game/ElementTable.h"

#include <stdexcept>

namespace
{
using Orvane::SoundManager;
constexpr float stays = 0.0f;
} // namespace

// The table is built on the first call and kept, so references to its rows stay valid. The attack
// kind is not the element's number: Air is element 4 with kind 5, Nature element 5 with kind 4.
// The sound is a pointer to a member, so building the table needs no SoundManager object.
const std::vector<ElementRow>& ElementRows()
{
    // clang-format off
    static const std::vector<ElementRow> rows = {
        //  element             tint                    kind  attack sprite                              sound
        //      lifeTime damage colour length breadth offsetAdjust speed
        {Element::None,     {0.5f, 0.5f, 0.5f},   0, "Assets/Sprite/Attack/NormalAttack.spt",   &SoundManager::normalAttackSFX,
            AttackNumbers{0.1f, 0.3f, 0, 250.0f, 250.0f, 0.0f, stays}},
        // Fire's attack is drawn untinted (colour key 6).
        {Element::Fire,     {1.0f, 0.2f, 0.1f},   1, "Assets/Sprite/Attack/FireAttack.spt",     &SoundManager::fireAttackSFX,
            AttackNumbers{0.4f, 1.5f, 6, 600.0f, 600.0f, -650.0f, stays}},
        {Element::Ice,      {0.1f, 0.83f, 1.0f},  2, "Assets/Sprite/Attack/IceAttack.spt",      &SoundManager::iceAttackSFX,
            AttackNumbers{0.6f, 2.0f, 2, 500.0f, 500.0f, -300.0f, stays}},
        {Element::Electric, {1.0f, 0.8f, 0.2f},   3, "Assets/Sprite/Attack/ElectricAttack.spt", &SoundManager::electricAttackSFX,
            AttackNumbers{0.3f, 1.0f, 3, 1200.0f, 300.0f, -200.0f, stays}},
        // The wind flies.
        {Element::Air,      {0.85f, 1.0f, 0.8f},  5, "Assets/Sprite/Attack/WindAttack.spt",     &SoundManager::windAttackSFX,
            AttackNumbers{1.0f, 0.9f, 4, 400.0f, 200.0f, -200.0f, 1800.0f}},
        // Nothing grants Nature; its release is silent and spawns nothing.
        {Element::Nature,   {0.1f, 1.0f, 0.1f},   4, "Assets/Sprite/Attack/NormalAttack.spt",   nullptr,
            std::nullopt},
    };
    // clang-format on
    return rows;
}

const ElementRow& ElementRowOf(Element element)
{
    for (const ElementRow& row : ElementRows())
        if (row.element == element)
            return row;
    throw std::out_of_range("No row for element " + ElementName(static_cast<int>(element)));
}

void CheckElementRows(const std::vector<ElementRow>& rows)
{
    // Walks the enum's numbers, so it relies on None to Nature having no gaps; an element added
    // after Nature needs this bound moved.
    for (int value = static_cast<int>(Element::None); value <= static_cast<int>(Element::Nature); ++value)
    {
        // The lowest faulty element is reported first: rows None, Fire, Fire throw for the doubled
        // Fire before the lacking Ice is reached.
        int found = 0;
        for (const ElementRow& row : rows)
            if (static_cast<int>(row.element) == value)
                ++found;
        if (found == 0)
            throw std::runtime_error("No row for element " + ElementName(value));
        if (found > 1)
            throw std::runtime_error("Two rows for element " + ElementName(value));
    }
}
