#pragma once

#include "engine/Input.h"
#include "game/Element.h"
#include "game/SpriteManager.h"
#include "objects/GameObject.h"

namespace Orvane
{
class Texture;
}
class AttackManager;
struct MatchServices;

namespace AttackAttribute
{
struct Melee;
}

// The character the player steers: walks with acceleration and drag, skids against its
// own momentum, dashes, and charges and releases attacks with the arrow keys.
// Created once per match by the play state; owned by the game object manager.
class Tovrin : public Orvane::GameObject
{
public:
    // Also creates the Tovrin's aura and hands it to the match's object manager, so that
    // manager must exist already. match is the play state's record, which outlives the
    // Tovrin; the attacks' sprite prototypes need to be in it only once attacks are made.
    Tovrin(const MatchServices& match, Orvane::vec2 position);

    void Update(float dt) override;
    void Draw(const Orvane::mat3& worldToNDC, bool showShapes) override;
    Orvane::GameObjectTypes Type() override { return Orvane::GameObjectTypes::Tovrin; }
    std::string TypeName() override { return "Tovrin"; }
    bool CanCollideWith(Orvane::GameObjectTypes other) override;
    void ResolveCollision(Orvane::GameObject* other, float dt) override;

    // Spawns the attack of `kind` beside `position` in attackDirection; a kind without a
    // record spawns nothing.
    void SpawnAttack(Orvane::vec2 position, int kind);
    // Where SpawnAttack places the attack of `record` released from `position` towards
    // `direction`, one of the four axis directions.
    Orvane::vec2 AttackPosition(Orvane::vec2 position, Orvane::ivec2 direction,
                                const AttackAttribute::Melee& record) const;

    using Keys = Orvane::Input::Keys;
    Keys moveLeftKey = Keys::A;
    Keys moveRightKey = Keys::D;
    Keys moveUpKey = Keys::W;
    Keys moveDownKey = Keys::S;
    Keys dashKey = Keys::LShift;
    Keys attackLeftKey = Keys::Left;
    Keys attackRightKey = Keys::Right;
    Keys attackUpKey = Keys::Up;
    Keys attackDownKey = Keys::Down;
    Orvane::ivec2 moveDirection;     // per axis -1, 0 or +1 from the keys held in the last step
    float acceleration = 2000.0f;    // units per second squared
    float drag = 2500.0f;            // units per second squared
    float maxSpeed = 400.0f;         // units per second, per axis
    float dashCooldown = 0.0f;       // seconds until the next dash is allowed
    float dashTime = 0.0f;           // seconds left in the running dash
    float hurtCooldown = 0.0f;       // seconds of immunity to enemy contact left
    float chargeTime = 0.0f;         // seconds an attack key has been held
    float attackDelay = 0.0f;        // seconds before the attacking state may end
    Orvane::ivec2 attackDirection;   // (-1, 0), (1, 0), (0, 1) or (0, -1)
    int facing = 0;                  // 0 none yet, 1 left, 2 right, 3 up, 4 down
    Element element = Element::None; // carried for the next attack
    bool attackDone = false;
    float maxHealth = 100.0f;
    float attackPower = 100.0f;
    float health = 100.0f;

    // How much a dash multiplies acceleration, drag and top speed, and for how long.
    static constexpr float dashFactor = 7.0f;
    static constexpr float dashDuration = 0.1f;
    static constexpr float dashRecharge = 2.0f;
    static constexpr float hurtImmunity = 0.5f;
    static constexpr float attackRecovery = 0.3f;
    // Speeds within this of 0 stop at once when no key drives the axis.
    static constexpr float stopThreshold = 30.0f;

    SpriteManager<TovrinAnim>* GetSpriteManager() const { return spriteManager; }

    // How the Tovrin looks through its immunity after a hurt, read from hurtCooldown alone:
    // lit up for its first moment, then blinking out and back in until the immunity ends.
    enum class HurtLook
    {
        Plain,
        Flash,
        Hidden
    };
    static HurtLook HurtLookAt(float hurtCooldown);
    static constexpr float hurtFlash = 0.1f;  // seconds the flash lasts
    static constexpr float hurtBlink = 0.08f; // seconds of each half of a blink
    // What the flash multiplies the sprite by: every texel but the darkest outline saturates.
    static constexpr float flashTint = 4.0f;

    // The current frame again, as a pale silhouette: the play state draws it over whatever
    // covers the Tovrin. Drawn with the Tovrin's matrices of the last update.
    void DrawSilhouette();

    // The match goes on after a pause: an attack being charged whose keys all went up
    // meanwhile is dropped, not struck, since the match did not see them let go. The charge
    // is lost, the element kept, and the Tovrin stands. Nothing changes while an attack key
    // is still held, or outside such a charge.
    void DropCharge();

    class State_Idle : public State
    {
    public:
        void Enter(GameObject* object) override;
        void Update(GameObject*, float) override {}
        void CheckExit(GameObject* object) override;
        std::string GetName() override { return "Idle"; }
    };
    class State_Moving : public State
    {
    public:
        void Enter(GameObject*) override {}
        void Update(GameObject* object, float dt) override;
        void CheckExit(GameObject* object) override;
        std::string GetName() override { return "Moving"; }
    };
    class State_Skidding : public State
    {
    public:
        void Enter(GameObject*) override {}
        void Update(GameObject* object, float dt) override;
        void CheckExit(GameObject* object) override;
        std::string GetName() override { return "Skidding"; }
    };
    class State_Attacking : public State
    {
    public:
        void Enter(GameObject* object) override;
        void Update(GameObject* object, float dt) override;
        void CheckExit(GameObject* object) override;
        std::string GetName() override { return "Attacking"; }
    };

    State_Idle stateIdle;
    State_Moving stateMoving;
    State_Skidding stateSkidding;
    State_Attacking stateAttacking;

private:
    // A movement key, the way it drives its axis, and how the Tovrin then faces.
    struct Heading
    {
        Keys key;
        int sign;
        int facing;
        bool flipX;
    };
    // Speeds up, caps or drags both axes from the movement keys held.
    void MoveStep(float dt);
    float AxisStep(float v, int& direction, const Heading (&headings)[2], float dt);
    void AnimateByFacing(TovrinAnim sprite);
    bool AnyAttackKeyDown() const;
    bool AnyMoveKeyDown() const;
    void ResolveWall(Orvane::GameObject* wall, float dt);

    const MatchServices& match;
    SpriteManager<TovrinAnim>* spriteManager; // a component of this object
    AttackManager* attackManager;             // a component of this object
    // The silhouettes of the idle, walk and attack sheets, by TovrinAnim; owned by the
    // texture manager.
    Orvane::Texture* silhouettes[3] = {};
};
