#pragma once

#include "objects/ComponentManager.h"
#include "rendering/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

class SpriteManagerInterface;

namespace Orvane
{

class Collision;
class Mesh;
class RectCollision;
class Sprite;

// The kind of an object; drives collision filtering (CanCollideWith).
enum class GameObjectTypes : int
{
    Aura = 0,
    Tovrin = 1,
    Velm = 2,
    Enemy = 3,
    Wall = 4, // a solid obstacle kind; no object of kind Wall exists
    Attack = 5
};

// Everything that lives in the play field: a transform and velocity, a component list, a
// small state machine and a destroy flag. Created with new and handed to the
// GameObjectManager, which owns it from then on and deletes it after Destroy().
// Draws with the engine's shared unit quad, so it needs a GL context only to draw.
class GameObject
{
public:
    // A behaviour of one object. Each object embeds one instance of each of its states, so
    // states carry no data; the object is passed to every call.
    class State
    {
    public:
        // When the state becomes current.
        virtual void Enter(GameObject* object) = 0;
        // First thing in every object update.
        virtual void Update(GameObject* object, float dt) = 0;
        // Last thing in every object update; the only place to call ChangeState from.
        virtual void CheckExit(GameObject* object) = 0;
        // The name written in state-change lines.
        virtual std::string GetName() = 0;

    protected:
        // States are members of their object, never deleted through this base.
        ~State() = default;
    };

    // The default state: does nothing; its name is empty.
    class State_Nothing : public State
    {
    public:
        void Enter(GameObject*) override {}
        void Update(GameObject*, float) override {}
        void CheckExit(GameObject*) override {}
        std::string GetName() override { return ""; }
    };

    // position in world units, rotation in radians counter-clockwise. Starts in
    // State_Nothing without calling its Enter.
    GameObject(vec2 position, float rotation, vec2 scale);
    virtual ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Once a frame, dt in seconds: the state's Update, motion by velocity, the components,
    // the object and sprite matrices, the state's CheckExit.
    virtual void Update(float dt);
    // Works out the NDC matrices from the object and sprite matrices and the camera's
    // worldToNDC; the manager calls it after every Update, the camera may have moved.
    void PlaceInView(const mat3& worldToNDC);
    // Draws the Sprite component if there is one (else a plain coloured quad), then, when
    // showShapes, the collision outline. worldToNDC is the camera's as the picture is drawn.
    virtual void Draw(const mat3& worldToNDC, bool showShapes);
    virtual GameObjectTypes Type() = 0;
    // The word used in log lines: "Tovrin", "Enemy", ...
    virtual std::string TypeName() = 0;
    // Whether this object reacts to touching an object of the other kind (ResolveCollision).
    // The manager's collision pass asks once per object and kind, when it begins: a changed
    // answer counts from the next pass on.
    virtual bool CanCollideWith(GameObjectTypes otherKind);
    // This object's reaction to overlapping other; only called for kinds CanCollideWith accepts.
    virtual void ResolveCollision(GameObject* other, float dt);

    // Logs "<TypeName> State Changed <old> to <new>", switches and calls the new state's
    // Enter, even when the state does not change. The old state gets no exit call.
    void ChangeState(State* newState);
    State* GetCurrentState() const { return currentState; }

    // The object keeps running until the manager's next removal pass deletes it.
    void Destroy() { destroy = true; }
    bool IsDestroyed() const { return destroy; }

    // Takes ownership of a freshly created component.
    void AddComponent(Component* component);
    // Shares ownership of a component made elsewhere (a sprite copied from a prototype).
    void AddComponent(std::shared_ptr<Component> component);
    // The earliest component of type T or derived from T; null when none. Valid while this
    // object lives. The sprite and the collision shapes are kept aside as they are added,
    // so asking for them searches nothing.
    template <typename T> T* GetComponent() const
    {
        if constexpr (std::is_same_v<T, Sprite>)
            return sprite;
        else if constexpr (std::is_same_v<T, Collision>)
            return collision;
        else if constexpr (std::is_same_v<T, RectCollision>)
            return rectCollision;
        else
            return components.GetComponent<T>();
    }

    // True when both objects have a Collision component and this one's overlaps other.
    bool IsCollidingWith(GameObject* other) const;

    // Transform. Changing position, scale or rotation rebuilds the matrices at the next Update.
    const vec2& GetPosition() const { return position; }
    void SetPosition(const vec2& newPosition);
    // World units per second.
    const vec2& GetVelocity() const { return velocity; }
    void SetVelocity(const vec2& newVelocity) { velocity = newVelocity; }
    const vec2& GetScale() const { return scale; }
    void SetScale(const vec2& newScale);
    float GetRotation() const { return rotation; }
    void SetRotation(float newRotation);
    // From the next Update on, the position is held inside area (world units) right after
    // each motion step, before the matrices are built and the state's CheckExit runs, so
    // the picture, the collision pass and the camera see the held place. The velocity is
    // left as it is: pressed against an edge, an object walks on the spot, and along it.
    void ConfineTo(const Rect& area) { confinement = area; }

    // As of the last Update. Model to world: Translate × Rotate × Scale.
    const mat3& GetObjectMatrix() const { return objectMatrix; }
    // Model to world for the sprite's quad (sized by the sprite's draw frame size).
    const mat3& GetSpriteMatrix() const { return spriteMatrix; }
    // The worldToNDC of the last PlaceInView times the object or sprite matrix.
    const mat3& GetModelToNDC() const { return modelToNDC; }
    const mat3& GetSpriteToNDC() const { return spriteToNDC; }

protected:
    // For a subclass whose first state is not State_Nothing: sets it and calls its Enter,
    // without a log line. Call from the subclass constructor.
    void SetStartState(State* state);
    // Replaces the object's quad (attacks use the red one); mesh is one of the engine's
    // shared quads and outlives the object.
    void SetMesh(const Mesh& mesh);
    // Binds the object's quad and issues its draw; the caller has set up shader and uniforms.
    void DrawMesh() const;
    // The outline of the Collision component, when showShapes.
    void DrawCollisionOutline(const mat3& worldToNDC, bool showShapes) const;

private:
    void RebuildMatrices();
    void KeepAside(Component* component);

    State_Nothing stateNothing;
    State* currentState = &stateNothing;
    mat3 objectMatrix;
    const Mesh* mesh;
    mat3 modelToNDC;
    mat3 spriteMatrix;
    mat3 spriteToNDC;
    bool matrixOutdated = true;
    float rotation;
    vec2 scale;
    vec2 position;
    vec2 velocity{0.0f, 0.0f};
    std::optional<Rect> confinement;
    bool destroy = false;
    ComponentManager components;
    // The earliest of each, as GetComponent would find them; set as they are added.
    Sprite* sprite = nullptr;
    Collision* collision = nullptr;
    RectCollision* rectCollision = nullptr;
    bool hasSpriteManager = false;
};

} // namespace Orvane
