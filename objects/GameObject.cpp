/*
 * Carries a game object through its frame: the current state acts, velocity moves the position,
 * components update, and matrices are rebuilt if anything marked them outdated. PlaceInView then
 * combines those matrices with the camera's, and Draw uses the result, so the calls belong in that
 * order. Setters only mark the matrices, which therefore lag behind until the next Update.
 * Components are owned by the list, while plain pointers to the first sprite and collision shapes
 * spare repeated searches.
 */
#include "objects/GameObject.h"

#include "engine/Engine.h"
#include "objects/Collision.h"
#include "objects/RectCollision.h"
#include "objects/SpriteManagerInterface.h"
#include "rendering/Mesh.h"
#include "sprites/Sprite.h"

#include <algorithm>

namespace Orvane
{

GameObject::GameObject(vec2 position_, float rotation_, vec2 scale_)
    : mesh(&Engine::GetUnitQuads().Textured()), rotation(rotation_), scale(scale_), position(position_)
{
}

GameObject::~GameObject() = default;

void GameObject::Update(float dt)
{
    // Runs before the move, so a velocity the state sets here already counts in this step.
    currentState->Update(this, dt);
    if (velocity.x != 0.0f || velocity.y != 0.0f)
    {
        position += velocity * dt;
        matrixOutdated = true;
    }
    // However long the step, it ends inside the area: a clamp, not a push back along the
    // way the object came.
    if (confinement)
    {
        // Clamps the position itself, not the body's edges: with Right at 100, a step to 130 ends
        // at 100. Velocity is left as it was.
        const vec2 held(std::clamp(position.x, confinement->Left(), confinement->Right()),
                        std::clamp(position.y, confinement->Bottom(), confinement->Top()));
        if (held != position)
        {
            position = held;
            matrixOutdated = true;
        }
    }
    // Components see the position after the move, and a change they make through the setters still
    // reaches the rebuild below.
    components.UpdateAll(dt);
    if (matrixOutdated)
        RebuildMatrices();
    // Comes last, so a state entered here gets its first Update in the next frame, though its
    // Enter runs at once.
    currentState->CheckExit(this);
}

void GameObject::PlaceInView(const mat3& worldToNDC)
{
    modelToNDC = worldToNDC * objectMatrix;
    spriteToNDC = worldToNDC * spriteMatrix;
}

void GameObject::AddComponent(Component* component)
{
    components.AddComponent(component);
    KeepAside(component);
}

void GameObject::AddComponent(std::shared_ptr<Component> component)
{
    // The raw pointer must be taken before the move, which leaves the parameter empty.
    Component* added = component.get();
    components.AddComponent(std::move(component));
    KeepAside(added);
}

// The kept pointers own nothing; they stay valid because the list holds the components.
void GameObject::KeepAside(Component* component)
{
    // There is no removing a single component, so the first one of a kind stays the first.
    if (sprite == nullptr)
        sprite = dynamic_cast<Sprite*>(component);
    if (collision == nullptr)
        collision = dynamic_cast<Collision*>(component);
    if (rectCollision == nullptr)
        rectCollision = dynamic_cast<RectCollision*>(component);
    if (!hasSpriteManager)
        hasSpriteManager = dynamic_cast<SpriteManagerInterface*>(component) != nullptr;
}

void GameObject::RebuildMatrices()
{
    // Read right to left: scale, then turn, then move. In another order the offset would itself be
    // turned or scaled.
    const mat3 placeAndTurn = Translate(position) * Rotate(rotation);
    objectMatrix = placeAndTurn * Scale(scale);
    if (sprite != nullptr)
    {
        // The sprite is drawn at its own size; the object's scale sizes only its body.
        spriteMatrix = placeAndTurn * Scale(static_cast<vec2>(sprite->GetDrawFrameSize()));
    }
    else if (!hasSpriteManager || Type() == GameObjectTypes::Tovrin)
    {
        // The Tovrin's scale already is its sprite's size, so both matrices agree.
        spriteMatrix = objectMatrix;
    }
    else
    {
        Engine::GetLogger().LogError("Object SpriteManager Error : No corresponding object type matching");
    }
    matrixOutdated = false;
}

void GameObject::Draw(const mat3& worldToNDC, bool showShapes)
{
    if (sprite != nullptr)
    {
        sprite->Draw(spriteToNDC, vec3(1.0f, 1.0f, 1.0f));
    }
    // "Basic Model to NDC Shader"; none before the shaders are loaded.
    else if (GLShader* shader = Engine::GetShaderManager().Find(1))
    {
        static UniformLocations<1> uniforms({"uModelToNDC"});
        // Drawn through GL itself: the batched quads before it go first.
        Engine::GetSpriteBatch().Flush();
        // The shader must be current before the uniform is set, since glUniform calls write to the
        // program in use.
        shader->Use();
        glUniformMatrix3fv(uniforms.In(*shader)[0], 1, GL_FALSE, modelToNDC.data());
        DrawMesh();
    }
    DrawCollisionOutline(worldToNDC, showShapes);
}

void GameObject::DrawMesh() const
{
    mesh->Draw();
}

void GameObject::SetMesh(const Mesh& newMesh)
{
    // Only the address is kept, so the mesh must outlive its use here.
    mesh = &newMesh;
}

void GameObject::DrawCollisionOutline(const mat3& worldToNDC, bool showShapes) const
{
    if (showShapes && collision != nullptr)
        collision->Draw(worldToNDC);
}

bool GameObject::CanCollideWith(GameObjectTypes)
{
    return false;
}

void GameObject::ResolveCollision(GameObject*, float)
{
    // Reached when a class accepts a collision through CanCollideWith but does not override this
    // reaction.
    Engine::GetLogger().LogError("Base class ResolveCollision Called");
}

// Needs a current state, whose name is logged; the first one is set through SetStartState. The old
// state gets no call on leaving, so any clean-up belongs in its CheckExit or the new state's
// Enter.
void GameObject::ChangeState(State* newState)
{
    Engine::GetLogger().LogEvent(TypeName() + " State Changed " + currentState->GetName() + " to " +
                                 newState->GetName());
    currentState = newState;
    currentState->Enter(this);
}

void GameObject::SetStartState(State* state)
{
    currentState = state;
    currentState->Enter(this);
}

bool GameObject::IsCollidingWith(GameObject* other) const
{
    // An object without a shape touches nothing, and the check on other spares the shape's test
    // from meeting one.
    if (collision == nullptr || other->GetComponent<Collision>() == nullptr)
        return false;
    return collision->IsCollidingWith(other);
}

void GameObject::SetPosition(const vec2& newPosition)
{
    position = newPosition;
    matrixOutdated = true;
}

void GameObject::SetScale(const vec2& newScale)
{
    scale = newScale;
    matrixOutdated = true;
}

void GameObject::SetRotation(float newRotation)
{
    rotation = newRotation;
    matrixOutdated = true;
}

} // namespace Orvane
