#include "objects/GameObject.h"

#include "engine/Engine.h"
#include "objects/CameraView.h"
#include "objects/Collision.h"
#include "objects/ShowCollision.h"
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
        const vec2 held(std::clamp(position.x, confinement->Left(), confinement->Right()),
                        std::clamp(position.y, confinement->Bottom(), confinement->Top()));
        if (held != position)
        {
            position = held;
            matrixOutdated = true;
        }
    }
    components.UpdateAll(dt);
    if (matrixOutdated)
        RebuildMatrices();
    // Every update, not only after a rebuild: the camera may have moved. It is updated after
    // the objects, so this is last frame's camera.
    const mat3 worldToNDC = WorldToNDC();
    modelToNDC = worldToNDC * objectMatrix;
    spriteToNDC = worldToNDC * spriteMatrix;
    currentState->CheckExit(this);
}

void GameObject::RebuildMatrices()
{
    objectMatrix = Translate(position) * Rotate(rotation) * Scale(scale);
    if (Sprite* sprite = GetComponent<Sprite>())
    {
        // The sprite is drawn at its own size; the object's scale sizes only its body.
        spriteMatrix =
            Translate(position) * Rotate(rotation) * Scale(static_cast<vec2>(sprite->GetDrawFrameSize()));
    }
    else if (GetComponent<SpriteManagerInterface>() == nullptr || Type() == GameObjectTypes::Tovrin)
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

void GameObject::Draw()
{
    if (Sprite* sprite = GetComponent<Sprite>())
    {
        sprite->Draw(spriteToNDC, vec3(1.0f, 1.0f, 1.0f));
        DrawMesh();
    }
    // "Basic Model to NDC Shader"; none before the shaders are loaded.
    else if (GLShader* shader = Engine::GetShaderManager().Find(1))
    {
        static UniformLocations<1> uniforms({"uModelToNDC"});
        shader->Use();
        glUniformMatrix3fv(uniforms.In(*shader)[0], 1, GL_FALSE, modelToNDC.data());
        DrawMesh();
    }
    DrawCollisionOutline();
}

void GameObject::DrawMesh() const
{
    mesh->Draw();
}

void GameObject::SetMesh(const Mesh& newMesh)
{
    mesh = &newMesh;
}

void GameObject::DrawCollisionOutline() const
{
    const ShowCollision* show = GetGSComponent<ShowCollision>();
    if (show == nullptr || !show->IsEnabled())
        return;
    // The camera's matrix is built only here: outlines are off in a normal match.
    if (const Collision* collision = GetComponent<Collision>())
        collision->Draw(WorldToNDC());
}

bool GameObject::CanCollideWith(GameObjectTypes)
{
    return false;
}

void GameObject::ResolveCollision(GameObject*, float)
{
    Engine::GetLogger().LogError("Base class ResolveCollision Called");
}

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
    const Collision* collision = GetComponent<Collision>();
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
