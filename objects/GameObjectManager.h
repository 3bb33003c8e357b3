#pragma once

#include "objects/Component.h"
#include "objects/GameObject.h"

#include <array>
#include <cstdint>
#include <list>
#include <vector>

namespace Orvane
{

class Collision;
class RectCollision;

// Owns every game object of a state (a component of that state) and runs them once a
// frame: update, removal of destroyed objects, collision. Deleting the manager deletes
// every object still in it.
class GameObjectManager : public Component
{
public:
    GameObjectManager() = default;
    ~GameObjectManager() override;
    GameObjectManager(const GameObjectManager&) = delete;
    GameObjectManager& operator=(const GameObjectManager&) = delete;

    // Takes ownership of a freshly created object; add each object once. Allowed at any time,
    // also from inside an object's Update: the newcomer is appended and so is updated later
    // in the same pass.
    void Add(GameObject* object);

    // Updates every object, deletes those whose destroy flag is set, then lets the first
    // object of every overlapping ordered pair react (ResolveCollision). Objects added
    // during the collision pass take part from the next frame on. An object destroyed
    // during the collision pass takes part in no later pair, is drawn this frame and gets
    // one more Update before it is deleted in the next frame.
    void Update(float dt) override;
    // In list order: later objects are drawn over earlier ones.
    void DrawAll();

    // In the order of Add; for inspection (debug panel, tests), not for deleting.
    const std::list<GameObject*>& GetObjects() const { return objects; }

private:
    void CollisionPass(float dt);

    // One object as the collision pass sees it, in list order.
    struct CollisionEntry
    {
        GameObject* object;
        unsigned kind;
        unsigned reactsTo; // bit k set: the object reacts to kind k
        Collision* collision;
        const RectCollision* rect;      // the object's first RectCollision, which others test against
        unsigned matrixVersion;         // the object's matrix when box was worked out
        float left, right, bottom, top; // rect in world units
        bool destroyed;
        std::uint64_t seen; // GameObject::ChangeCount() when destroyed and the box were read
    };
    // The entries of the kinds in one reaction mask, in list order, and the box round all
    // of them that are not destroyed: an object outside it overlaps none.
    struct Candidates
    {
        unsigned key;                           // mask * 2 + by boxes
        const std::vector<std::uint32_t>* kind; // the one kind's list, or null: merged
        std::vector<std::uint32_t> merged;      // the lists of several kinds in list order
        unsigned uses;                          // objects that walked it in this pass
        bool any;                               // an entry not destroyed, so the box holds one
        float left, right, bottom, top;         // the box round them
        std::uint64_t seen;                     // GameObject::ChangeCount() when the box was made

        const std::vector<std::uint32_t>& Entries() const { return kind != nullptr ? *kind : merged; }
    };

    // The kinds a mask can name; one more marks an object nobody reacts to.
    static constexpr unsigned kindCount = static_cast<unsigned>(GameObjectTypes::Attack) + 1;

    // The entries an object with this reaction mask tests, in list order; without the
    // entries with no box when it tests by boxes.
    Candidates& CandidatesFor(unsigned mask, bool byBoxes);
    // Makes the box round the candidates again if any object changed since it was made.
    void RefreshBounds(Candidates& list);
    static void PlaceBox(CollisionEntry& entry);
    // Reads the object's flag and matrix again if any object changed since they were read.
    static void Refresh(CollisionEntry& entry);

    std::list<GameObject*> objects;
    // Only used inside Update; empty between frames.
    std::vector<std::list<GameObject*>::iterator> destroyList;
    // Only used inside the collision pass; kept to reuse their storage.
    std::vector<CollisionEntry> collisionEntries;
    std::vector<Candidates> candidates;
    std::size_t candidatesInUse = 0;
    // Per kind, in list order, the entries with a collision and not destroyed when the pass
    // began: all of them at kind * 2, those with a box at kind * 2 + 1.
    std::array<std::vector<std::uint32_t>, 2 * kindCount> entriesOfKind;
    std::vector<std::uint32_t> mergeScratch;
    // For each reaction mask, tested by boxes or not, its place in candidates plus one; 0
    // until made in this pass.
    std::array<std::uint16_t, 2u << kindCount> candidatesOfMask{};
    // The camera's matrix and the outline switch, worked out once per pass for every object.
    FrameView frameView;
};

} // namespace Orvane
