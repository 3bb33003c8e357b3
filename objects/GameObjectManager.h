#pragma once

#include "objects/Component.h"
#include "objects/GameObject.h"

#include <array>
#include <cstdint>
#include <list>
#include <vector>

namespace Orvane
{

// Owns every game object of a state (a component of that state) and runs them once a
// frame: update, removal of destroyed objects, collision. Deleting the manager deletes
// every object still in it. The state runs the frame through UpdateAll and DrawAll, which
// take what every object needs of the frame; the component Update does nothing.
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

    // One frame: every object's Update in list order, each followed by its PlaceInView with
    // worldToNDC (the camera as it was before this frame moves it), then the deletion of
    // those whose destroy flag is set, then the collision pass over every ordered pair
    // (A, B) of the objects left, in list order, where only A reacts (ResolveCollision):
    // - an object added during the pass takes part from the next frame on;
    // - an object destroyed during the pass takes part in no later pair, is drawn this
    //   frame and gets one more Update before it is deleted in the next frame;
    // - each object's kind and the kinds it reacts to (CanCollideWith, asked once per
    //   object and kind) are read when the pass begins and hold for the whole pass;
    // - whether A and B have shapes and overlap (strictly) is asked at the pair itself, so
    //   a move, a destruction or a shape that an earlier resolution made is seen at once.
    void UpdateAll(float dt, const mat3& worldToNDC);
    // Draws every object in list order (later ones over earlier ones) with the camera's
    // worldToNDC as the picture is drawn, and their collision outlines when showShapes.
    void DrawAll(const mat3& worldToNDC, bool showShapes);

    // In the order of Add; for inspection (debug panel, tests), not for deleting.
    const std::list<GameObject*>& GetObjects() const { return objects; }

private:
    // Lays the objects out once, in list order, with their kinds and the kinds they react
    // to; each object that reacts walks the objects of those kinds.
    void CollisionPass(float dt);
    // The places in present of the objects of the kinds in mask, in list order.
    const std::vector<std::uint32_t>& ObjectsOfKinds(unsigned mask);

    // The kinds a mask can name; an object of another kind takes part as nobody's partner.
    static constexpr unsigned kindCount = static_cast<unsigned>(GameObjectTypes::Attack) + 1;

    std::list<GameObject*> objects;
    // Only used inside Update; empty between frames.
    std::vector<std::list<GameObject*>::iterator> destroyList;
    // Only used inside the collision pass; kept between frames to reuse their storage.
    std::vector<GameObject*> present; // the objects when the pass began, in list order
    std::vector<unsigned> kindOf;     // per object of present: its Type()
    std::vector<unsigned> reactsTo;   // per object of present: bit k set, it reacts to kind k
    std::array<std::vector<std::uint32_t>, 1u << kindCount> ofKinds; // by mask, in list order
    std::array<bool, 1u << kindCount> ofKindsMade{};                 // in this pass
};

} // namespace Orvane
