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
    for (GameObject* a : objects)
    {
        for (GameObject* b : objects)
        {
            // The flags are read for every pair: a resolution earlier in this pass may have
            // destroyed either side.
            if (a == b || a->IsDestroyed() || b->IsDestroyed())
                continue;
            // The cheap virtual kind filter comes before any component lookup.
            if (!a->CanCollideWith(b->Type()))
                continue;
            Collision* collision = a->GetComponent<Collision>();
            if (collision == nullptr || b->GetComponent<Collision>() == nullptr)
                continue;
            if (collision->IsCollidingWith(b))
                a->ResolveCollision(b, dt);
        }
    }
}

void GameObjectManager::DrawAll()
{
    for (GameObject* object : objects)
        object->Draw();
}

} // namespace Orvane
