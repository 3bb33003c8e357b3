/*
 * Turns the quads of a game frame into data another 2D renderer can draw, and runs that renderer
 * from text commands. A scene goes out through WriteScene and comes back through ReadScene;
 * PackAtlas then decodes its images into one picture, and AtlasQuads uses Place to map each quad
 * onto that picture. PackAtlas has to succeed before AtlasQuads, which reads the image positions
 * it sets. Quad order is kept throughout, because later quads cover earlier ones. Serve drives a
 * peer through its callbacks, and MissingShare scores two pictures against each other.
 */
#include "PeerScene.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace VelmBench
{

// Flips the quad's bottom-up texel rows to top-down ones and moves its origin to the image
// rectangle's top-left texel. With imageHeight 64, vA 0 and vB 16, the rectangle covers rows 48 to
// 64.
PlacedRect Place(const ScreenQuad& quad, int imageHeight)
{
    PlacedRect placed;
    const float du = quad.uB - quad.uA;
    const float dv = quad.vB - quad.vA;
    // A quad without texels keeps the zero width and height that AtlasQuads tests for, and the
    // divisions below stay defined.
    if (du == 0.0f || dv == 0.0f)
        return placed;
    const float H = static_cast<float>(imageHeight);
    const float left = std::round(std::min(quad.uA, quad.uB));
    const float right = std::round(std::max(quad.uA, quad.uB));
    const float top = std::round(H - std::max(quad.vA, quad.vB));
    const float bottom = std::round(H - std::min(quad.vA, quad.vB));
    placed.left = static_cast<int>(left);
    placed.top = static_cast<int>(top);
    placed.width = static_cast<int>(right - left);
    placed.height = static_cast<int>(bottom - top);
    const Point e0{quad.corner1.x - quad.corner0.x, quad.corner1.y - quad.corner0.y};
    const Point e1{quad.corner3.x - quad.corner0.x, quad.corner3.y - quad.corner0.y};
    // Signed steps carry the mirroring: with uA 32 and uB 16, du is -16, so across points against
    // the edge from corner0 to corner1.
    placed.across = {e0.x / du, e0.y / du};
    // Negated because image rows grow downward while v grows upward.
    placed.down = {-e1.x / dv, -e1.y / dv};
    // Measured from the rounded edge, so rounding does not shift the picture: uA 0.4 and uB 16.4
    // give left 0 and s -0.025, an origin slightly before corner0.
    const float s = (left - quad.uA) / du;
    const float t = (H - top - quad.vA) / dv;
    placed.origin = {quad.corner0.x + s * e0.x + t * e1.x, quad.corner0.y + s * e0.y + t * e1.y};
    return placed;
}

// On failure the atlas is left partly filled, with sizes but no positions, so it must not be used.
// An empty scene succeeds with a 0 by 0 atlas.
bool PackAtlas(const std::vector<ScreenQuad>& quads, PeerAtlas& atlas)
{
    atlas = PeerAtlas();
    std::map<std::string, std::vector<std::uint8_t>> pixels;
    for (const ScreenQuad& quad : quads)
    {
        if (pixels.count(quad.texture) != 0)
            continue;
        int w = 0, h = 0, channels = 0;
        // The flag is global to stb_image, so it is set before each load to get rows from the top.
        stbi_set_flip_vertically_on_load(0);
        std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
            stbi_load(quad.texture.c_str(), &w, &h, &channels, 4), &stbi_image_free);
        if (!decoded)
            return false;
        pixels[quad.texture].assign(decoded.get(), decoded.get() + static_cast<std::size_t>(w * h * 4));
        PeerAtlas::Image& image = atlas.images[quad.texture];
        image.width = w;
        image.height = h;
    }
    // Shelves of the tallest first, each image in a slot one texel wider on every side.
    std::vector<std::string> order;
    std::size_t area = 0;
    int widest = 0;
    for (const auto& [path, image] : atlas.images)
    {
        order.push_back(path);
        area += static_cast<std::size_t>((image.width + 2) * (image.height + 2));
        widest = std::max(widest, image.width + 2);
    }
    // Equal heights stay in the map's path order, which makes the layout the same on every run.
    std::stable_sort(order.begin(), order.end(),
                     [&atlas](const std::string& a, const std::string& b)
                     { return atlas.images[a].height > atlas.images[b].height; });
    // The 15 percent allows for gaps on the shelves, and widest guarantees that each image fits on
    // an empty one. Images of 10x20 and 6x8 take 264 + 80 = 344 texels with borders, giving a
    // width of 20; their slots of 12 and 8 then share one shelf, 22 high.
    atlas.width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area) * 1.15))));
    int x = 0, shelf = 0, shelfHeight = 0;
    for (const std::string& path : order)
    {
        PeerAtlas::Image& image = atlas.images[path];
        if (x + image.width + 2 > atlas.width)
        {
            shelf += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        // The slot starts at x; the extra texel leaves room for the border on the left, as the
        // next line does above.
        image.x = x + 1;
        image.y = shelf + 1;
        x += image.width + 2;
        shelfHeight = std::max(shelfHeight, image.height + 2);
    }
    atlas.height = shelf + shelfHeight;
    atlas.rgba.assign(static_cast<std::size_t>(atlas.width * atlas.height * 4), 0);
    for (auto& [path, image] : atlas.images)
    {
        const std::vector<std::uint8_t>& from = pixels[path];
        image.opaque = true;
        // Runs one texel past the image on each side; the clamp turns those positions into the
        // nearest edge texel.
        for (int ty = -1; ty <= image.height; ++ty)
            for (int tx = -1; tx <= image.width; ++tx)
            {
                const int sx = std::clamp(tx, 0, image.width - 1), sy = std::clamp(ty, 0, image.height - 1);
                const std::uint8_t* texel = &from[static_cast<std::size_t>((sy * image.width + sx) * 4)];
                std::copy(
                    texel, texel + 4,
                    &atlas.rgba[static_cast<std::size_t>(((image.y + ty) * atlas.width + image.x + tx) * 4)]);
                image.opaque = image.opaque && texel[3] == 255;
            }
    }
    return true;
}

std::vector<AtlasQuad> AtlasQuads(const std::vector<ScreenQuad>& quads, const PeerAtlas& atlas)
{
    std::vector<AtlasQuad> out;
    for (const ScreenQuad& quad : quads)
    {
        const auto found = atlas.images.find(quad.texture);
        if (found == atlas.images.end())
            continue;
        const PeerAtlas::Image& image = found->second;
        // The full image height is needed to flip v; the result is relative to the image, so its
        // atlas position is added below.
        const PlacedRect placed = Place(quad, image.height);
        if (placed.width == 0 || placed.height == 0)
            continue;
        AtlasQuad q;
        const float w = static_cast<float>(placed.width), h = static_cast<float>(placed.height);
        const Point corners[4] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
        for (int k = 0; k < 4; ++k)
        {
            // Position and texel come from the same offset, so a mirrored quad has its positions
            // flipped while its texels still run right and down.
            q.position[k] = placed.At(corners[k].x, corners[k].y);
            q.texel[k] = {static_cast<float>(image.x + placed.left) + corners[k].x,
                          static_cast<float>(image.y + placed.top) + corners[k].y};
        }
        std::copy(quad.color, quad.color + 3, q.color);
        q.opaque = image.opaque;
        out.push_back(q);
    }
    return out;
}

// Stops at the first quad that needs blending, since an opaque quad after it may have to cover it:
// opaque, opaque, blended, opaque gives 2.
std::size_t OpaqueStart(const std::vector<AtlasQuad>& quads)
{
    std::size_t count = 0;
    while (count < quads.size() && quads[count].opaque)
        ++count;
    return count;
}

void WriteScene(std::ostream& out, int width, int height, const std::vector<ScreenQuad>& quads)
{
    out << "velm-scene " << width << ' ' << height << ' ' << quads.size() << '\n';
    // Nine significant digits let a float survive the trip through text unchanged.
    out.precision(9);
    for (const ScreenQuad& q : quads)
        out << q.texture << ' ' << q.corner0.x << ' ' << q.corner0.y << ' ' << q.corner1.x << ' '
            << q.corner1.y << ' ' << q.corner3.x << ' ' << q.corner3.y << ' ' << q.uA << ' ' << q.vA << ' '
            << q.uB << ' ' << q.vB << ' ' << q.color[0] << ' ' << q.color[1] << ' ' << q.color[2] << '\n';
}

// The field order must match WriteScene. A false return can leave width, height and the quads read
// so far changed.
bool ReadScene(const std::string& path, int& width, int& height, std::vector<ScreenQuad>& quads)
{
    std::ifstream in(path);
    std::string magic;
    std::size_t count = 0;
    if (!(in >> magic >> width >> height >> count) || magic != "velm-scene")
        return false;
    quads.clear();
    quads.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        ScreenQuad q;
        if (!(in >> q.texture >> q.corner0.x >> q.corner0.y >> q.corner1.x >> q.corner1.y >> q.corner3.x >>
              q.corner3.y >> q.uA >> q.vA >> q.uB >> q.vB >> q.color[0] >> q.color[1] >> q.color[2]))
            return false;
        quads.push_back(q);
    }
    return true;
}

bool SavePng(const Picture& picture, const std::string& path)
{
    return stbi_write_png(path.c_str(), picture.width, picture.height, 3, picture.rgb.data(),
                          picture.width * 3) != 0;
}

bool LoadPng(const std::string& path, Picture& picture)
{
    stbi_set_flip_vertically_on_load(0);
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3), &stbi_image_free);
    if (!pixels)
        return false;
    picture.rgb.assign(pixels.get(),
                       pixels.get() + static_cast<std::size_t>(picture.width * picture.height * 3));
    return true;
}

// The test runs one way: each peer pixel is sought in ours, so swapping the pictures can change
// the result. Differing sizes or an empty peer count as wholly missing, which also avoids dividing
// by zero.
double MissingShare(const Picture& ours, const Picture& peer, int tolerance)
{
    if (ours.width != peer.width || ours.height != peer.height || peer.rgb.empty())
        return 1.0;
    const int w = peer.width, h = peer.height;
    const auto close = [&](std::size_t a, std::size_t b)
    {
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(ours.rgb[a + c] - peer.rgb[b + c]) > tolerance)
                return false;
        return true;
    };
    std::size_t missing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const std::size_t at = static_cast<std::size_t>(y * w + x) * 3;
            bool found = false;
            // Up to nine candidates, fewer at the picture's border, ending at the first match.
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                {
                    const int ox = x + dx, oy = y + dy;
                    if (ox >= 0 && oy >= 0 && ox < w && oy < h)
                        found = close(static_cast<std::size_t>(oy * w + ox) * 3, at);
                }
            missing += !found;
        }
    return static_cast<double>(missing) / static_cast<double>(w * h);
}

// The load, setMode and other callbacks may be empty; raise, draw, present and read are called
// unchecked by run and shot. Each answer ends in std::endl so that it is flushed to a waiting
// caller.
int Serve(const Peer& peer)
{
    using Clock = std::chrono::steady_clock;
    for (std::string line; std::getline(std::cin, line);)
    {
        std::istringstream words(line);
        std::string command;
        words >> command;
        // Decided before the argument is read, so other receives the rest of the line untouched. A
        // scene or mode command lands here only when its own callback is empty.
        if (peer.other && command != "quit" && command != "run" && command != "shot" &&
            (command != "scene" || !peer.load) && (command != "mode" || !peer.setMode))
        {
            std::cout << peer.other(command, words) << std::endl;
            continue;
        }
        std::string argument;
        words >> argument;
        if (command == "quit")
            break;
        if (command == "scene" && peer.load)
            std::cout << (peer.load(argument) ? "ok" : "error cannot read the scene " + argument)
                      << std::endl;
        else if (command == "mode" && peer.setMode)
            std::cout << (peer.setMode(argument) ? "ok" : "error no mode " + argument) << std::endl;
        else if (command == "run")
        {
            // Missing or non-numeric text gives 0 from atoi, so at least one frame is drawn.
            const int frames = std::max(1, std::atoi(argument.c_str()));
            peer.raise();
            // Times are collected and printed after the loop, keeping console output out of the
            // measured frames.
            std::ostringstream times;
            times.precision(4);
            times << std::fixed;
            for (int i = 0; i < frames; ++i)
            {
                const auto start = Clock::now();
                peer.draw();
                peer.present();
                times << (i ? " " : "")
                      << std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
            std::cout << times.str() << std::endl;
        }
        else if (command == "shot")
        {
            peer.draw();
            // Read before present, as a swap may leave the back buffer's contents undefined.
            const Picture picture = peer.read();
            peer.present();
            std::cout << (SavePng(picture, argument) ? "ok" : "error cannot write " + argument) << std::endl;
        }
        else
            std::cout << "error unknown command " << command << std::endl;
    }
    return 0;
}

} // namespace VelmBench
