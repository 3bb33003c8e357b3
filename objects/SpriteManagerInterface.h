#pragma once

#include "objects/Component.h"
#include "rendering/Math.h"

// The common base of every sprite manager, so any of them is found with
// GetComponent<SpriteManagerInterface>(). A game object that carries one and no Sprite
// builds its sprite matrix from its own transform (see GameObject).
class SpriteManagerInterface : public Orvane::Component
{
public:
    ~SpriteManagerInterface() override = default;
    // The draw frame size of the current sprite, in world units; (0, 0) for managers that
    // only hold prototypes.
    virtual Orvane::ivec2 GetFrameSize() = 0;
};
