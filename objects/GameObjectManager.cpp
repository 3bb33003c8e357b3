#include "objects/GameObjectManager.h"

#include "engine/Engine.h"
#include "objects/CameraView.h"
#include "objects/Collision.h"
#include "objects/RectCollision.h"
#include "objects/ShowCollision.h"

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
    object->ShareFrameView(&frameView);
}

void GameObjectManager::Update(float dt)
{
    // The camera moves after the objects, so one matrix serves the whole pass.
    frameView.worldToNDC = WorldToNDC();
    frameView.worldToNDCIsAffine = IsFiniteAffine(frameView.worldToNDC);
    frameView.valid = true;
    // An Update may Add: the list's iterators survive appends and end() is re-read, so the
    // newcomer is reached in this same pass.
    for (auto it = objects.begin(); it != objects.end(); ++it)
        (*it)->Update(dt);
    frameView.valid = false;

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

void GameObjectManager::PlaceBox(CollisionEntry& entry)
{
    // As RectCollision::WorldBoundary, then sorted, with the same arithmetic, so the
    // comparisons below see the very numbers IsCollidingWith would.
    const Rect world = entry.rect->WorldBoundary();
    entry.matrixVersion = entry.object->GetMatrixVersion();
    entry.left = world.Left();
    entry.right = world.Right();
    entry.bottom = world.Bottom();
    entry.top = world.Top();
}

const std::vector<std::uint32_t>& GameObjectManager::CandidatesFor(unsigned mask)
{
    for (std::size_t i = 0; i < candidatesInUse; ++i)
        if (candidates[i].mask == mask)
            return candidates[i].entries;
    if (candidatesInUse == candidates.size())
        candidates.emplace_back();
    Candidates& made = candidates[candidatesInUse++];
    made.mask = mask;
    made.entries.clear();
    for (std::size_t i = 0; i < collisionEntries.size(); ++i)
    {
        const CollisionEntry& entry = collisionEntries[i];
        if ((mask & (1u << entry.kind)) != 0 && entry.collision != nullptr)
            made.entries.push_back(static_cast<std::uint32_t>(i));
    }
    return made.entries;
}

void GameObjectManager::CollisionPass(float dt)
{
    // Asked once per object, not once per pair: an object's kind, the kinds it reacts to
    // and its collision component stay as they are for the whole pass. Each object then
    // walks only the objects of the kinds it reacts to, in list order, which keeps the
    // order of the resolutions that of every ordered pair in turn. With the kinds of this
    // game only the Tovrin walks a long list, so the pass grows linearly with the objects;
    // a spatial grid would cost its upkeep every frame and gain nothing.
    constexpr unsigned kindCount = static_cast<unsigned>(GameObjectTypes::Attack) + 1;
    collisionEntries.clear();
    candidatesInUse = 0;
    unsigned present = 0;
    for (GameObject* object : objects)
    {
        CollisionEntry entry{object,
                             static_cast<unsigned>(object->Type()),
                             0u,
                             object->GetComponent<Collision>(),
                             object->GetComponent<RectCollision>(),
                             0u,
                             0.0f,
                             0.0f,
                             0.0f,
                             0.0f,
                             object->IsDestroyed()};
        if (entry.kind >= kindCount)
            entry.kind = kindCount; // reacted to by nobody: no mask has that bit
        else
            present |= 1u << entry.kind;
        if (entry.rect != nullptr)
            PlaceBox(entry);
        collisionEntries.push_back(entry);
    }
    // Only the kinds in the pass need asking about.
    for (CollisionEntry& entry : collisionEntries)
        for (unsigned kind = 0; kind < kindCount; ++kind)
            if ((present & (1u << kind)) != 0 &&
                entry.object->CanCollideWith(static_cast<GameObjectTypes>(kind)))
                entry.reactsTo |= 1u << kind;

    // Until the first resolution runs, no object has moved or been destroyed since the
    // entries were made; after it, every pair reads both objects afresh.
    bool settled = true;
    for (std::size_t ai = 0; ai < collisionEntries.size(); ++ai)
    {
        if (collisionEntries[ai].reactsTo == 0 || collisionEntries[ai].collision == nullptr)
            continue;
        const std::vector<std::uint32_t>& others = CandidatesFor(collisionEntries[ai].reactsTo);
        for (const std::uint32_t bi : others)
        {
            CollisionEntry& a = collisionEntries[ai];
            CollisionEntry& b = collisionEntries[bi];
            if (a.object == b.object)
                continue;
            if (settled ? a.destroyed || b.destroyed : a.object->IsDestroyed() || b.object->IsDestroyed())
                continue;
            bool overlap;
            if (a.collision == a.rect)
            {
                if (b.rect == nullptr)
                    continue;
                if (!settled)
                {
                    if (a.matrixVersion != a.object->GetMatrixVersion())
                        PlaceBox(a);
                    if (b.matrixVersion != b.object->GetMatrixVersion())
                        PlaceBox(b);
                }
                overlap = b.right > a.left && b.left < a.right && b.top > a.bottom && b.bottom < a.top;
            }
            else
            {
                overlap = a.collision->IsCollidingWith(b.object);
            }
            if (overlap)
            {
                a.object->ResolveCollision(b.object, dt);
                settled = false;
            }
        }
    }
}

void GameObjectManager::DrawAll()
{
    // The camera has followed the Tovrin since the update: the draws see where it is now.
    frameView.worldToNDC = WorldToNDC();
    frameView.worldToNDCIsAffine = IsFiniteAffine(frameView.worldToNDC);
    const ShowCollision* show = GetGSComponent<ShowCollision>();
    frameView.showShapes = show != nullptr && show->IsEnabled();
    frameView.valid = true;
    for (GameObject* object : objects)
        object->Draw();
    frameView.valid = false;
}

} // namespace Orvane
