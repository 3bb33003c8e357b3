#include "game/MatchEffects.h"

#include "engine/Engine.h"
#include "game/Element.h"
#include "game/Enemy.h"
#include "game/Tovrin.h"
#include "game/Velm.h"
#include "objects/GameObject.h"

namespace
{
// Each kind's sprite (drawn at its draw frame size) and how long it shows: its animation's
// length.
const struct Look
{
    const char* spriteFile;
    float seconds;
} looks[3] = {
    {"Assets/Sprite/Effects/Puff.spt", 0.27f},
    {"Assets/Sprite/Effects/Sparkle.spt", 0.3f},
    {"Assets/Sprite/Effects/SpawnMark.spt", 0.3f},
};
} // namespace

MatchEffects::MatchEffects()
{
    for (int kind = 0; kind < 3; ++kind)
        prototypes[kind].LoadShared(looks[kind].spriteFile);
}

float MatchEffects::Duration(Kind kind)
{
    return looks[static_cast<int>(kind)].seconds;
}

void MatchEffects::Observe(const std::list<Orvane::GameObject*>& objects, const Tovrin& player)
{
    using Orvane::GameObjectTypes;
    const std::uint64_t newestBefore = newestSlime;
    for (Orvane::GameObject* object : objects)
    {
        switch (object->Type())
        {
        case GameObjectTypes::Enemy:
        {
            const auto* slime = static_cast<const Enemy*>(object);
            if (slime->hitId > newestBefore)
            {
                Start(Kind::SpawnMark, object->GetPosition(), {1.0f, 1.0f, 1.0f});
                newestSlime = std::max(newestSlime, slime->hitId);
            }
            // Flagged in this frame's collision pass: the next update removes it.
            if (object->IsDestroyed())
                Start(Kind::Puff, object->GetPosition(), {1.0f, 1.0f, 1.0f});
            break;
        }
        case GameObjectTypes::Velm:
        {
            // One that ran out of time was removed in the update itself; this one was taken.
            const auto* velm = static_cast<const Velm*>(object);
            if (object->IsDestroyed() && velm->lifeTime > 0.0f)
                Start(Kind::Sparkle, object->GetPosition(), ElementColor(velm->element));
            break;
        }
        default:
            break;
        }
    }
    // The contact of this frame's collision pass restarted the immunity after the update
    // counted it down.
    if (player.hurtCooldown >= Tovrin::hurtImmunity)
        Orvane::Engine::GetGamepads().Rumble(rumbleLow, rumbleHigh, rumbleMilliseconds);
}

void MatchEffects::Start(Kind kind, Orvane::vec2 position, Orvane::vec3 tint)
{
    Effect effect{kind, position, tint,
                  0.0f, 0.0f,     std::make_unique<Orvane::Sprite>(prototypes[static_cast<int>(kind)])};
    // No two puffs alike: a quarter turn and a mirror of the effects' own.
    if (kind == Kind::Puff)
    {
        effect.turn = 1.5707964f * static_cast<float>(generator() % 4);
        effect.sprite->SetFlipX(generator() % 2 == 1);
    }
    effects.push_back(std::move(effect));
}

void MatchEffects::Update(float dt)
{
    for (auto it = effects.begin(); it != effects.end();)
    {
        it->age += dt;
        it->sprite->Update(dt);
        if (it->age >= Duration(it->kind))
            it = effects.erase(it);
        else
            ++it;
    }
}

void MatchEffects::Draw(const Orvane::mat3& worldToNDC)
{
    for (Effect& effect : effects)
    {
        const Orvane::ivec2 size = effect.sprite->GetDrawFrameSize();
        effect.sprite->Draw(worldToNDC * Orvane::Translate(effect.position) * Orvane::Rotate(effect.turn) *
                                Orvane::Scale(static_cast<float>(size.x), static_cast<float>(size.y)),
                            effect.tint);
    }
}
