#include "objects/GameObjectManager.h"

#include "objects/Collision.h"
#include "objects/GameObject.h"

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

void GameObjectManager::Update(float dt)
{
    // An Update may Add: the list's iterators survive appends and end() is re-read, so the
    // newcomer is reached in this same pass.
    for (auto it = objects.begin(); it != objects.end(); ++it)
        (*it)->Update(dt);

    for (GameObject* object : objects)
        if (object->IsDestroyed())
            destroyList.push_back(object);
    for (GameObject* object : destroyList)
    {
        objects.remove(object);
        delete object;
    }
    destroyList.clear();

    CollisionPass(dt);
}

void GameObjectManager::CollisionPass(float dt)
{
    // Asked once per object, not once per pair: an object's kind, the kinds it reacts to
    // and its collision component stay as they are for the whole pass, and the pair loop
    // is what grows with the square of the object count.
    constexpr int kindCount = static_cast<int>(GameObjectTypes::Attack) + 1;
    collisionEntries.clear();
    for (GameObject* object : objects)
    {
        CollisionEntry entry{object, static_cast<unsigned>(object->Type()), 0u,
                             object->GetComponent<Collision>()};
        for (int kind = 0; kind < kindCount; ++kind)
            if (object->CanCollideWith(static_cast<GameObjectTypes>(kind)))
                entry.reactsTo |= 1u << kind;
        collisionEntries.push_back(entry);
    }

    for (const CollisionEntry& a : collisionEntries)
    {
        if (a.reactsTo == 0 || a.collision == nullptr)
            continue;
        for (const CollisionEntry& b : collisionEntries)
        {
            if ((a.reactsTo & (1u << b.kind)) == 0 || b.collision == nullptr || a.object == b.object)
                continue;
            // The flags are read for every pair: a resolution earlier in this pass may have
            // destroyed either side.
            if (a.object->IsDestroyed() || b.object->IsDestroyed())
                continue;
            if (a.collision->IsCollidingWith(b.object))
                a.object->ResolveCollision(b.object, dt);
        }
    }
}

void GameObjectManager::DrawAll()
{
    for (GameObject* object : objects)
        object->Draw();
}

} // namespace Orvane
