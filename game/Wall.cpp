#include "game/Wall.h"

#include "objects/GameObjectManager.h"
#include "objects/RectCollision.h"

namespace
{
// World units; a dash covers 2800 in a second.
constexpr float wallDepth = 10000.0f;
} // namespace

Wall::Wall(const Orvane::Rect& area)
    : GameObject({(area.Left() + area.Right()) * 0.5f, (area.Bottom() + area.Top()) * 0.5f}, 0.0f,
                 {area.Right() - area.Left(), area.Top() - area.Bottom()})
{
    AddComponent(new Orvane::RectCollision({{-0.5f, -0.5f}, {0.5f, 0.5f}}, this));
}

void Wall::Draw()
{
    DrawCollisionOutline();
}

void AddWallsAround(Orvane::GameObjectManager& objects, const Orvane::Rect& field)
{
    const float left = field.Left();
    const float right = field.Right();
    const float bottom = field.Bottom();
    const float top = field.Top();
    // Each wall reaches past the field's corners by its depth, so a Tovrin pressed into a
    // corner touches both walls only along their inner faces.
    objects.Add(new Wall({{left - wallDepth, bottom - wallDepth}, {left, top + wallDepth}}));
    objects.Add(new Wall({{right, bottom - wallDepth}, {right + wallDepth, top + wallDepth}}));
    objects.Add(new Wall({{left - wallDepth, bottom - wallDepth}, {right + wallDepth, bottom}}));
    objects.Add(new Wall({{left - wallDepth, top}, {right + wallDepth, top + wallDepth}}));
}
