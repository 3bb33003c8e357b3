// The renderer comparison's SFML side, three ways: "sprite", one sf::Sprite draw for each
// quad; "array", one sf::VertexArray for each run of quads with the same image, filled
// afresh every frame as a game whose sprites move would; and "atlas", the whole scene in one
// sf::VertexArray over one atlas texture, filled afresh every frame, the opaque start (the
// background) in an array of its own drawn with sf::BlendNone. A window of the game's
// size with 4x multisampling and no vsync. Commands on standard input, see PeerScene.h.
// Usage: velm_peer_sfml X Y (where to put the window)

#include "PeerScene.h"

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace
{

using namespace VelmBench;

// One quad ready to draw. The sprite holds the image, its part and the tint but stays at the
// origin; its place on screen is in transform, which both the sprite and the array mode use.
struct Drawn
{
    const sf::Texture* texture = nullptr;
    sf::Sprite sprite;
    sf::Transform transform;
    sf::Color color;
};

std::unique_ptr<sf::RenderWindow> window;
// Images by path, null for one that failed to load. Sprites and Drawn keep bare pointers to these
// textures, so an entry must outlive the quads that use it; nothing here removes one.
std::map<std::string, std::unique_ptr<sf::Texture>> textures;
std::vector<Drawn> drawn;
// One array for each run of neighbouring quads in drawn with the same texture. The arrays don't
// hold the texture: Draw finds it again by counting quads.
std::vector<sf::VertexArray> runs;
bool asArrays = false;
bool asAtlas = false;
sf::Texture atlasTexture;
std::vector<AtlasQuad> atlasQuads;
// Kept between frames because clear leaves a vertex array's memory allocated, so refilling them
// need not allocate again.
sf::VertexArray opaqueStart(sf::Triangles), blended(sf::Triangles);

sf::Uint8 Channel(float value)
{
    return static_cast<sf::Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

const sf::Texture* TextureOf(const std::string& path)
{
    auto found = textures.find(path);
    if (found == textures.end())
    {
        auto texture = std::make_unique<sf::Texture>();
        // The null is stored as well, so a missing image is looked for on disk once and its quads
        // are skipped in Load.
        if (!texture->loadFromFile(path))
            texture.reset();
        found = textures.emplace(path, std::move(texture)).first;
    }
    return found->second.get();
}

bool Load(const std::string& file)
{
    int width = 0, height = 0;
    std::vector<ScreenQuad> quads;
    if (!ReadScene(file, width, height, quads))
        return false;
    drawn.clear();
    for (const ScreenQuad& quad : quads)
    {
        const sf::Texture* texture = TextureOf(quad.texture);
        if (texture == nullptr)
            continue;
        const PlacedRect placed = Place(quad, static_cast<int>(texture->getSize().y));
        if (placed.width == 0 || placed.height == 0)
            continue;
        Drawn d;
        d.texture = texture;
        d.sprite.setTexture(*texture);
        d.sprite.setTextureRect({placed.left, placed.top, placed.width, placed.height});
        d.color = sf::Color(Channel(quad.color[0]), Channel(quad.color[1]), Channel(quad.color[2]));
        d.sprite.setColor(d.color);
        // The matrix is given row by row and takes an image pixel (x, y) to origin + across * x +
        // down * y. With origin (100, 50), across (2, 0) and down (0, 2), pixel (16, 8) lands on
        // (132, 66). Turns and mirrors need no case of their own.
        d.transform = sf::Transform(placed.across.x, placed.down.x, placed.origin.x, placed.across.y,
                                    placed.down.y, placed.origin.y, 0.0f, 0.0f, 1.0f);
        drawn.push_back(std::move(d));
    }
    runs.clear();
    // Local, since loadFromImage uploads the pixels and later frames need only the texture and the
    // quads.
    PeerAtlas atlas;
    if (!PackAtlas(quads, atlas))
        return false;
    sf::Image image;
    image.create(static_cast<unsigned>(atlas.width), static_cast<unsigned>(atlas.height), atlas.rgba.data());
    if (!atlasTexture.loadFromImage(image))
        return false;
    atlasQuads = AtlasQuads(quads, atlas);
    return true;
}

// Splits the quads at the end of the opaque start and draws that part first, which keeps the
// scene's order from back to front.
void DrawAtlas()
{
    const std::size_t opaque = OpaqueStart(atlasQuads);
    opaqueStart.clear();
    blended.clear();
    for (std::size_t i = 0; i < atlasQuads.size(); ++i)
    {
        const AtlasQuad& q = atlasQuads[i];
        const sf::Color color(Channel(q.color[0]), Channel(q.color[1]), Channel(q.color[2]));
        sf::VertexArray& into = i < opaque ? opaqueStart : blended;
        // A vertex array has no indices, so the two shared corners are repeated and a quad takes
        // six vertices. SFML takes texture coordinates in pixels, so the texels go in undivided.
        for (int k : {0, 1, 2, 2, 3, 0})
            into.append({{q.position[k].x, q.position[k].y}, color, {q.texel[k].x, q.texel[k].y}});
    }
    sf::RenderStates unblended(&atlasTexture);
    unblended.blendMode = sf::BlendNone;
    window->draw(opaqueStart, unblended);
    window->draw(blended, sf::RenderStates(&atlasTexture));
}

// The quads again as one vertex array a run of one image; the arrays keep their storage
// from frame to frame.
void FillRuns()
{
    // The inner loop moves i and the outer one moves run. Images A, A, B, A make three runs of 2,
    // 1 and 1 quads: the second stretch of A is not joined to the first, as that would change what
    // covers what.
    std::size_t run = 0;
    for (std::size_t i = 0; i < drawn.size(); ++run)
    {
        if (runs.size() <= run)
            runs.emplace_back(sf::Triangles);
        sf::VertexArray& vertices = runs[run];
        vertices.clear();
        const sf::Texture* texture = drawn[i].texture;
        for (; i < drawn.size() && drawn[i].texture == texture; ++i)
        {
            const Drawn& d = drawn[i];
            const sf::IntRect r = d.sprite.getTextureRect();
            const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
            const float l = static_cast<float>(r.left), t = static_cast<float>(r.top);
            // The corners go round from the top left of the image part, with the position and the
            // texel in step; the indices below rely on that order.
            const sf::Vertex corners[4] = {
                {d.transform.transformPoint(0, 0), d.color, {l, t}},
                {d.transform.transformPoint(w, 0), d.color, {l + w, t}},
                {d.transform.transformPoint(w, h), d.color, {l + w, t + h}},
                {d.transform.transformPoint(0, h), d.color, {l, t + h}},
            };
            for (int k : {0, 1, 2, 2, 3, 0})
                vertices.append(corners[k]);
        }
    }
    // Drops arrays past the last run filled, so that Draw meets just the runs that match drawn.
    runs.resize(run);
}

void Draw()
{
    window->clear(sf::Color::Black);
    if (asAtlas)
    {
        DrawAtlas();
        return;
    }
    if (!asArrays)
    {
        for (const Drawn& d : drawn)
            window->draw(d.sprite, sf::RenderStates(d.transform));
        return;
    }
    FillRuns();
    // Index in drawn of the run's first quad, whose texture the whole run shares. At six vertices
    // a quad, a run of 12 vertices moves it on by 2.
    std::size_t first = 0;
    for (const sf::VertexArray& run : runs)
    {
        window->draw(run, sf::RenderStates(drawn[first].texture));
        first += run.getVertexCount() / 6;
    }
}

Picture Read()
{
    const sf::Vector2u size = window->getSize();
    sf::Texture copy;
    copy.create(size.x, size.y);
    // Copies what has been drawn to the window so far into a texture, as SFML reads pixels back
    // through one.
    copy.update(*window);
    const sf::Image image = copy.copyToImage();
    Picture picture{static_cast<int>(size.x), static_cast<int>(size.y), {}};
    picture.rgb.reserve(static_cast<std::size_t>(size.x * size.y * 3));
    const sf::Uint8* rgba = image.getPixelsPtr();
    // Takes three of each pixel's four bytes: pixel 2 gives bytes 8 to 10, and byte 11, its alpha,
    // is left out.
    for (std::size_t i = 0; i < static_cast<std::size_t>(size.x * size.y); ++i)
        picture.rgb.insert(picture.rgb.end(), rgba + 4 * i, rgba + 4 * i + 3);
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    const int x = argc > 2 ? std::atoi(argv[1]) : 0;
    const int y = argc > 2 ? std::atoi(argv[2]) : 0;
    sf::ContextSettings settings;
    settings.antialiasingLevel = 4;
    // The style has a title bar but no resizable border, so the player cannot drag the window to
    // another size.
    window =
        std::make_unique<sf::RenderWindow>(sf::VideoMode(1440, 900), "SFML", sf::Style::Titlebar, settings);
    window->setVerticalSyncEnabled(false);
    window->setPosition({x, y});

    Peer peer;
    peer.load = Load;
    peer.setMode = [](const std::string& mode)
    {
        if (mode != "sprite" && mode != "array" && mode != "atlas")
            return false;
        // Both flags are set on each change, so at most one is true; with neither, Draw takes the
        // sprite path. An unknown mode has returned before this and changes nothing.
        asArrays = mode == "array";
        asAtlas = mode == "atlas";
        return true;
    };
    peer.raise = []
    {
        window->requestFocus();
        // Takes the waiting events off the queue and drops them, since commands come from standard
        // input.
        for (sf::Event event; window->pollEvent(event);)
        {
        }
    };
    peer.draw = Draw;
    peer.present = []
    {
        window->display();
        // Waits for GL to finish the frame, so that a time taken after present covers the drawing
        // itself.
        glFinish();
    };
    peer.read = Read;
    const int result = Serve(peer);
    window->close();
    return result;
}
