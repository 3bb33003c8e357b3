#pragma once

#include "rendering/Mesh.h"

#include <memory>

namespace Orvane
{

// The two unit quads everything is drawn with, one of each for the whole run: every
// object, sprite, HUD image and background binds the textured one with its own matrix and
// texture; collision outlines and attacks bind the red one. The engine makes them at start,
// so a match makes no vertex array or buffer of its own. Owned by the engine.
class UnitQuads
{
public:
    UnitQuads();
    ~UnitQuads();
    UnitQuads(const UnitQuads&) = delete;
    UnitQuads& operator=(const UnitQuads&) = delete;

    // Makes both quads if they are not made yet; needs a current GL context.
    void Make();
    // MakeTexturedQuad's quad: positions at location 0, texture coordinates at 2. Made here
    // on first use when Make has not run (a test with a bare window).
    const Mesh& Textured();
    // MakeColorQuad's quad in red, (1, 0, 0) on every vertex at location 1.
    const Mesh& Outline();

private:
    std::unique_ptr<Mesh> textured;
    std::unique_ptr<Mesh> outline;
};

} // namespace Orvane
