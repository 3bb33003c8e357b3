#include "Bot.h"

#include "engine/Engine.h"
#include "game/AttackManager.h"
#include "game/Enemy.h"
#include "game/Tovrin.h"
#include "game/Velm.h"
#include "objects/GameObjectManager.h"

#include <algorithm>
#include <cmath>

namespace
{
using Orvane::ivec2;
using Orvane::vec2;

// Half sizes of the contact boxes: the Tovrin's collision rectangle sits off centre (its
// feet reach lower than its head), the slimes' is centred.
constexpr float tovrinHalfWidth = 40.0f;
constexpr float tovrinAbove = 48.0f;
constexpr float tovrinBelow = 70.0f;
constexpr float slimeHalfWidth = Enemy::collisionWidth / 2.0f;
constexpr float slimeHalfHeight = Enemy::collisionHeight / 2.0f;

// How far a slime is from touching a Tovrin standing at p; below 0 they touch.
float Gap(vec2 p, vec2 slime)
{
    const float dx = std::abs(slime.x - p.x) - (tovrinHalfWidth + slimeHalfWidth);
    const float dy = slime.y >= p.y ? slime.y - p.y - (tovrinAbove + slimeHalfHeight)
                                    : p.y - slime.y - (tovrinBelow + slimeHalfHeight);
    return std::max(dx, dy);
}

// A slime walks each axis on its own, straight at its target.
vec2 Walk(vec2 from, vec2 to, float distance)
{
    auto axis = [distance](float a, float b)
    { return b > a ? std::min(a + distance, b) : std::max(a - distance, b); };
    return {axis(from.x, to.x), axis(from.y, to.y)};
}

struct Box
{
    vec2 low;
    vec2 high;
    bool Touches(vec2 slime) const
    {
        return slime.x + slimeHalfWidth > low.x && slime.x - slimeHalfWidth < high.x &&
               slime.y + slimeHalfHeight > low.y && slime.y - slimeHalfHeight < high.y;
    }
};

// Where an attack of this record lands when released towards `direction`, placed as the
// Tovrin places it; a flying one is followed along its whole flight.
Box AttackBox(const Tovrin& player, const AttackAttribute::Melee& record, ivec2 direction)
{
    const ivec2 frame = player.GetSpriteManager()->GetFrameSize();
    const float length = record.size.Right() - record.size.Left();
    const float breadth = record.size.Top() - record.size.Bottom();
    const float along = 0.35f * length;
    const float across = 0.35f * std::abs(breadth - 1.0f);
    float reach = 0.0f;
    if (const auto* ranged = dynamic_cast<const AttackAttribute::Ranged*>(&record))
        reach = ranged->speed * ranged->lifeTime;
    const vec2 p = player.GetPosition();
    if (direction.x != 0)
    {
        const float offset = static_cast<float>(frame.x / 2) + length * 0.5f + record.offsetAdjust * 0.5f;
        const float centre = p.x + static_cast<float>(direction.x) * offset;
        const float near = centre - along;
        const float far = centre + along;
        if (direction.x > 0)
            return {{near, p.y - across}, {far + reach, p.y + across}};
        return {{-far - reach + 2.0f * p.x, p.y - across}, {2.0f * p.x - near, p.y + across}};
    }
    const float offset = static_cast<float>(frame.y) + length * 0.5f + record.offsetAdjust * 0.5f;
    const float centre = p.y + static_cast<float>(direction.y) * offset;
    const float near = centre - along;
    const float far = centre + along;
    if (direction.y > 0)
        return {{p.x - across, near}, {p.x + across, far + reach}};
    return {{p.x - across, 2.0f * p.y - far - reach}, {p.x + across, 2.0f * p.y - near}};
}

} // namespace

Bot::Bot(KeySender send_) : send(std::move(send_)) {}

void Bot::Hold(SDL_Keycode key, bool down)
{
    if (held[key] == down)
        return;
    held[key] = down;
    send(key, down);
}

void Bot::ReleaseAll()
{
    for (auto& [key, down] : held)
        if (down)
        {
            down = false;
            send(key, false);
        }
    attackKey = SDLK_UNKNOWN;
}

float Bot::Danger(vec2 p, float t) const
{
    float danger = 0.0f;
    for (const Slime& slime : slimes)
    {
        const float gap = Gap(p, Walk(slime.position, p, slime.speed * t));
        danger += gap < 0.0f ? 20.0f - gap / 10.0f : std::exp(-gap / 120.0f);
    }
    // Leaving the field is as bad as walking into slimes.
    const float overX = std::max(std::abs(p.x) - (fieldHalfWidth - 150.0f), 0.0f);
    const float overY = std::max(std::abs(p.y) - (fieldHalfHeight - 150.0f), 0.0f);
    danger += (overX + overY) / 25.0f;
    return danger;
}

ivec2 Bot::ChooseDirection(const Tovrin& player) const
{
    const vec2 p = player.GetPosition();
    // Circling round the middle keeps the herd behind; a slime that spawns ahead is dodged.
    const float r = std::max(p.Length(), 1.0f);
    vec2 around = vec2(-p.y, p.x) / r;
    if (r < 500.0f)
        around = around + p / r * 0.7f;
    else if (r > 900.0f)
        around = around - p / r * 0.7f;

    vec2 velm;
    bool wantVelm = false;
    if (player.element == Element::None)
    {
        float best = 900.0f;
        for (const vec2& v : velms)
            if (const float d = (v - p).Length(); d < best)
            {
                best = d;
                velm = v;
                wantVelm = true;
            }
    }

    ivec2 choice = lastDirection;
    float bestScore = 1e30f;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const vec2 d(static_cast<float>(dx), static_cast<float>(dy));
            float score = 0.0f;
            for (float t : {0.25f, 0.5f, 1.0f})
                score += Danger(p + d * (400.0f * t), t);
            const float length = d.Length();
            if (length > 0.0f)
            {
                const vec2 unit = d / length;
                score -= 0.25f * (unit.x * around.x + unit.y * around.y);
                if (wantVelm)
                {
                    const vec2 to = velm - p;
                    score -= 0.6f * (unit.x * to.x + unit.y * to.y) / std::max(to.Length(), 1.0f);
                }
            }
            if (ivec2(dx, dy) == lastDirection)
                score -= 0.05f;
            if (score < bestScore)
            {
                bestScore = score;
                choice = {dx, dy};
            }
        }
    return choice;
}

SDL_Keycode Bot::ChooseAttack(const Tovrin& player) const
{
    const int kind = AttackKindOf(player.element);
    const AttackAttribute::Melee* record = player.GetComponent<AttackManager>()->Find(kind);
    const vec2 p = player.GetPosition();
    // Standing still through the charge and the recovery: nobody may reach the Tovrin then.
    constexpr float still = 0.45f;
    auto safeWithout = [&](const Box* box, float damage)
    {
        for (const Slime& slime : slimes)
        {
            if (box != nullptr && box->Touches(slime.position) && slime.health <= damage)
                continue;
            if (Gap(p, Walk(slime.position, p, slime.speed * still)) < 20.0f)
                return false;
        }
        return true;
    };

    if (record == nullptr)
        // An element without an attack only blocks the next Velm: spend it when calm.
        return player.element != Element::None && safeWithout(nullptr, 0.0f) ? SDLK_RIGHT : SDLK_UNKNOWN;

    const float damage = player.attackPower * record->damageFactor;
    const struct
    {
        ivec2 direction;
        SDL_Keycode key;
    } options[] = {{{1, 0}, SDLK_RIGHT}, {{-1, 0}, SDLK_LEFT}, {{0, 1}, SDLK_UP}, {{0, -1}, SDLK_DOWN}};
    SDL_Keycode best = SDLK_UNKNOWN;
    float bestValue = 0.0f;
    for (const auto& option : options)
    {
        const Box box = AttackBox(player, *record, option.direction);
        float value = 0.0f;
        for (const Slime& slime : slimes)
            if (box.Touches(slime.position))
                value += slime.health <= damage ? 1.0f : damage / slime.health;
        if (value > bestValue && safeWithout(&box, damage))
        {
            bestValue = value;
            best = option.key;
        }
    }
    // An element is spent on one attack, so it waits for a crowd; plain strikes are free.
    const float needed = kind == 0 ? 0.1f : 1.5f;
    return bestValue >= needed ? best : SDLK_UNKNOWN;
}

void Bot::Step(const Tovrin& player)
{
    health = player.health;
    slimes.clear();
    velms.clear();
    alive = 0;
    for (Orvane::GameObject* object : Orvane::GetGSComponent<Orvane::GameObjectManager>()->GetObjects())
    {
        if (object->IsDestroyed())
            continue;
        if (auto* enemy = dynamic_cast<Enemy*>(object))
        {
            slimes.push_back({enemy->GetPosition(), enemy->speed, enemy->health});
            seen.insert(enemy->hitId);
            ++alive;
        }
        else if (auto* velm = dynamic_cast<Velm*>(object))
            velms.push_back(velm->GetPosition());
    }

    // Finish a charge: two frames held, then let go; the release throws the attack.
    if (attackKey != SDLK_UNKNOWN)
    {
        if (++chargeFrames >= 2)
        {
            Hold(attackKey, false);
            attackKey = SDLK_UNKNOWN;
        }
        return;
    }

    const ivec2 direction = ChooseDirection(player);
    lastDirection = direction;
    Hold(SDLK_d, direction.x > 0);
    Hold(SDLK_a, direction.x < 0);
    Hold(SDLK_w, direction.y > 0);
    Hold(SDLK_s, direction.y < 0);

    // A dash lasts one frame's press; holding the key would fire again when it recharges.
    if (held[SDLK_LSHIFT])
        Hold(SDLK_LSHIFT, false);
    else if (player.GetCurrentState() == &player.stateMoving && player.dashCooldown <= 0.0f &&
             direction != ivec2(0, 0))
    {
        float nearest = 1e9f;
        for (const Slime& slime : slimes)
            nearest = std::min(nearest, Gap(player.GetPosition(), slime.position));
        if (nearest < 40.0f)
            Hold(SDLK_LSHIFT, true);
    }

    const bool ready =
        player.GetCurrentState() == &player.stateIdle || player.GetCurrentState() == &player.stateMoving;
    if (ready && !held[SDLK_LSHIFT])
        if (const SDL_Keycode key = ChooseAttack(player); key != SDLK_UNKNOWN)
        {
            attackKey = key;
            chargeFrames = 0;
            Hold(key, true);
        }
}
