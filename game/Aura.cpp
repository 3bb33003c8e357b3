/*
 * Keeps a glow placed relative to its Tovrin and tints it by the element held. The owner is read
 * afresh in each Update and Draw, so the aura stores no copy of its state.
 */
#include "game/Aura.h"

#include "game/Element.h"
#include "game/Tovrin.h"
#include "sprites/Sprite.h"

#include <stdexcept>

namespace
{
Tovrin* Required(Tovrin* owner)
{
    if (owner == nullptr)
        throw std::runtime_error("Aura must follow a Tovrin");
    return owner;
}
} // namespace

Aura::Aura(Tovrin* owner_) : GameObject({0.0f, 0.0f}, 0.0f, {1.0f, 1.0f}), owner(Required(owner_))
{
    auto* sprite = new Orvane::Sprite();
    AddComponent(sprite);
    sprite->LoadShared("Assets/Sprite/Aura.spt", this);
    // Read after the load, because the scale comes from the frame: 100 x 100 pixels give 80 x 30.
    const Orvane::ivec2 size = sprite->GetDrawFrameSize();
    SetScale({0.8f * static_cast<float>(size.x), 0.3f * static_cast<float>(size.y)});
}

Aura::~Aura()
{
    owner = nullptr;
}

void Aura::Update(float dt)
{
    // An owner scaled (600, 500) puts the aura 10 left and 100 below its position.
    const Orvane::vec2 ownerPosition = owner->GetPosition();
    const Orvane::vec2 ownerScale = owner->GetScale();
    SetPosition({ownerPosition.x - ownerScale.x / 60.0f, ownerPosition.y - ownerScale.y / 5.0f});
    GameObject::Update(dt);
}

void Aura::Draw(const Orvane::mat3& worldToNDC, bool showShapes)
{
    const Element element = owner->element;
    if (element != Element::None)
    {
        GetComponent<Orvane::Sprite>()->Draw(GetModelToNDC(), ElementColor(static_cast<int>(element)));
    }
    DrawCollisionOutline(worldToNDC, showShapes);
}
