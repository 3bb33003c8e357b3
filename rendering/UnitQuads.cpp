/*
 * Makes each quad when it is first asked for and returns that same mesh afterwards; Make merely
 * asks for both early.
 */
#include "rendering/UnitQuads.h"

namespace Orvane
{

UnitQuads::UnitQuads() = default;
UnitQuads::~UnitQuads() = default;

void UnitQuads::Make()
{
    Textured();
    Outline();
}

const Mesh& UnitQuads::Textured()
{
    if (!textured)
        textured.reset(MakeTexturedQuad());
    return *textured;
}

const Mesh& UnitQuads::Outline()
{
    if (!outline)
        outline.reset(MakeColorQuad(vec3(1.0f, 0.0f, 0.0f)));
    return *outline;
}

} // namespace Orvane
