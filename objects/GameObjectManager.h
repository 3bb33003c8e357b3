#pragma once

#include "objects/Component.h"
#include "objects/GameObject.h"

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
        bool destroyed;                 // as the pass found it
    };
    // The entries of the kinds in one reaction mask, in list order.
    struct Candidates
    {
        unsigned mask;
        std::vector<std::uint32_t> entries;
    };

    const std::vector<std::uint32_t>& CandidatesFor(unsigned mask);
    static void PlaceBox(CollisionEntry& entry);

    std::list<GameObject*> objects;
    // Only used inside Update; empty between frames.
    std::vector<std::list<GameObject*>::iterator> destroyList;
    // Only used inside the collision pass; kept to reuse their storage.
    std::vector<CollisionEntry> collisionEntries;
    std::vector<Candidates> candidates;
    std::size_t candidatesInUse = 0;
    // The camera's matrix and the outline switch, worked out once per pass for every object.
    FrameView frameView;
};

} // namespace Orvane
