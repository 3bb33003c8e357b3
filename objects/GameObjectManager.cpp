#include "objects/GameObjectManager.h"

namespace Orvane
{

GameObjectManager::~GameObjectManager()
{
    for (GameObject* object : objects)
        delete object;
}

void GameObjectManager::Add(GameObject* object)
{
    objects.push_back(object);
}

void GameObjectManager::UpdateAll(float dt, const mat3& worldToNDC)
{
    // An Update may Add: the list's iterators survive appends and end() is re-read, so the
    // newcomer is reached in this same pass.
    for (auto it = objects.begin(); it != objects.end(); ++it)
    {
        (*it)->Update(dt);
        (*it)->PlaceInView(worldToNDC);
    }

    // Unlinked and deleted one at a time in list order, so a destructor still finds the
    // objects after it in the list; by their place, not by a search of the whole list.
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if ((*it)->IsDestroyed())
            destroyList.push_back(it);
    for (const auto it : destroyList)
    {
        GameObject* object = *it;
        objects.erase(it);
        delete object;
    }
    destroyList.clear();

    CollisionPass(dt);
}

const std::vector<std::uint32_t>& GameObjectManager::ObjectsOfKinds(unsigned mask)
{
    std::vector<std::uint32_t>& list = ofKinds[mask];
    if (ofKindsMade[mask])
        return list;
    // One walk over the pass's objects per mask that some object reacts with: a handful in
    // this game, so the pass stays linear.
    list.clear();
    for (std::uint32_t i = 0; i < present.size(); ++i)
        if (kindOf[i] < kindCount && (mask & (1u << kindOf[i])) != 0)
            list.push_back(i);
    ofKindsMade[mask] = true;
    return list;
}

void GameObjectManager::CollisionPass(float dt)
{
    // With the kinds of this game only the Tovrin walks a long list (the slimes and Velms),
    // so the pass grows linearly with the objects.
    present.assign(objects.begin(), objects.end());
    kindOf.resize(present.size());
    reactsTo.assign(present.size(), 0u);
    ofKindsMade.fill(false);
    for (std::uint32_t i = 0; i < present.size(); ++i)
    {
        GameObject* object = present[i];
        kindOf[i] = static_cast<unsigned>(object->Type());
        for (unsigned kind = 0; kind < kindCount; ++kind)
            if (object->CanCollideWith(static_cast<GameObjectTypes>(kind)))
                reactsTo[i] |= 1u << kind;
    }

    for (std::uint32_t ai = 0; ai < present.size(); ++ai)
    {
        if (reactsTo[ai] == 0)
            continue;
        GameObject* a = present[ai];
        for (const std::uint32_t bi : ObjectsOfKinds(reactsTo[ai]))
        {
            GameObject* b = present[bi];
            // Asked afresh for every pair: an earlier resolution may have destroyed or
            // moved either side, or given it a shape.
            if (a == b || a->IsDestroyed() || b->IsDestroyed())
                continue;
            if (a->IsCollidingWith(b))
                a->ResolveCollision(b, dt);
        }
    }
}

void GameObjectManager::DrawAll(const mat3& worldToNDC, bool showShapes)
{
    for (GameObject* object : objects)
        object->Draw(worldToNDC, showShapes);
}

} // namespace Orvane
