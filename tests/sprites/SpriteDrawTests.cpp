/*
 * Checks what a Sprite's Draw hands the sprite batch and, in the last test, what reaches the
 * screen. Sprites are loaded from sheets and sprite files written to a temporary folder, after
 * EnsureShaders. The batch is shared by the whole engine, so Drawn empties it before and after
 * reading the one quad it expects. The last test flushes the batch into the window and reads
 * pixels back.
 */
#include "tests/sprites/SpriteTestSupport.h"
#include "tests/support/TestSupport.h"

#include "engine/Engine.h"
#include "rendering/SpriteBatch.h"
#include "sprites/Sprite.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

using Orvane::Sprite;
using Orvane::vec2;

namespace
{

// Each has a single full channel, so one comparison tells them apart; blue stands for texels that
// no check should meet.
const VelmTest::Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};

Orvane::SpriteBatch& Batch()
{
    return Orvane::Engine::GetSpriteBatch();
}

// What the sprite's Draw handed the batch; the batch is emptied.
Orvane::SpriteQuad Drawn(Sprite& sprite, const Orvane::mat3& modelToNDC, const Orvane::vec3& color)
{
    // Quads left by earlier drawing would spoil the count below.
    Batch().Flush();
    sprite.Draw(modelToNDC, color);
    EXPECT_EQ(Batch().Pending().size(), 1u);
    // A failed EXPECT does not stop the function, and back() on an empty list is undefined, so an
    // empty quad stands in. The quad is copied because the Flush below empties the list.
    const Orvane::SpriteQuad quad =
        Batch().Pending().empty() ? Orvane::SpriteQuad{} : Batch().Pending().back();
    Batch().Flush();
    return quad;
}

// A sprite of one frame at texel on a blank width x height sheet, with 32 x 32 frames.
void LoadFrame(Sprite& sprite, const VelmTest::TempDir& dir, int width, int height, Orvane::ivec2 texel,
               const std::string& extra = "")
{
    const auto sheet = VelmTest::WriteSheet(dir, "sheet.png", width, height, [](int, int) { return blue; });
    // `extra` follows the Frame entry, so it can add further words such as an Anim with its path.
    sprite.Load(dir.Write("s.spt", sheet.generic_string() + " FrameSize 32 32 Frame " +
                                       std::to_string(texel.x) + " " + std::to_string(texel.y) + " " +
                                       extra));
}

TEST(SpriteDraw, TextureCoordinatesFrameTheFrameOnTheSheet)
{
    const struct
    {
        int width, height;
        Orvane::ivec2 texel;
        bool flip;
        // `size` is compared with frameTo: it is the corner opposite `corner`, not an extent. At
        // texel 32 of a 128 wide sheet, a 32 wide frame runs from 32/128 = 0.25 to 64/128 = 0.5,
        // and a flip swaps these two x values. The fractions are exact in binary, so they can be
        // compared for equality.
        vec2 corner, size;
    } cases[] = {
        {128, 32, {32, 0}, false, {0.25f, 0.0f}, {0.5f, 1.0f}},
        {128, 32, {32, 0}, true, {0.5f, 0.0f}, {0.25f, 1.0f}},
        // The lower-left frame of the image: the sheet is stored bottom row first.
        {64, 64, {0, 32}, false, {0.0f, 0.0f}, {0.5f, 0.5f}},
        {64, 64, {0, 32}, true, {0.5f, 0.0f}, {0.0f, 0.5f}},
        {64, 64, {32, 0}, false, {0.5f, 0.5f}, {1.0f, 1.0f}},
    };
    VelmTest::EnsureShaders();
    for (const auto& c : cases)
    {
        // The cases write the same file names with different contents, so each gets a folder of
        // its own.
        VelmTest::TempDir dir;
        Sprite sprite;
        LoadFrame(sprite, dir, c.width, c.height, c.texel);
        sprite.SetFlipX(c.flip);
        const Orvane::SpriteQuad quad = Drawn(sprite, Orvane::Identity(), {1, 1, 1});
        const std::string which =
            std::to_string(c.width) + "x" + std::to_string(c.height) + (c.flip ? " flipped" : "");
        EXPECT_EQ(quad.frameFrom, c.corner) << which;
        EXPECT_EQ(quad.frameTo, c.size) << which;
    }
}

TEST(SpriteDraw, HandsTheBatchItsSheetClampedWithTheMatrixAndTint)
{
    VelmTest::EnsureShaders();
    VelmTest::TempDir dir;
    Sprite sprite;
    LoadFrame(sprite, dir, 64, 64, {0, 0});
    GLint wrapS = 0, wrapT = 0;
    // Clamping keeps a frame at the sheet's edge from blending with texels of the opposite edge
    // when filtered.
    glGetTextureParameteriv(sprite.GetTexture()->GetHandle(), GL_TEXTURE_WRAP_S, &wrapS);
    glGetTextureParameteriv(sprite.GetTexture()->GetHandle(), GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(wrapS, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(wrapT, GL_CLAMP_TO_EDGE);

    const Orvane::mat3 matrix = Orvane::Translate(0.25f, -0.5f) * Orvane::Scale(3.0f, 2.0f);
    const Orvane::SpriteQuad quad = Drawn(sprite, matrix, {0.5f, 0.25f, 1.0f});
    EXPECT_EQ(quad.texture, sprite.GetTexture());
    EXPECT_EQ(quad.modelToNDC, matrix);
    EXPECT_EQ(quad.tint, Orvane::vec3(0.5f, 0.25f, 1.0f));

    // Drawn would not do here, as it expects exactly one quad; its last Flush has left the batch
    // empty for this check.
    Sprite never;
    never.Draw(matrix, {1, 1, 1});
    EXPECT_TRUE(Batch().Pending().empty()) << "a sprite never loaded draws nothing";
}

TEST(SpriteDraw, AFrameTheSheetLacksShowsFrameZero)
{
    VelmTest::EnsureShaders();
    VelmTest::TempDir dir;
    // The sprite file lists a single Frame, index 0, so index 3 has no entry.
    dir.Write("far.anm", "PlayFrame 3 1 End");
    Sprite sprite;
    LoadFrame(sprite, dir, 128, 32, {64, 0}, "Anim " + (dir.Path() / "far.anm").generic_string());
    // Frame 0 lies at texel 64 on purpose: 64/128 = 0.5 cannot be mistaken for the sheet's own
    // corner at 0.
    EXPECT_EQ(Drawn(sprite, Orvane::Identity(), {1, 1, 1}).frameFrom, vec2(0.5f, 0.0f));
}

// The whole road to the screen: the frame's texels, right way up, mirrored when flipped.
TEST(SpriteDraw, DrawsTheCurrentFrameOfTheSheet)
{
    VelmTest::EnsureShaders();
    VelmTest::TempDir dir;
    // Frame 1 is the sheet's top-right quarter: red on its left half, green on its right.
    const auto sheet = VelmTest::WriteSheet(dir, "sheet.png", 64, 64,
                                            [](int x, int y)
                                            {
                                                if (y >= 32 || x < 32)
                                                    return blue;
                                                return x < 48 ? red : green;
                                            });
    // Frame 1 shows from the start, so no Update is needed before drawing.
    dir.Write("one.anm", "PlayFrame 1 1 End");
    Sprite sprite;
    sprite.Load(dir.Write("s.spt", sheet.generic_string() + " FrameSize 32 32 Frame 0 0 Frame 32 0 Anim " +
                                       (dir.Path() / "one.anm").generic_string()));
    const Orvane::ivec2 window = Orvane::Engine::GetWindow().GetSize();
    // An earlier test may have left another viewport; the sample points below are reckoned from
    // the full window.
    glViewport(0, 0, window.x, window.y);
    const auto pixelsAt = [&](bool flip)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        sprite.SetFlipX(flip);
        sprite.Draw(Orvane::Scale(2.0f, 2.0f), {1, 1, 1});
        // Draw only queues the quad; without the Flush the pixels read would still be the clear
        // colour.
        Batch().Flush();
        const VelmTest::Pixel left = VelmTest::ReadPixel(window.x / 4, window.y / 2);
        const VelmTest::Pixel right = VelmTest::ReadPixel(window.x * 3 / 4, window.y / 2);
        // The bound of 200 leaves room for slight colour differences. Black from the clear and
        // blue from the rest of the sheet both give '?'.
        return std::make_pair(left.r > 200   ? 'r'
                              : left.g > 200 ? 'g'
                                             : '?',
                              right.r > 200   ? 'r'
                              : right.g > 200 ? 'g'
                                              : '?');
    };
    // With the frame spread over the window, a quarter of the width falls on texel 32 + 8 = 40,
    // which is red, and three quarters on 32 + 24 = 56, which is green. Taking the sheet's rows
    // from the wrong end would hit the blue lower half.
    EXPECT_EQ(pixelsAt(false), std::make_pair('r', 'g'));
    EXPECT_EQ(pixelsAt(true), std::make_pair('g', 'r'));
}

} // namespace
