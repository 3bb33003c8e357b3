// The renderer comparison's Allegro 5 side: the scene's quads drawn from one atlas bitmap
// with al_draw_tinted_scaled_rotated_bitmap_region under al_hold_bitmap_drawing, so Allegro
// gathers them into as few draws as it can, the opaque start (the background) with a
// blender that replaces what is behind it. A window of the game's size through OpenGL with
// 4x multisampling and no vsync. Commands on standard input, see PeerScene.h.
// Usage: velm_peer_allegro X Y (where to put the window)

#include "PeerScene.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

using namespace VelmBench;

struct Drawn
{
    float sx = 0, sy = 0, sw = 0, sh = 0; // the region of the atlas
    float dx = 0, dy = 0;                 // where the region's centre lands
    float xscale = 1, yscale = 1, angle = 0;
    int flags = 0;
    ALLEGRO_COLOR tint{};
};

ALLEGRO_DISPLAY* display = nullptr;
ALLEGRO_BITMAP* atlasBitmap = nullptr;
std::vector<Drawn> drawn;
std::size_t opaqueStart = 0;
int width = 1440, height = 900;

bool Load(const std::string& file)
{
    std::vector<ScreenQuad> quads;
    PeerAtlas atlas;
    if (!ReadScene(file, width, height, quads) || !PackAtlas(quads, atlas))
        return false;
    if (atlasBitmap != nullptr)
        al_destroy_bitmap(atlasBitmap);
    atlasBitmap = al_create_bitmap(atlas.width, atlas.height);
    if (atlasBitmap == nullptr)
        return false;
    ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(atlasBitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    if (region == nullptr)
        return false;
    for (int row = 0; row < atlas.height; ++row)
        std::memcpy(static_cast<char*>(region->data) + row * region->pitch,
                    &atlas.rgba[static_cast<std::size_t>(row * atlas.width * 4)],
                    static_cast<std::size_t>(atlas.width * 4));
    al_unlock_bitmap(atlasBitmap);

    drawn.clear();
    opaqueStart = 0;
    bool opening = true;
    for (const ScreenQuad& quad : quads)
    {
        const PeerAtlas::Image& image = atlas.images.at(quad.texture);
        const PlacedRect placed = Place(quad, image.height);
        if (placed.width == 0 || placed.height == 0)
            continue;
        // Allegro turns and mirrors the region about its centre; the quads are turned and
        // mirrored, never sheared.
        Drawn d;
        d.sx = static_cast<float>(image.x + placed.left);
        d.sy = static_cast<float>(image.y + placed.top);
        d.sw = static_cast<float>(placed.width);
        d.sh = static_cast<float>(placed.height);
        const Point centre = placed.At(0.5f * d.sw, 0.5f * d.sh);
        d.dx = centre.x;
        d.dy = centre.y;
        d.xscale = std::hypot(placed.across.x, placed.across.y);
        d.yscale = std::hypot(placed.down.x, placed.down.y);
        d.angle = std::atan2(placed.across.y, placed.across.x);
        const float turn = placed.across.x * placed.down.y - placed.across.y * placed.down.x;
        d.flags = turn < 0.0f ? ALLEGRO_FLIP_VERTICAL : 0;
        d.tint = al_map_rgb_f(quad.color[0], quad.color[1], quad.color[2]);
        opening = opening && image.opaque;
        opaqueStart += opening ? 1 : 0;
        drawn.push_back(d);
    }
    return true;
}

void DrawRange(std::size_t from, std::size_t to)
{
    al_hold_bitmap_drawing(true);
    for (std::size_t i = from; i < to; ++i)
    {
        const Drawn& d = drawn[i];
        al_draw_tinted_scaled_rotated_bitmap_region(atlasBitmap, d.sx, d.sy, d.sw, d.sh, d.tint, 0.5f * d.sw,
                                                    0.5f * d.sh, d.dx, d.dy, d.xscale, d.yscale, d.angle,
                                                    d.flags);
    }
    al_hold_bitmap_drawing(false);
}

void Draw()
{
    al_set_target_backbuffer(display);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    // The images are not premultiplied: the game's blend, source alpha over one minus it.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    DrawRange(0, opaqueStart);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    DrawRange(opaqueStart, drawn.size());
}

Picture Read()
{
    Picture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3))};
    std::vector<std::uint8_t> rows(picture.rgb.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    for (int row = 0; row < height; ++row)
        std::memcpy(&picture.rgb[static_cast<std::size_t>(row * width * 3)],
                    &rows[static_cast<std::size_t>((height - 1 - row) * width * 3)],
                    static_cast<std::size_t>(width * 3));
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    const int x = argc > 2 ? std::atoi(argv[1]) : 0;
    const int y = argc > 2 ? std::atoi(argv[2]) : 0;
    if (!al_init())
    {
        std::fprintf(stderr, "Allegro: cannot start\n");
        return 1;
    }
    al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_WINDOWED);
    al_set_new_display_option(ALLEGRO_SAMPLE_BUFFERS, 1, ALLEGRO_REQUIRE);
    al_set_new_display_option(ALLEGRO_SAMPLES, 4, ALLEGRO_REQUIRE);
    al_set_new_display_option(ALLEGRO_VSYNC, 2, ALLEGRO_SUGGEST);
    al_set_new_window_position(x, y);
    display = al_create_display(width, height);
    if (display == nullptr)
    {
        std::fprintf(stderr, "Allegro: no OpenGL display with 4x multisampling\n");
        return 1;
    }
    // Video bitmaps sampled nearest, without mipmaps: the flags' defaults.
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);

    Peer peer;
    peer.load = Load;
    peer.setMode = [](const std::string& mode) { return mode == "held"; };
    peer.raise = [] {};
    peer.draw = Draw;
    peer.present = []
    {
        al_flip_display();
        glFinish();
    };
    peer.read = Read;
    const int result = Serve(peer);
    if (atlasBitmap != nullptr)
        al_destroy_bitmap(atlasBitmap);
    al_destroy_display(display);
    return result;
}
