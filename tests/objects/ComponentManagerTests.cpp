/*
 * Checks two promises of the component list: a lookup by class returns the earliest added match,
 * derived classes included, and updates run in the order of adding. Components go in either as raw
 * pointers from new or as shared pointers, and the tests compare addresses, call order and use
 * counts to see what the list did with them.
 */
#include "objects/ComponentManager.h"

#include <gtest/gtest.h>

namespace
{
using Orvane::Component;
using Orvane::ComponentManager;

struct Shape : Component
{
};
struct Box : Shape
{
};
struct Tag : Component
{
};

struct Counter : Component
{
    explicit Counter(std::vector<int>* calls_, int id_) : calls(calls_), id(id_) {}
    void Update(float) override { calls->push_back(id); }
    std::vector<int>* calls;
    int id;
};

TEST(ComponentManager, LookupFindsEarliestOfClassAndDerivedThroughBase)
{
    ComponentManager list;
    EXPECT_EQ(list.GetComponent<Component>(), nullptr);

    auto* tag = new Tag();
    auto* firstBox = new Box();
    auto* secondBox = new Box();
    list.AddComponent(tag);
    list.AddComponent(firstBox);
    list.AddComponent(secondBox);

    EXPECT_EQ(list.GetComponent<Box>(), firstBox);
    // No plain Shape was added, so this match comes from Box deriving from it.
    EXPECT_EQ(list.GetComponent<Shape>(), firstBox);
    EXPECT_EQ(list.GetComponent<Tag>(), tag);
    EXPECT_EQ(list.GetComponent<Counter>(), nullptr);
}

TEST(ComponentManager, UpdatesFrontToBackAndSharesOwnershipOfSharedComponents)
{
    std::vector<int> calls;
    auto shared = std::make_shared<Counter>(&calls, 2);
    {
        ComponentManager list;
        list.AddComponent(new Counter(&calls, 1));
        list.AddComponent(shared);
        list.UpdateAll(0.1f);
        EXPECT_EQ(calls, (std::vector<int>{1, 2}));
        // One count is the local pointer's, the other the list's.
        EXPECT_EQ(shared.use_count(), 2);
    }
    // The list let go of its share; the component outlives it with its other owner.
    EXPECT_EQ(shared.use_count(), 1);
}
} // namespace
