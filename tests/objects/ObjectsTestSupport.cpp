/*
 * Gives the object tests a running scene and a game object that records what is done to it. The
 * scene is created once, driven through the state manager until it runs, then emptied and reused
 * by later calls. Probe writes a journal line before it acts, so a callback's own entries follow
 * the line of the call that triggered them.
 */
#include "tests/objects/ObjectsTestSupport.h"

#include "engine/Engine.h"
#include "objects/RectCollision.h"
#include "tests/support/TestSupport.h"

namespace VelmTest
{

namespace
{
class Scene : public Orvane::GameState
{
public:
    void Load() override {}
    void Update(float) override {}
    void Unload() override { ClearGSComponents(); }
    void Draw() override {}
    void DrawImGui() override {}
    std::string GetName() override { return "Objects Test Scene"; }
};
} // namespace

Orvane::GameState& FreshScene()
{
    static Scene* scene = nullptr;
    EnsureShaders();
    if (scene == nullptr)
    {
        // Lives until process exit, like the game's own states.
        scene = new Scene();
        Orvane::GameStateManager& states = Orvane::Engine::GetGameStateManager();
        states.AddGameState(*scene);
        // Adding the state does not make it current at once; the manager gets there through its
        // own updates.
        while (states.GetStatus() != Orvane::GameStateManager::Status::Running)
            states.Update(0.0f);
    }
    scene->ClearGSComponents();
    return *scene;
}

Probe::Probe(std::string label_, Orvane::GameObjectTypes kind_, std::vector<std::string>* journal_,
             Orvane::vec2 position, Orvane::vec2 scale)
    : GameObject(position, 0.0f, scale), label(std::move(label_)), kind(kind_), journal(journal_)
{
}

Probe::~Probe()
{
    if (journal != nullptr)
        journal->push_back("delete " + label);
}

void Probe::Update(float dt)
{
    if (journal != nullptr)
        journal->push_back("update " + label);
    if (onUpdate)
        onUpdate(*this);
    if (destroyItselfInUpdate)
        Destroy();
    // Still runs after Destroy, which only flags the object here.
    GameObject::Update(dt);
}

void Probe::ResolveCollision(GameObject* other, float)
{
    // The cast is unchecked: with a journal set, the other object must be a Probe too.
    if (journal != nullptr)
        journal->push_back("resolve " + label + " " + static_cast<Probe*>(other)->label);
    if (destroyOtherOnResolve)
        other->Destroy();
    if (onResolve)
        onResolve(*this, *other);
}

Probe& Probe::WithUnitRect()
{
    AddComponent(new Orvane::RectCollision(Orvane::Rect{{-0.5f, -0.5f}, {0.5f, 0.5f}}, this));
    return *this;
}

} // namespace VelmTest
