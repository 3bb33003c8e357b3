#include "tests/objects/ObjectsTestSupport.h"

#include "objects/GameObjectManager.h"

#include "objects/RectCollision.h"
#include "sprites/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>

namespace
{
using Orvane::GameObjectManager;
using Orvane::GameObjectTypes;
using Journal = std::vector<std::string>;
using VelmTest::Probe;

bool Holds(const GameObjectManager& manager, const Orvane::GameObject* object)
{
    const auto& objects = manager.GetObjects();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

TEST(GameObjectManager, ObjectAddedDuringUpdateIsUpdatedInTheSamePass)
{
    VelmTest::FreshScene();
    Journal journal;
    GameObjectManager manager;
    auto* parent = new Probe("parent", GameObjectTypes::Tovrin, &journal);
    parent->onUpdate = [&](Probe& self)
    {
        self.onUpdate = nullptr;
        manager.Add(new Probe("child", GameObjectTypes::Attack, &journal));
    };
    manager.Add(parent);
    manager.UpdateAll(0.01f, Orvane::Identity());
    EXPECT_EQ(journal, (Journal{"update parent", "update child"}));
}

TEST(GameObjectManager, SelfDestroyedObjectIsDeletedBeforeTheCollisionPass)
{
    VelmTest::FreshScene();
    Journal journal;
    GameObjectManager manager;
    auto* tovrin = new Probe("tovrin", GameObjectTypes::Tovrin, &journal);
    tovrin->WithUnitRect().accepts = {GameObjectTypes::Enemy};
    auto* doomed = new Probe("doomed", GameObjectTypes::Enemy, &journal);
    doomed->WithUnitRect().destroyItselfInUpdate = true;
    manager.Add(doomed);
    manager.Add(tovrin);

    manager.UpdateAll(0.01f, Orvane::Identity());
    EXPECT_EQ(journal, (Journal{"update doomed", "update tovrin", "delete doomed"}));
    EXPECT_EQ(manager.GetObjects().size(), 1u);
}

TEST(GameObjectManager, ObjectDestroyedByAResolutionLeavesLaterPairsAndDiesNextFrame)
{
    VelmTest::FreshScene();
    Journal journal;
    GameObjectManager manager;
    // Both hunters accept enemies; the first one's resolution destroys the enemy, so the
    // enemy (as A or as B) is in no later pair of the pass.
    auto* first = new Probe("first", GameObjectTypes::Tovrin, &journal);
    first->WithUnitRect().accepts = {GameObjectTypes::Enemy};
    first->destroyOtherOnResolve = true;
    auto* enemy = new Probe("enemy", GameObjectTypes::Enemy, &journal);
    enemy->WithUnitRect().accepts = {GameObjectTypes::Tovrin};
    auto* second = new Probe("second", GameObjectTypes::Tovrin, &journal);
    second->WithUnitRect().accepts = {GameObjectTypes::Enemy};
    manager.Add(first);
    manager.Add(enemy);
    manager.Add(second);

    manager.UpdateAll(0.01f, Orvane::Identity());
    EXPECT_EQ(journal, (Journal{"update first", "update enemy", "update second", "resolve first enemy"}));
    EXPECT_TRUE(Holds(manager, enemy)) << "kept, and drawn, until the next frame";

    journal.clear();
    manager.UpdateAll(0.01f, Orvane::Identity());
    EXPECT_EQ(journal, (Journal{"update first", "update enemy", "update second", "delete enemy"}));
    EXPECT_FALSE(Holds(manager, enemy));
}

struct PairCase
{
    const char* name;
    bool aAcceptsB;
    bool bAcceptsA;
    bool bHasRect;
    float bX; // a sits at the origin; both are unit squares
    Journal resolutions;
};

TEST(GameObjectManager, EachSideOfAnOverlappingPairReactsOnlyToKindsItAccepts)
{
    VelmTest::FreshScene();
    const PairCase cases[] = {
        {"only the first reacts", true, false, true, 0.5f, {"resolve a b"}},
        {"only the second reacts", false, true, true, 0.5f, {"resolve b a"}},
        {"both react, each in its own pair", true, true, true, 0.5f, {"resolve a b", "resolve b a"}},
        {"neither accepts", false, false, true, 0.5f, {}},
        {"touching edges only", true, true, true, 1.0f, {}},
        {"partner without a collision", true, true, false, 0.0f, {}},
    };
    for (const PairCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Journal journal;
        GameObjectManager manager;
        auto* a = new Probe("a", GameObjectTypes::Tovrin, &journal);
        a->WithUnitRect();
        auto* b = new Probe("b", GameObjectTypes::Enemy, &journal, {c.bX, 0.0f});
        if (c.bHasRect)
            b->WithUnitRect();
        if (c.aAcceptsB)
            a->accepts = {GameObjectTypes::Enemy};
        if (c.bAcceptsA)
            b->accepts = {GameObjectTypes::Tovrin};
        manager.Add(a);
        manager.Add(b);
        manager.UpdateAll(0.01f, Orvane::Identity());

        Journal resolutions;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(resolutions),
                     [](const std::string& line) { return line.rfind("resolve", 0) == 0; });
        EXPECT_EQ(resolutions, c.resolutions);
    }
}

TEST(GameObjectManager, DeletingTheManagerDeletesEveryObjectOnce)
{
    VelmTest::FreshScene();
    Journal journal;
    {
        GameObjectManager manager;
        manager.Add(new Probe("a", GameObjectTypes::Tovrin, &journal));
        auto* flagged = new Probe("b", GameObjectTypes::Enemy, &journal);
        manager.Add(flagged);
        manager.Add(new Probe("c", GameObjectTypes::Velm, &journal));
        flagged->Destroy(); // flagged, but no removal pass has run yet
    }
    EXPECT_EQ(journal, (Journal{"delete a", "delete b", "delete c"}));
}

// The plain reading of a frame, to hold the manager to: every object's update, the removal
// of destroyed objects, then every ordered pair of the objects present when the pass began,
// each asked whether both have a shape and whether they overlap as they stand at that
// moment. Which kinds an object reacts to is asked once, when the pass begins.
void ReferenceFrame(std::vector<Orvane::GameObject*>& objects, float dt)
{
    for (std::size_t i = 0; i < objects.size(); ++i)
        objects[i]->Update(dt);
    std::vector<Orvane::GameObject*> kept;
    for (Orvane::GameObject* object : objects)
        if (object->IsDestroyed())
            delete object;
        else
            kept.push_back(object);
    objects = kept;
    const std::vector<Orvane::GameObject*> present = objects;
    std::map<Orvane::GameObject*, std::set<GameObjectTypes>> reactsTo;
    for (Orvane::GameObject* a : present)
        for (int kind = 0; kind <= 5; ++kind)
            if (a->CanCollideWith(static_cast<GameObjectTypes>(kind)))
                reactsTo[a].insert(static_cast<GameObjectTypes>(kind));
    for (Orvane::GameObject* a : present)
        for (Orvane::GameObject* b : present)
        {
            if (a == b || a->IsDestroyed() || b->IsDestroyed() || reactsTo[a].count(b->Type()) == 0)
                continue;
            if (a->GetComponent<Orvane::Collision>() == nullptr ||
                b->GetComponent<Orvane::Collision>() == nullptr)
                continue;
            if (a->IsCollidingWith(b))
                a->ResolveCollision(b, dt);
        }
}

// A crowded scene drawn from seed: probes of every kind, many overlapping, some without a
// shape; their resolutions destroy the other side, move it (into or out of overlaps with
// objects met later in the same pass), move themselves, add a newcomer, give a shape to a
// probe without one or a larger one to the other side, or make the other side react to one
// more kind from the next pass on. Built twice
// from one seed, it plays out the same way in both runs exactly when the resolutions come
// in the same order.
struct RandomScene
{
    RandomScene(unsigned seed, Journal* journal_, std::function<void(Orvane::GameObject*)> add_)
        : random(seed), journal(journal_), add(std::move(add_))
    {
        const int count = std::uniform_int_distribution<int>(20, 60)(random);
        for (int i = 0; i < count; ++i)
            add(MakeProbe("p" + std::to_string(i)));
    }

    Probe* MakeProbe(const std::string& label)
    {
        const auto kind = static_cast<GameObjectTypes>(Draw(0, 5));
        auto* probe = new Probe(label, kind, journal, Place(), {Size(), Size()});
        if (Draw(0, 9) != 0)
            probe->WithUnitRect();
        else
            shapeless.push_back(probe);
        for (int other = 0; other <= 5; ++other)
            if (Draw(0, 2) == 0)
                probe->accepts.insert(static_cast<GameObjectTypes>(other));
        switch (Draw(0, 6))
        {
        case 0:
            probe->destroyOtherOnResolve = true;
            break;
        case 1:
            probe->onResolve = [this](Probe&, Orvane::GameObject& other) { MoveNow(other); };
            break;
        case 2:
            probe->onResolve = [this](Probe& self, Orvane::GameObject&) { MoveNow(self); };
            break;
        case 3:
            probe->onResolve = [this](Probe& self, Orvane::GameObject&)
            {
                if (made < 10)
                    add(MakeProbe(self.label + "+" + std::to_string(made++)));
            };
            break;
        case 4:
            probe->onResolve = [this](Probe&, Orvane::GameObject& other) { Reshape(other); };
            break;
        case 5:
            probe->onResolve = [this](Probe&, Orvane::GameObject& other)
            { static_cast<Probe&>(other).accepts.insert(static_cast<GameObjectTypes>(Draw(0, 5))); };
            break;
        default:
            break;
        }
        return probe;
    }

    // A move the pass sees at once: the object's matrix is rebuilt on the spot.
    void MoveNow(Orvane::GameObject& object)
    {
        object.SetPosition(Place());
        object.Update(0.0f);
    }

    // A shape the pass sees at once: a first one for a probe made without (never destroyed,
    // since a resolution only meets probes with a shape), else twice the size for other.
    void Reshape(Orvane::GameObject& other)
    {
        if (!shapeless.empty())
        {
            shapeless.back()->WithUnitRect();
            shapeless.pop_back();
            return;
        }
        other.SetScale(other.GetScale() * 2.0f);
        other.Update(0.0f);
    }

    int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    Orvane::vec2 Place()
    {
        return {static_cast<float>(Draw(0, 40)) * 0.25f, static_cast<float>(Draw(0, 40)) * 0.25f};
    }
    float Size() { return static_cast<float>(Draw(1, 12)) * 0.5f; }

    std::mt19937 random;
    Journal* journal;
    std::function<void(Orvane::GameObject*)> add;
    int made = 0;
    std::vector<Probe*> shapeless;
};

TEST(GameObjectManager, ResolvesInTheOrderOfEveryOrderedPairOnRandomScenes)
{
    VelmTest::FreshScene();
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Journal expected;
        {
            std::vector<Orvane::GameObject*> objects;
            RandomScene scene(seed, &expected, [&objects](Orvane::GameObject* o) { objects.push_back(o); });
            for (int frame = 0; frame < 3; ++frame)
                ReferenceFrame(objects, 0.01f);
            for (Orvane::GameObject* object : objects)
                delete object;
        }
        Journal journal;
        {
            GameObjectManager manager;
            RandomScene scene(seed, &journal, [&manager](Orvane::GameObject* o) { manager.Add(o); });
            for (int frame = 0; frame < 3; ++frame)
                manager.UpdateAll(0.01f, Orvane::Identity());
        }
        ASSERT_GT(std::count_if(expected.begin(), expected.end(),
                                [](const std::string& line) { return line.rfind("resolve", 0) == 0; }),
                  5)
            << "a scene with hardly any contact shows nothing";
        EXPECT_EQ(journal, expected);
    }
}

TEST(GameObjectManager, ComponentsAddedAfterTheObjectWasFirstSeenCount)
{
    VelmTest::FreshScene();
    Journal journal;
    GameObjectManager manager;
    auto* hunter = new Probe("hunter", GameObjectTypes::Tovrin, &journal);
    hunter->WithUnitRect().accepts = {GameObjectTypes::Enemy};
    auto* late = new Probe("late", GameObjectTypes::Enemy, &journal);
    manager.Add(hunter);
    manager.Add(late);
    manager.UpdateAll(0.01f, Orvane::Identity());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "resolve hunter late"), 0) << "no shape yet";

    // A shape given after a pass has seen the object without one, then a second shape,
    // which the first keeps covering.
    late->WithUnitRect();
    auto* second = new Orvane::RectCollision(Orvane::Rect{{5.0f, 5.0f}, {6.0f, 6.0f}}, late);
    late->AddComponent(second);
    EXPECT_NE(late->GetComponent<Orvane::RectCollision>(), second);
    journal.clear();
    manager.UpdateAll(0.01f, Orvane::Identity());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "resolve hunter late"), 1);

    // A sprite given after the matrices were built sizes the sprite's quad from the next
    // rebuild on; until then it draws as the object.
    EXPECT_EQ(late->GetSpriteMatrix(), late->GetObjectMatrix());
    auto* sprite = new Orvane::Sprite();
    late->AddComponent(sprite);
    EXPECT_EQ(late->GetComponent<Orvane::Sprite>(), sprite);
    late->AddComponent(std::make_shared<Orvane::Sprite>());
    EXPECT_EQ(late->GetComponent<Orvane::Sprite>(), sprite) << "the first sprite stays the one drawn";
    late->SetPosition({1.0f, 0.0f});
    manager.UpdateAll(0.01f, Orvane::Identity());
    EXPECT_EQ(late->GetSpriteMatrix(), Orvane::Translate(1.0f, 0.0f) * Orvane::Scale(0.0f, 0.0f))
        << "sized by the never-loaded sprite's draw frame size, (0, 0)";
}
} // namespace
