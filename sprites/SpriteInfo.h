#pragma once

#include "rendering/Math.h"

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace Orvane
{

// The plain description of a sprite info file (".spt") once its commands have taken effect
// in file order: everything a Sprite is built from. Reading needs no GL and always ends.
struct SpriteInfo
{
    // The animation every sprite plays when its file names none; the sprite loads it after
    // the sheet's image.
    static constexpr const char* defaultAnimation = "assets/Animation/none.anm";
    // Far more frames than any sheet of ours holds; past it frames are dropped, so a stray
    // digit in "NumFrames" cannot eat the memory or stall the load.
    static constexpr int maxFrames = 1 << 12;
    // Far more collision rectangles than any object needs; each costs a component and a
    // mesh, so past it they are dropped with one error line.
    static constexpr std::size_t maxCollisionRects = 64;

    // Reads the words of text; path only appears in the error lines. hasOwner tells whether
    // an object will receive the collision rectangles (without one, each collision command
    // is an error line); optionalRect is what "OptionalCollision" sizes itself from.
    static SpriteInfo Read(std::istream& text, const std::string& path, bool hasOwner,
                           const Rect& optionalRect);

    // An "Anim" line: the file it names, and how many of the error lines came before it in
    // the file, so that a sprite can load it at its place among them.
    struct AnimationLine
    {
        std::string path;
        std::size_t errorsBefore = 0;
    };

    std::string imagePath;                 // relative to the working directory
    ivec2 frameSize;                       // texels of one frame on the sheet
    ivec2 drawFrameSize;                   // world units a frame is drawn at
    std::vector<ivec2> frames;             // top-left texel of each frame, y down; never empty
    std::vector<ivec2> hotSpots;           // kept for the data's sake; nothing reads them
    std::vector<AnimationLine> animations; // in file order; empty when the file names none
    std::vector<Rect> collisionRects;      // in the owner's object space; empty without owner
    std::vector<std::string> errors;
};

} // namespace Orvane
