#include "tests/objects/ObjectsTestSupport.h"

#include "objects/GameObjectManager.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    manager.Update(0.01f);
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

    manager.Update(0.01f);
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

    manager.Update(0.01f);
    EXPECT_EQ(journal, (Journal{"update first", "update enemy", "update second", "resolve first enemy"}));
    EXPECT_TRUE(Holds(manager, enemy)) << "kept, and drawn, until the next frame";

    journal.clear();
    manager.Update(0.01f);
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
        manager.Update(0.01f);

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
} // namespace
