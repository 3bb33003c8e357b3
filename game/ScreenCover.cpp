#include "game/ScreenCover.h"

#include "game/Tovrin.h"

#include <algorithm>
#include <cmath>

namespace
{
// How much of a frame its figure fills, about the centre.
constexpr float tovrinShare = 0.5f;
constexpr float otherShare = 0.6f;
} // namespace

Orvane::Rect ScreenBox(const Orvane::mat3& m, float share)
{
    // The unit quad's corners are (+-0.5, +-0.5); columns 0 and 1 carry them, 2 the centre.
    const float halfWidth = 0.5f * share * (std::fabs(m[0]) + std::fabs(m[3]));
    const float halfHeight = 0.5f * share * (std::fabs(m[1]) + std::fabs(m[4]));
    return {{m[6] - halfWidth, m[7] - halfHeight}, {m[6] + halfWidth, m[7] + halfHeight}};
}

bool Overlap(const Orvane::Rect& a, const Orvane::Rect& b)
{
    // A box of no area covers nothing, wherever it lies.
    const auto empty = [](const Orvane::Rect& r) { return !(r.Left() < r.Right() && r.Bottom() < r.Top()); };
    if (empty(a) || empty(b))
        return false;
    return a.Left() < b.Right() && b.Left() < a.Right() && a.Bottom() < b.Top() && b.Bottom() < a.Top();
}

Orvane::Rect TovrinBox(const Tovrin& player)
{
    return ScreenBox(player.GetModelToNDC(), tovrinShare);
}

bool IsCovered(const std::list<Orvane::GameObject*>& objects, const Tovrin& player)
{
    const auto self = std::find(objects.begin(), objects.end(), &player);
    if (self == objects.end())
        return false;
    const Orvane::Rect figure = TovrinBox(player);
    return std::any_of(std::next(self), objects.end(),
                       [&](Orvane::GameObject* object)
                       {
                           // The Tovrin's own attacks swing round it and hide nothing of it.
                           if (object->Type() == Orvane::GameObjectTypes::Attack)
                               return false;
                           // A slime's picture keeps its own size; the others are drawn at their scale.
                           const bool slime = object->Type() == Orvane::GameObjectTypes::Enemy;
                           const Orvane::mat3& drawn =
                               slime ? object->GetSpriteToNDC() : object->GetModelToNDC();
                           return Overlap(figure, ScreenBox(drawn, otherShare));
                       });
}
