// The renderer comparison's SDL_Renderer side, through SDL 2's OpenGL back end with its
// batching on, two ways: "copy", SDL_RenderCopyExF a quad from each image's own texture,
// and "geometry", the whole scene as vertices over one atlas texture, filled afresh every
// frame and sent with SDL_RenderGeometry, the opaque start (the background) unblended. A
// window of the game's size with 4x multisampling and no vsync. Commands on standard input,
// see PeerScene.h. Usage: velm_peer_sdl X Y (where to put the window)

#include "PeerScene.h"

#include <GL/gl.h>
#include <SDL.h>
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace
{

using namespace VelmBench;

// One quad in the form SDL_RenderCopyExF takes. Load works these out once, so a frame in copy mode
// only hands them over. The texture is borrowed from the textures map.
struct Drawn
{
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_FRect target{};
    double angle = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Uint8 r = 255, g = 255, b = 255;
};

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
// Images by path, kept from one scene to the next until main destroys them. A null entry stands
// for an image that could not be loaded, so it is not tried again.
std::map<std::string, SDL_Texture*> textures;
std::vector<Drawn> drawn;
int width = 1440, height = 900;
bool asGeometry = false;
SDL_Texture* atlasTexture = nullptr;
PeerAtlas atlas;
std::vector<AtlasQuad> atlasQuads;
std::vector<SDL_Vertex> vertices;
std::vector<int> indices;

// Clamped before the cast, so a colour above 1 stays at 255 instead of wrapping round. 0.5 gives
// 127.5, which lround takes to 128.
Uint8 Channel(float value)
{
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Texture* TextureOf(const std::string& path, int& imageHeight)
{
    auto found = textures.find(path);
    if (found == textures.end())
    {
        int w = 0, h = 0, channels = 0;
        // The flag is global to stb_image, so it is set before each load here: rows come top
        // first, as SDL textures hold them.
        stbi_set_flip_vertically_on_load(0);
        // The last argument asks for four channels whatever the file holds, which is why a row is
        // w * 4 bytes below.
        std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &w, &h, &channels, 4),
                                                         &stbi_image_free);
        SDL_Texture* texture = nullptr;
        if (pixels)
        {
            // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in
            // memory as R, G, B, A, the order stb_image writes.
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
            SDL_UpdateTexture(texture, nullptr, pixels.get(), w * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        found = textures.emplace(path, texture).first;
    }
    imageHeight = 0;
    if (found->second != nullptr)
        SDL_QueryTexture(found->second, nullptr, nullptr, nullptr, &imageHeight);
    return found->second;
}

// Prepares the data of both modes from one scene, whichever is set, so a change of mode needs no
// new load. Quads left out of drawn still go to the atlas.
bool Load(const std::string& file)
{
    std::vector<ScreenQuad> quads;
    if (!ReadScene(file, width, height, quads))
        return false;
    drawn.clear();
    for (const ScreenQuad& quad : quads)
    {
        int imageHeight = 0;
        SDL_Texture* texture = TextureOf(quad.texture, imageHeight);
        const PlacedRect placed = Place(quad, imageHeight);
        if (texture == nullptr || placed.width == 0 || placed.height == 0)
            continue;
        // SDL turns the rectangle about its centre; the quads are turned by right angles
        // and mirrored, never sheared.
        Drawn d;
        d.texture = texture;
        d.source = {placed.left, placed.top, placed.width, placed.height};
        // across and down are the steps on screen for one image pixel to the right and one
        // downwards. Their lengths are the scale: across (0, 2) with a width of 32 gives 64.
        const float w = std::hypot(placed.across.x, placed.across.y) * static_cast<float>(placed.width);
        const float h = std::hypot(placed.down.x, placed.down.y) * static_cast<float>(placed.height);
        const Point centre =
            placed.At(0.5f * static_cast<float>(placed.width), 0.5f * static_cast<float>(placed.height));
        // The rectangle is laid unturned around the centre, which the turn leaves in place: centre
        // (100, 50) with a size of 64 by 32 starts at (68, 34).
        d.target = {centre.x - 0.5f * w, centre.y - 0.5f * h, w, h};
        // With y pointing down, a positive angle turns clockwise, as SDL counts it: across (0, 1)
        // gives 90 degrees.
        d.angle = std::atan2(placed.across.y, placed.across.x) * 180.0 / M_PI;
        // The determinant is negative for a mirrored quad. The angle already follows across, so
        // whatever mirroring is left lies along down, and a vertical flip covers it. A left-right
        // mirror, across (-1, 0) and down (0, 1), becomes 180 degrees with a vertical flip.
        const float turn = placed.across.x * placed.down.y - placed.across.y * placed.down.x;
        d.flip = turn < 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        d.r = Channel(quad.color[0]);
        d.g = Channel(quad.color[1]);
        d.b = Channel(quad.color[2]);
        drawn.push_back(d);
    }
    if (!PackAtlas(quads, atlas))
        return false;
    if (atlasTexture != nullptr)
        SDL_DestroyTexture(atlasTexture);
    atlasTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                     atlas.width, atlas.height);
    SDL_UpdateTexture(atlasTexture, nullptr, atlas.rgba.data(), atlas.width * 4);
    atlasQuads = AtlasQuads(quads, atlas);
    // The indices depend only on the number of quads, so they are built here and not in each
    // frame. Quad 3 gets 12, 13, 14 and 14, 15, 12.
    indices.clear();
    for (std::size_t q = 0; q < atlasQuads.size(); ++q)
        for (const int k : {0, 1, 2, 2, 3, 0})
            indices.push_back(static_cast<int>(q * 4) + k);
    return true;
}

void DrawGeometry()
{
    vertices.clear();
    // Texels are in atlas pixels, while SDL_RenderGeometry wants fractions of the texture: texel
    // 256 in an atlas 1024 wide becomes 0.25.
    const float w = static_cast<float>(atlas.width), h = static_cast<float>(atlas.height);
    for (const AtlasQuad& q : atlasQuads)
    {
        const SDL_Color color{Channel(q.color[0]), Channel(q.color[1]), Channel(q.color[2]), 255};
        for (int k = 0; k < 4; ++k)
            vertices.push_back(
                {{q.position[k].x, q.position[k].y}, color, {q.texel[k].x / w, q.texel[k].y / h}});
    }
    // Quads keep their order in the vertices, four apiece, so the opaque ones are the first opaque
    // * 4 vertices and one cut splits the scene.
    const int opaque = static_cast<int>(OpaqueStart(atlasQuads));
    const int total = static_cast<int>(atlasQuads.size());
    if (opaque > 0)
    {
        SDL_SetTextureBlendMode(atlasTexture, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, atlasTexture, vertices.data(), opaque * 4, indices.data(), opaque * 6);
    }
    // The blend mode belongs to the texture, not to the call, so it has to be changed between the
    // two draws.
    SDL_SetTextureBlendMode(atlasTexture, SDL_BLENDMODE_BLEND);
    // Indices count from the vertex pointer passed in. With that pointer moved past the opaque
    // quads, the same index list serves from its start: 10 opaque of 50 quads leaves 160 vertices
    // and 240 indices.
    SDL_RenderGeometry(renderer, atlasTexture, vertices.data() + opaque * 4, (total - opaque) * 4,
                       indices.data(), (total - opaque) * 6);
}

void Draw()
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (asGeometry)
    {
        DrawGeometry();
        return;
    }
    for (const Drawn& d : drawn)
    {
        // The tint is state of the texture, which quads of the same image share, so it is set
        // again before each copy.
        SDL_SetTextureColorMod(d.texture, d.r, d.g, d.b);
        SDL_RenderCopyExF(renderer, d.texture, &d.source, &d.target, d.angle, nullptr, d.flip);
    }
}

Picture Read()
{
    Picture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3))};
    // Reading makes SDL carry out the commands it has batched so far. The pitch of width * 3 packs
    // the rows without padding.
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, picture.rgb.data(), width * 3);
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    const int x = argc > 2 ? std::atoi(argv[1]) : 0;
    const int y = argc > 2 ? std::atoi(argv[2]) : 0;
    // SDL reads the driver and batching hints when the renderer is created and the scale quality
    // when a texture is, so all three come first.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    // The window's pixel format is chosen when it is created, so the multisampling has to be asked
    // for before that.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    window = SDL_CreateWindow("SDL_Renderer", x, y, width, height, SDL_WINDOW_OPENGL);
    renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    // The driver hint is only a wish, so the name is checked: another back end would make the
    // comparison measure something else.
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string(info.name) != "opengl")
    {
        std::fprintf(stderr, "SDL: no OpenGL renderer: %s\n", SDL_GetError());
        return 1;
    }
    // Acts on the current GL context, so it has to follow the creation of the renderer.
    SDL_GL_SetSwapInterval(0);

    Peer peer;
    peer.load = Load;
    peer.setMode = [](const std::string& mode)
    {
        if (mode != "copy" && mode != "geometry")
            return false;
        asGeometry = mode == "geometry";
        return true;
    };
    peer.raise = [] { SDL_RaiseWindow(window); };
    peer.draw = Draw;
    peer.present = []
    {
        SDL_RenderPresent(renderer);
        // Waits until GL has carried out the frame, so that a time taken after present includes
        // the drawing and not just its queueing.
        glFinish();
    };
    peer.read = Read;
    const int result = Serve(peer);
    // Textures belong to the renderer and have to go before it.
    for (auto& [path, texture] : textures)
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
    if (atlasTexture != nullptr)
        SDL_DestroyTexture(atlasTexture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}
