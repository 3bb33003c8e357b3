#pragma once

// The scene the renderer comparison draws, as a plain list of textured quads in window
// pixels, written by the game's side and read by every peer, so each library draws the
// very images at the very places the game did, in the same order.

#include "support/Picture.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace VelmBench
{

struct Point
{
    float x = 0.0f;
    float y = 0.0f;
};

// One quad as the game drew it. Window pixels run right and down from the top-left corner.
// The quad's corner 0 shows texel (uA, vA) and the opposite corner texel (uB, vB); texels
// count from the image's bottom-left corner as GL stores it. uA > uB is a mirrored frame.
struct ScreenQuad
{
    std::string texture; // image path, as the game loads it
    Point corner0;       // shows (uA, vA)
    Point corner1;       // shows (uB, vA)
    Point corner3;       // shows (uA, vB)
    float uA = 0.0f, vA = 0.0f, uB = 0.0f, vB = 0.0f;
    float color[3] = {1.0f, 1.0f, 1.0f}; // multiplies the texel's colour; alpha is the texel's
};

// The same quad seen as an image rectangle put on the screen: texels from the top-left
// corner of the image, the way SDL and SFML address them.
struct PlacedRect
{
    int left = 0, top = 0, width = 0, height = 0; // the rectangle on the image
    // Screen position = origin + x * across + y * down, for (x, y) in the rectangle's own
    // texels from its top-left corner.
    Point origin, across, down;
    Point At(float x, float y) const
    {
        return {origin.x + x * across.x + y * down.x, origin.y + x * across.y + y * down.y};
    }
};

PlacedRect Place(const ScreenQuad& quad, int imageHeight);

// The images of a scene packed side by side into one picture, the way a 2D library's users
// make a sprite atlas: each image with a border of its own edge texels copied outward, so
// nearest sampling at an image's edge never picks up a neighbour's texels.
struct PeerAtlas
{
    struct Image
    {
        int x = 0, y = 0, width = 0, height = 0; // top-left texel in the atlas, rows from the top
        bool opaque = false;                     // every texel's alpha is 255
    };
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // rows from the top
    std::map<std::string, Image> images;
};
// False when an image of the scene cannot be read.
bool PackAtlas(const std::vector<ScreenQuad>& quads, PeerAtlas& atlas);

// A quad as its four corners in window pixels, each with the atlas texel it shows (rows from
// the top), in the order: the image rectangle's top-left, top-right, bottom-right,
// bottom-left corner.
struct AtlasQuad
{
    Point position[4];
    Point texel[4];
    float color[3] = {1.0f, 1.0f, 1.0f};
    bool opaque = false;
};
// The scene's quads over the atlas; quads with no texels are left out.
std::vector<AtlasQuad> AtlasQuads(const std::vector<ScreenQuad>& quads, const PeerAtlas& atlas);
// How many quads open the scene with opaque images: they can be drawn without blending.
std::size_t OpaqueStart(const std::vector<AtlasQuad>& quads);

void WriteScene(std::ostream& out, int width, int height, const std::vector<ScreenQuad>& quads);
// False for a file that is not a scene.
bool ReadScene(const std::string& path, int& width, int& height, std::vector<ScreenQuad>& quads);

// RGB rows from the top: the test suite's pictures, which the game's side reads back.
using Picture = VelmTest::Picture;
bool SavePng(const Picture& picture, const std::string& path);
bool LoadPng(const std::string& path, Picture& picture);
// The share of the pixels of `peer` that no pixel of `ours` within one pixel matches to
// within `tolerance` on every channel: a quad placed half a pixel apart or sampled on the
// other side of a texel edge is no miss, a quad left out or drawn in the wrong order is.
double MissingShare(const Picture& ours, const Picture& peer, int tolerance);

// A peer's side of the comparison: reads commands on standard input, one a line, and
// answers each with one line on standard output.
//   scene FILE     load the quads (answers "ok QUADS")
//   mode NAME      how to draw them, for a peer with more than one way ("ok")
//   run N          raise the window, draw N frames (drawn, swapped, finished) and answer
//                  their times in milliseconds
//   shot FILE      draw one frame and save the picture ("ok")
//   quit
struct Peer
{
    std::function<bool(const std::string& file)> load;
    std::function<bool(const std::string& mode)> setMode;
    std::function<void()> raise;
    std::function<void()> draw;    // one frame, not yet shown
    std::function<void()> present; // swap and finish
    std::function<Picture()> read; // the frame drawn, before it is shown
    // Any other command, with the rest of its line; answers its line.
    std::function<std::string(const std::string& command, std::istream& words)> other;
};
int Serve(const Peer& peer);

} // namespace VelmBench
