#include "objects/GameObjectManager.h"

#include "engine/Engine.h"
#include "objects/CameraView.h"
#include "objects/Collision.h"
#include "objects/RectCollision.h"
#include "objects/ShowCollision.h"

#include <algorithm>
#include <iterator>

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

void GameObjectManager::Refresh(CollisionEntry& entry)
{
    const std::uint64_t now = GameObject::ChangeCount();
    if (entry.seen == now)
        return;
    entry.seen = now;
    entry.destroyed = entry.object->IsDestroyed();
    if (entry.rect != nullptr && entry.matrixVersion != entry.object->GetMatrixVersion())
        PlaceBox(entry);
}

void GameObjectManager::RefreshBounds(Candidates& list)
{
    if (list.seen == GameObject::ChangeCount())
        return;
    list.any = false;
    for (const std::uint32_t i : list.Entries())
    {
        CollisionEntry& entry = collisionEntries[i];
        Refresh(entry);
        if (entry.destroyed || entry.rect == nullptr)
            continue;
        if (!list.any)
        {
            list.left = entry.left;
            list.right = entry.right;
            list.bottom = entry.bottom;
            list.top = entry.top;
            list.any = true;
            continue;
        }
        // A NaN side is passed over: a box with one overlaps nothing.
        list.left = std::min(list.left, entry.left);
        list.right = std::max(list.right, entry.right);
        list.bottom = std::min(list.bottom, entry.bottom);
        list.top = std::max(list.top, entry.top);
    }
    list.seen = GameObject::ChangeCount();
}

GameObjectManager::Candidates& GameObjectManager::CandidatesFor(unsigned mask, bool byBoxes)
{
    const unsigned key = mask * 2 + (byBoxes ? 1 : 0);
    if (const unsigned made = candidatesOfMask[key]; made != 0)
        return candidates[made - 1];
    if (candidatesInUse == candidates.size())
        candidates.emplace_back();
    Candidates& made = candidates[candidatesInUse++];
    candidatesOfMask[key] = static_cast<std::uint16_t>(candidatesInUse);
    made.key = key;
    made.uses = 0;
    made.seen = GameObject::ChangeCount() - 1; // no box yet
    made.merged.clear();
    made.kind = nullptr;
    // One kind's list serves as it is; several are merged by their place in the list.
    bool first = true;
    for (unsigned kind = 0; kind < kindCount; ++kind)
    {
        const std::vector<std::uint32_t>& ofKind = entriesOfKind[kind * 2 + (byBoxes ? 1 : 0)];
        if ((mask & (1u << kind)) == 0 || ofKind.empty())
            continue;
        if (first)
        {
            made.kind = &ofKind;
            first = false;
            continue;
        }
        const std::vector<std::uint32_t>& sofar = made.Entries();
        mergeScratch.clear();
        std::merge(sofar.begin(), sofar.end(), ofKind.begin(), ofKind.end(),
                   std::back_inserter(mergeScratch));
        made.merged.swap(mergeScratch);
        made.kind = nullptr;
    }
    return made;
}

void GameObjectManager::CollisionPass(float dt)
{
    // Asked once per object, not once per pair: an object's kind, the kinds it reacts to
    // and its collision component stay as they are for the whole pass. Each object then
    // walks only the objects of the kinds it reacts to, in list order, which keeps the
    // order of the resolutions that of every ordered pair in turn. With the kinds of this
    // game only the Tovrin walks a long list, so the pass grows linearly with the objects;
    // a spatial grid would cost its upkeep every frame and gain nothing.
    collisionEntries.clear();
    for (std::size_t i = 0; i < candidatesInUse; ++i)
        candidatesOfMask[candidates[i].key] = 0;
    candidatesInUse = 0;
    for (std::vector<std::uint32_t>& ofKind : entriesOfKind)
        ofKind.clear();
    unsigned present = 0;
    const std::uint64_t now = GameObject::ChangeCount();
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
                             object->IsDestroyed(),
                             now};
        const auto index = static_cast<std::uint32_t>(collisionEntries.size());
        if (entry.kind >= kindCount)
        {
            entry.kind = kindCount; // reacted to by nobody: no mask has that bit
        }
        else
        {
            present |= 1u << entry.kind;
            // An object destroyed before the pass stays so: none of its pairs resolve. Nor
            // do those of an object without a box, against one that tests by boxes.
            if (entry.collision != nullptr && !entry.destroyed)
            {
                entriesOfKind[entry.kind * 2].push_back(index);
                if (entry.rect != nullptr)
                    entriesOfKind[entry.kind * 2 + 1].push_back(index);
            }
        }
        if (entry.rect != nullptr)
            PlaceBox(entry);
        collisionEntries.push_back(entry);
    }
    // Only the kinds in the pass need asking about.
    for (CollisionEntry& entry : collisionEntries)
        for (unsigned kinds = present; kinds != 0; kinds &= kinds - 1)
        {
            const auto kind = static_cast<unsigned>(__builtin_ctz(kinds));
            if (entry.object->CanCollideWith(static_cast<GameObjectTypes>(kind)))
                entry.reactsTo |= 1u << kind;
        }

    // A resolution may destroy or move (through an update) either side or any other object:
    // every pair sees the flags and boxes as they are by then.
    for (std::size_t ai = 0; ai < collisionEntries.size(); ++ai)
    {
        CollisionEntry& a = collisionEntries[ai];
        Refresh(a);
        if (a.reactsTo == 0 || a.collision == nullptr || a.destroyed)
            continue;
        const bool byBoxes = a.collision == a.rect;
        Candidates& others = CandidatesFor(a.reactsTo, byBoxes);
        // From the second object that walks the same candidates on, one that lies outside
        // the box round them all overlaps none of them, and nothing runs that could change
        // that.
        if (byBoxes && ++others.uses > 1)
        {
            RefreshBounds(others);
            if (!others.any || !(others.right > a.left && others.left < a.right && others.top > a.bottom &&
                                 others.bottom < a.top))
                continue;
        }
        for (const std::uint32_t bi : others.Entries())
        {
            CollisionEntry& b = collisionEntries[bi];
            if (a.object == b.object)
                continue;
            Refresh(a);
            Refresh(b);
            if (a.destroyed || b.destroyed)
                continue;
            const bool overlap =
                byBoxes ? b.right > a.left && b.left < a.right && b.top > a.bottom && b.bottom < a.top
                        : a.collision->IsCollidingWith(b.object);
            if (overlap)
                a.object->ResolveCollision(b.object, dt);
        }
    }
}

void GameObjectManager::DrawAll()
{
    // The camera has followed the Tovrin since the update: the draws see where it is now.
    frameView.worldToNDC = WorldToNDC();
    const ShowCollision* show = GetGSComponent<ShowCollision>();
    frameView.showShapes = show != nullptr && show->IsEnabled();
    frameView.valid = true;
    for (GameObject* object : objects)
        object->Draw();
    frameView.valid = false;
}

} // namespace Orvane
