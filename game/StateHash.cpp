/*
 * Folds a match into one running 64-bit hash, frame after frame. Fold sends the clock and each
 * object's values through Mix, whose float form reduces a number to its bits for the integer form.
 * The hash carries over between calls, so the order of frames, objects and fields counts.
 */
#include "game/StateHash.h"

#include "game/Enemy.h"
#include "game/GameMode.h"
#include "game/Timer.h"
#include "game/Tovrin.h"
#include "objects/GameObjectManager.h"

#include <cmath>
#include <cstring>
#include <limits>

void StateHash::Mix(std::uint64_t word)
{
    // FNV-1a over the word's eight bytes, low byte first.
    for (int i = 0; i < 8; ++i)
    {
        hash ^= (word >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
    }
}

void StateHash::Mix(float value)
{
    if (value == 0.0f)
        value = 0.0f; // -0 is 0
    if (std::isnan(value))
        value = std::numeric_limits<float>::quiet_NaN();
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Widened to eight bytes, so 1.0f (0x3f800000) mixes 00 00 80 3f and then four zero bytes.
    Mix(std::uint64_t{bits});
}

void StateHash::Fold(const GameMode& mode)
{
    const MatchServices& match = mode.Services();
    if (match.objects == nullptr || match.timer == nullptr)
        return;
    Mix(match.timer->GetTimeLeft());
    Mix(static_cast<std::uint64_t>(match.objects->GetObjects().size()));
    for (Orvane::GameObject* object : match.objects->GetObjects())
    {
        Mix(static_cast<std::uint64_t>(object->Type()));
        Mix(object->GetPosition().x);
        Mix(object->GetPosition().y);
        Mix(object->GetVelocity().x);
        Mix(object->GetVelocity().y);
        // Objects of other kinds add no health word.
        if (const auto* tovrin = dynamic_cast<const Tovrin*>(object))
            Mix(tovrin->health);
        else if (const auto* enemy = dynamic_cast<const Enemy*>(object))
            Mix(enemy->health);
    }
}
