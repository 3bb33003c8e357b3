#include "game/Tovrin.h"

#include "engine/Engine.h"
#include "game/Attack.h"
#include "game/AttackManager.h"
#include "game/Aura.h"
#include "game/ElementTable.h"
#include "game/Enemy.h"
#include "game/GameMode.h"
#include "game/RunFigures.h"
#include "game/Velm.h"
#include "objects/GameObjectManager.h"
#include "objects/RectCollision.h"
#include "sprites/Sprite.h"

#include <algorithm>
#include <cstdio>

using Orvane::Engine;
using Orvane::GameObject;
using Orvane::GameObjectTypes;

namespace
{
Tovrin& AsTovrin(GameObject* object)
{
    return *static_cast<Tovrin*>(object);
}

bool KeyDown(Orvane::Input::Keys key)
{
    return Engine::GetInput().IsKeyDown(key);
}
} // namespace

Tovrin::Tovrin(const MatchServices& match_, Orvane::vec2 position)
    : GameObject(position, 0.0f, {1.0f, 1.0f}), match(match_)
{
    spriteManager = new SpriteManager<TovrinAnim>(this);
    AddComponent(spriteManager);
    spriteManager->AddSprite(TovrinAnim::Idle, "Assets/Sprite/PlayerIdle.spt");
    spriteManager->AddSprite(TovrinAnim::Walk, "Assets/Sprite/PlayerWalk.spt");
    spriteManager->AddSprite(TovrinAnim::Attack, "Assets/Sprite/PlayerAttack.spt");
    Orvane::TextureManager& textures = Engine::GetTextureManager();
    silhouettes[0] = textures.Load("Assets/Image/Player/PlayerIdleSilhouette.png");
    silhouettes[1] = textures.Load("Assets/Image/Player/PlayerWalkSilhouette.png");
    silhouettes[2] = textures.Load("Assets/Image/Player/PlayerAttackSilhouette.png");

    const Orvane::ivec2 frame = spriteManager->GetFrameSize();
    SetScale(Orvane::vec2(static_cast<float>(frame.x), static_cast<float>(frame.y)) * 5.0f);

    SetStartState(&stateIdle);
    attackManager = new AttackManager();
    AddComponent(attackManager);
    match.objects->Add(new Aura(this));
    maxHealth = health = attackPower = 100.0f;
}

bool Tovrin::AnyAttackKeyDown() const
{
    return KeyDown(attackLeftKey) || KeyDown(attackRightKey) || KeyDown(attackUpKey) ||
           KeyDown(attackDownKey);
}

bool Tovrin::AnyMoveKeyDown() const
{
    return KeyDown(moveLeftKey) || KeyDown(moveRightKey) || KeyDown(moveUpKey) || KeyDown(moveDownKey);
}

void Tovrin::AnimateByFacing(TovrinAnim sprite)
{
    switch (facing)
    {
    case 1:
    case 2:
        spriteManager->SetAnimation(sprite, 1);
        break;
    case 3:
        spriteManager->SetAnimation(sprite, 2);
        break;
    case 4:
        spriteManager->SetAnimation(sprite, 0);
        break;
    default:
        break;
    }
}

namespace
{
// Drag towards 0 on one axis; a speed within the threshold stops at once. Drag never
// carries the speed past 0: in a long frame (below about 40 frames per second) it would
// flip the sign each frame without ever settling, and the Tovrin would wander off alone.
float Drag(float v, float amount)
{
    if (v < -Tovrin::stopThreshold)
        return std::min(v + amount, 0.0f);
    if (v > Tovrin::stopThreshold)
        return std::max(v - amount, 0.0f);
    return 0.0f;
}
} // namespace

namespace
{
// One frame of a held key's push along an axis towards sign (+1 or -1): from rest or with
// the motion the speed grows by amount; a speed already past the cap is clamped to it.
// The cap is applied one step late: an increase may carry the speed past the cap for a
// frame, and the next step clamps it back. Braking against the velocity is the skidding
// state's work, so a key opposing the motion changes nothing here.
float Push(float v, float sign, float amount, float cap)
{
    float along = v * sign;
    if (0.0f <= along && along < cap)
        along += amount;
    else if (along > cap)
        along = cap;
    return along * sign;
}
} // namespace

// The keys of one axis are applied in order, so with both held the later one sets the
// facing and the direction.
float Tovrin::AxisStep(float v, int& direction, const Heading (&headings)[2], float dt)
{
    bool driven = false;
    for (const Heading& heading : headings)
    {
        if (!KeyDown(heading.key))
            continue;
        driven = true;
        direction = heading.sign;
        facing = heading.facing;
        spriteManager->SetFlipX(heading.flipX);
        v = Push(v, static_cast<float>(heading.sign), acceleration * dt, maxSpeed);
    }
    if (!driven)
    {
        direction = 0;
        v = Drag(v, drag * dt);
    }
    return v;
}

void Tovrin::MoveStep(float dt)
{
    Orvane::vec2 v = GetVelocity();
    v.x = AxisStep(v.x, moveDirection.x, {{moveLeftKey, -1, 1, true}, {moveRightKey, 1, 2, false}}, dt);
    v.y = AxisStep(v.y, moveDirection.y, {{moveUpKey, 1, 3, false}, {moveDownKey, -1, 4, false}}, dt);
    SetVelocity(v);
}

void Tovrin::State_Idle::Enter(GameObject* object)
{
    Tovrin& tovrin = AsTovrin(object);
    tovrin.SetVelocity({0.0f, 0.0f});
    tovrin.AnimateByFacing(TovrinAnim::Idle);
}

void Tovrin::State_Idle::CheckExit(GameObject* object)
{
    Tovrin& tovrin = AsTovrin(object);
    if (tovrin.AnyAttackKeyDown())
        tovrin.ChangeState(&tovrin.stateAttacking);
    else if (tovrin.AnyMoveKeyDown())
        tovrin.ChangeState(&tovrin.stateMoving);
}

void Tovrin::State_Moving::Update(GameObject* object, float dt)
{
    Tovrin& tovrin = AsTovrin(object);
    tovrin.MoveStep(dt);
    if (KeyDown(tovrin.dashKey) && tovrin.dashCooldown <= 0.0f)
    {
        tovrin.acceleration *= dashFactor;
        tovrin.drag *= dashFactor;
        tovrin.maxSpeed *= dashFactor;
        tovrin.dashCooldown = dashRecharge;
        tovrin.dashTime = dashDuration;
        tovrin.SetVelocity({static_cast<float>(tovrin.moveDirection.x) * tovrin.maxSpeed,
                            static_cast<float>(tovrin.moveDirection.y) * tovrin.maxSpeed});
    }
    tovrin.AnimateByFacing(TovrinAnim::Walk);
}

void Tovrin::State_Moving::CheckExit(GameObject* object)
{
    Tovrin& tovrin = AsTovrin(object);
    const Orvane::vec2 v = tovrin.GetVelocity();
    const bool left = KeyDown(tovrin.moveLeftKey);
    const bool right = KeyDown(tovrin.moveRightKey);
    const bool up = KeyDown(tovrin.moveUpKey);
    const bool down = KeyDown(tovrin.moveDownKey);
    if (tovrin.AnyAttackKeyDown())
        tovrin.ChangeState(&tovrin.stateAttacking);
    else if ((right && v.x < 0.0f && !left) || (left && v.x > 0.0f && !right) ||
             (down && v.y > 0.0f && !up) || (up && v.y < 0.0f && !down))
        tovrin.ChangeState(&tovrin.stateSkidding);
    else if (v.x == 0.0f && v.y == 0.0f)
        tovrin.ChangeState(&tovrin.stateIdle);
}

void Tovrin::State_Skidding::Update(GameObject* object, float dt)
{
    Tovrin& tovrin = AsTovrin(object);
    Orvane::vec2 v = tovrin.GetVelocity();
    const float braking = 2.0f * tovrin.drag * dt;
    if (KeyDown(tovrin.moveLeftKey) && v.x > 0.0f)
        v.x -= braking;
    if (KeyDown(tovrin.moveRightKey) && v.x < 0.0f)
        v.x += braking;
    if (KeyDown(tovrin.moveUpKey) && v.y < 0.0f)
        v.y += braking;
    if (KeyDown(tovrin.moveDownKey) && v.y > 0.0f)
        v.y -= braking;
    tovrin.SetVelocity(v);
}

void Tovrin::State_Skidding::CheckExit(GameObject* object)
{
    Tovrin& tovrin = AsTovrin(object);
    const Orvane::vec2 v = tovrin.GetVelocity();
    if (!tovrin.AnyMoveKeyDown())
    {
        tovrin.ChangeState(&tovrin.stateIdle);
        return;
    }
    if (tovrin.AnyAttackKeyDown())
    {
        tovrin.ChangeState(&tovrin.stateAttacking);
        return;
    }
    // Each axis may end the skid on its own, so both can switch in one frame.
    if ((KeyDown(tovrin.moveLeftKey) && v.x <= 0.0f) || (KeyDown(tovrin.moveRightKey) && v.x >= 0.0f))
        tovrin.ChangeState(&tovrin.stateMoving);
    if ((KeyDown(tovrin.moveUpKey) && v.y >= 0.0f) || (KeyDown(tovrin.moveDownKey) && v.y <= 0.0f))
        tovrin.ChangeState(&tovrin.stateMoving);
}

void Tovrin::State_Attacking::Enter(GameObject* object)
{
    Tovrin& tovrin = AsTovrin(object);
    tovrin.AnimateByFacing(TovrinAnim::Idle);
    tovrin.SetVelocity({0.0f, 0.0f});
    tovrin.attackDone = false;
}

void Tovrin::State_Attacking::Update(GameObject* object, float dt)
{
    Tovrin& tovrin = AsTovrin(object);
    Orvane::Input& input = Engine::GetInput();
    if (tovrin.AnyAttackKeyDown())
    {
        tovrin.chargeTime += dt;
    }
    else if (tovrin.attackDelay > 0.0f)
    {
        tovrin.attackDone = true;
        tovrin.chargeTime = 0.0f;
    }
    else
    {
        // The first release reported wins; asking consumes it, so later keys stay unasked.
        if (input.IsKeyLetGo(tovrin.attackLeftKey))
        {
            tovrin.attackDirection = {-1, 0};
            tovrin.spriteManager->SetFlipX(true);
            tovrin.spriteManager->SetAnimation(TovrinAnim::Attack, 1);
        }
        else if (input.IsKeyLetGo(tovrin.attackRightKey))
        {
            tovrin.attackDirection = {1, 0};
            tovrin.spriteManager->SetFlipX(false);
            tovrin.spriteManager->SetAnimation(TovrinAnim::Attack, 1);
        }
        else if (input.IsKeyLetGo(tovrin.attackUpKey))
        {
            tovrin.attackDirection = {0, 1};
            tovrin.spriteManager->SetAnimation(TovrinAnim::Attack, 2);
        }
        else if (input.IsKeyLetGo(tovrin.attackDownKey))
        {
            tovrin.attackDirection = {0, -1};
            tovrin.spriteManager->SetAnimation(TovrinAnim::Attack, 0);
        }

        if (tovrin.chargeTime > 0.0f)
        {
            Engine::GetLogger().LogDebug("<<< Melee ATTACK");
            const ElementRow& row = ElementRowOf(tovrin.element);
            Orvane::SoundManager& sound = Engine::GetSoundManager();
            if (row.attackSound != nullptr)
                sound.PlaySFX(sound.*row.attackSound);
            tovrin.SpawnAttack(tovrin.GetPosition(), row.attackKind);
        }
        // Resolved whether or not anything was spawned: a release without charge loses
        // the element too.
        tovrin.attackDelay = attackRecovery;
        tovrin.element = Element::None;
        tovrin.attackDone = true;
    }
    if (tovrin.attackDelay >= 0.0f)
        tovrin.attackDelay -= dt;
}

void Tovrin::State_Attacking::CheckExit(GameObject* object)
{
    Tovrin& tovrin = AsTovrin(object);
    if (!tovrin.attackDone || tovrin.attackDelay > 0.0f)
        return;
    if (tovrin.AnyMoveKeyDown())
        tovrin.ChangeState(&tovrin.stateMoving);
    else
        tovrin.ChangeState(&tovrin.stateIdle);
}

void Tovrin::DropCharge()
{
    if (GetCurrentState() != &stateAttacking || attackDone || AnyAttackKeyDown())
        return;
    chargeTime = 0.0f;
    ChangeState(&stateIdle);
}

void Tovrin::Update(float dt)
{
    GameObject::Update(dt);
    if (hurtCooldown > 0.0f)
        hurtCooldown -= dt;
    if (dashCooldown > 0.0f)
    {
        dashCooldown -= dt;
        if (dashTime > 0.0f)
        {
            dashTime -= dt;
            if (dashTime <= 0.0f)
            {
                maxSpeed /= dashFactor;
                acceleration /= dashFactor;
                drag /= dashFactor;
                // Back to walking speed in the dash's direction. A dash that ends standing
                // still has no direction and stays at rest.
                const Orvane::vec2 v = GetVelocity();
                const float length = v.Length();
                if (length > 0.0f)
                    SetVelocity(v / length * 400.0f);
            }
        }
    }
}

Tovrin::HurtLook Tovrin::HurtLookAt(float hurtCooldown)
{
    if (hurtCooldown <= 0.0f)
        return HurtLook::Plain;
    const float since = hurtImmunity - hurtCooldown;
    if (since < hurtFlash)
        return HurtLook::Flash;
    // Out first: the flash gives way to the field behind.
    const int half = static_cast<int>((since - hurtFlash) / hurtBlink);
    return half % 2 == 0 ? HurtLook::Hidden : HurtLook::Plain;
}

void Tovrin::Draw(const Orvane::mat3& worldToNDC, bool showShapes)
{
    const HurtLook look = HurtLookAt(hurtCooldown);
    if (look != HurtLook::Hidden)
    {
        const float tint = look == HurtLook::Flash ? flashTint : 1.0f;
        spriteManager->GetCurrentSprite()->Draw(GetModelToNDC(), {tint, tint, tint});
    }
    DrawCollisionOutline(worldToNDC, showShapes);
}

void Tovrin::DrawSilhouette()
{
    // Blinked out, it shows nowhere; lit up, it outshines its silhouette.
    if (HurtLookAt(hurtCooldown) != HurtLook::Plain)
        return;
    Orvane::Texture* sheet = silhouettes[static_cast<int>(spriteManager->GetCurrentKey())];
    spriteManager->GetCurrentSprite()->Draw(GetModelToNDC(), {1.0f, 1.0f, 1.0f}, *sheet);
}

bool Tovrin::CanCollideWith(GameObjectTypes other)
{
    return other == GameObjectTypes::Velm || other == GameObjectTypes::Enemy ||
           other == GameObjectTypes::Wall;
}

void Tovrin::ResolveCollision(GameObject* other, float dt)
{
    switch (other->Type())
    {
    case GameObjectTypes::Velm:
        if (element == Element::None)
        {
            element = static_cast<Element>(static_cast<Velm*>(other)->element);
            if (element != Element::None)
                ++lastRun.velmsTaken;
        }
        break;
    case GameObjectTypes::Enemy:
    {
        if (hurtCooldown > 0.0f)
            break;
        health -= static_cast<Enemy*>(other)->contactDamage;
        char text[64];
        std::snprintf(text, sizeof(text), "Player HP%f", static_cast<double>(health));
        Engine::GetLogger().LogDebug(text);
        hurtCooldown = hurtImmunity;
        Engine::GetSoundManager().PlaySFX(Engine::GetSoundManager().damagedSFX);
        // A match already won is over: a slime in the update before the end screen still
        // hurts, but the Tovrin did not die in it.
        if (health <= 0.0f && !gameWon)
            Engine::GetLogger().LogError("Player Died");
        break;
    }
    case GameObjectTypes::Wall:
        ResolveWall(other, dt);
        break;
    default:
        break;
    }
}

// Pushes the Tovrin out of a wall. The placements put the lower-left corner of the
// Tovrin's rectangle at its position, which holds for a rectangle whose lower-left corner
// in object space is the origin.
void Tovrin::ResolveWall(GameObject* wall, float dt)
{
    auto* own = GetComponent<Orvane::RectCollision>();
    auto* theirs = wall->GetComponent<Orvane::RectCollision>();
    if (own == nullptr || theirs == nullptr)
        return;
    const Orvane::Rect p = own->WorldBoundary();
    const Orvane::Rect w = theirs->WorldBoundary();
    Orvane::vec2 v = GetVelocity();
    Orvane::vec2 position = GetPosition();
    Orvane::Logger& logger = Engine::GetLogger();
    const float width = p.Right() - p.Left();
    if (w.Top() > p.Bottom() && p.Bottom() - 2.0f * v.y * dt > w.Top())
    {
        SetPosition({position.x, w.Top()});
        GetCurrentState()->CheckExit(this);
        logger.LogEvent("Wall Top Touch");
    }
    else if (p.Top() >= w.Bottom() && w.Bottom() >= p.Top() - 2.0f * v.y * dt)
    {
        SetPosition({position.x, w.Bottom() - (p.Top() - p.Bottom())});
        SetVelocity({v.x, 0.0f});
        GetCurrentState()->CheckExit(this);
        logger.LogEvent("Wall Bottom Touch");
    }
    else if (p.Right() > w.Left() && w.Left() + width > p.Right())
    {
        SetVelocity({0.0f, v.y});
        SetPosition({w.Left() - width, position.y});
        GetCurrentState()->CheckExit(this);
        logger.LogEvent("Wall Left Touch");
    }
    else if (w.Right() > p.Left() && p.Left() > w.Right() - width)
    {
        SetVelocity({0.0f, v.y});
        SetPosition({w.Right(), position.y});
        GetCurrentState()->CheckExit(this);
        logger.LogEvent("Wall Right Touch");
    }
}

Orvane::vec2 Tovrin::AttackPosition(Orvane::vec2 position, Orvane::ivec2 direction,
                                    const AttackAttribute::Melee& record) const
{
    const Orvane::ivec2 frame = spriteManager->GetFrameSize();
    const float length = record.size.Right() - record.size.Left();
    // The attack is turned to face its direction, so both offsets use its length; the
    // frame's width is halved and its height is not.
    const float offsetX = static_cast<float>(frame.x / 2) + length * 0.5f + record.offsetAdjust * 0.5f;
    const float offsetY = static_cast<float>(frame.y) + length * 0.5f + record.offsetAdjust * 0.5f;
    if (direction == Orvane::ivec2(1, 0))
        position.x += offsetX;
    else if (direction == Orvane::ivec2(-1, 0))
        position.x -= offsetX;
    else if (direction == Orvane::ivec2(0, 1))
        position.y += offsetY;
    else if (direction == Orvane::ivec2(0, -1))
        position.y -= offsetY;
    return position;
}

void Tovrin::SpawnAttack(Orvane::vec2 position, int kind)
{
    const AttackAttribute::Melee* attribute = attackManager->Find(kind);
    if (attribute == nullptr)
        return;
    if (attackDirection == Orvane::ivec2(1, 0))
        Engine::GetLogger().LogDebug("Right");
    position = AttackPosition(position, attackDirection, *attribute);
    match.objects->Add(new Attack(match, this, position, attackDirection, attribute, kind));
}
