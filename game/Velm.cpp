/*
 * Runs a short-lived jittering creature that carries one element. The constructor sizes the body
 * from the loaded sprite and picks the sheet that Draw later tints with the element's colour.
 * Update moves it and counts down its life; either that or contact with the Tovrin ends it through
 * Destroy.
 */
#include "game/Velm.h"

#include "engine/Engine.h"
#include "game/MatchServices.h"
#include "game/VelmSpawner.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFiles.h"

#include <cmath>

Velm::Velm(const MatchServices& match_, Orvane::vec2 position, int element_)
    : GameObject(position, 0.0f, {1.0f, 1.0f}), match(match_), element(element_), lifeTime(10.0f)
{
    auto* sprite = new Orvane::Sprite();
    AddComponent(sprite);
    sprite->LoadShared(spriteFile, this);
    const Orvane::ivec2 size = sprite->GetDrawFrameSize();
    // The body is 80% of the frame, so a 50 by 40 frame gives a scale of 40 by 32. The frame size
    // is read only after the sprite is loaded.
    SetScale({0.8f * static_cast<float>(size.x), 0.8f * static_cast<float>(size.y)});
    if (const std::string marked = MarkedSheet(element); !marked.empty())
        markedSheet = Orvane::Engine::GetTextureManager().Load(marked);
}

// The file name is built from ElementName, so renaming an element there also changes which image
// is looked for. Callers test for the empty result and load nothing.
std::string Velm::MarkedSheet(int element)
{
    switch (static_cast<Element>(element))
    {
    case Element::Fire:
    case Element::Ice:
    case Element::Electric:
    case Element::Air:
        return "Assets/Image/Velm/VelmIdle" + ElementName(element) + ".png";
    default:
        return "";
    }
}

void Velm::LoadSharedFiles()
{
    Orvane::SpriteFiles::Preload(spriteFile, true);
    for (int element = 0; element <= static_cast<int>(Element::Nature); ++element)
        if (const std::string marked = MarkedSheet(element); !marked.empty())
            Orvane::Engine::GetTextureManager().Load(marked);
}

void Velm::Update(float dt)
{
    GameObject::Update(dt);
    const float u1 = Orvane::RandomFloat(0.0f, 1.0f);
    const float u2 = Orvane::RandomFloat(0.0f, 1.0f);
    const float u3 = Orvane::RandomFloat(0.0f, 1.0f);
    const float u4 = Orvane::RandomFloat(0.0f, 1.0f);
    // A fresh random step every frame: the Velm jitters about its spawn point.
    float a = 2.0f * u1 - 1.0f;
    float b = 2.0f * u2 - 1.0f;
    const float ab = std::sqrt(a * a + b * b);
    if (ab > 0.0f) // both draws exactly 0.5 would leave no direction to normalise
    {
        a /= ab;
        b /= ab;
    }
    // Noise of at most 0.25 per axis bends the unit direction. The second normalisation makes the
    // step length depend on jitterSpeed and dt alone: 0.6 units for a dt of 0.02.
    float dy = a + 0.5f * (u3 - 0.5f);
    float dx = b + 0.5f * (u4 - 0.5f);
    const float d = std::sqrt(dx * dx + dy * dy);
    dx /= d;
    dy /= d;
    SetPosition(GetPosition() + Orvane::vec2(dx, dy) * (jitterSpeed * dt));
    lifeTime -= dt;
    if (lifeTime <= 0.0f)
        Destroy();
}

void Velm::Draw(const Orvane::mat3& worldToNDC, bool showShapes)
{
    Orvane::Sprite& sprite = *GetComponent<Orvane::Sprite>();
    if (markedSheet != nullptr)
        sprite.Draw(GetModelToNDC(), ElementColor(element), *markedSheet);
    else
        sprite.Draw(GetModelToNDC(), ElementColor(element));
    DrawCollisionOutline(worldToNDC, showShapes);
}

void Velm::ResolveCollision(Orvane::GameObject* other, float)
{
    if (other->Type() != Orvane::GameObjectTypes::Tovrin)
        return;
    // Frees a place under the spawner's maxCount: at 100 it stops spawning, and a drop to 99 lets
    // its timer run again.
    match.velmSpawner->count -= 1;
    Destroy();
}
