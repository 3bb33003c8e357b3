#include "RenderingTestSupport.h"

#include "engine/Engine.h"
#include "rendering/Mesh.h"
#include "rendering/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using VelmTest::Rgb;

namespace
{

// A 4 x 2 sheet, top row first as in the file:  A B C D
//                                               E F G H
const Rgb A{255, 0, 0}, B{0, 255, 0}, C{255, 255, 255}, D{0, 0, 255};
const Rgb E{255, 255, 0}, F{0, 255, 255}, G{255, 0, 255}, H{128, 64, 32};

std::vector<std::uint8_t> SheetPixels()
{
    std::vector<std::uint8_t> pixels;
    for (const Rgb& texel : {A, B, C, D, E, F, G, H})
        for (int channel : {texel.r, texel.g, texel.b, 255})
            pixels.push_back(static_cast<std::uint8_t>(channel));
    return pixels;
}

struct Frame
{
    int x, y;          // top-left texel, y down from the file's top row
    int width, height; // texels
    bool flip;
};

// Program 2 as a sprite drives it: the frame's bottom-left and top-right corners in texture
// coordinates of a sheet stored bottom row first, x exchanged to mirror.
void DrawFrame(const Orvane::Texture& sheet, const Frame& frame, const Orvane::vec3& colour)
{
    const float w = static_cast<float>(sheet.GetWidth());
    const float h = static_cast<float>(sheet.GetHeight());
    Orvane::vec2 bottomLeft(frame.x / w, (sheet.GetHeight() - frame.height - frame.y) / h);
    Orvane::vec2 topRight((frame.x + frame.width) / w, (sheet.GetHeight() - frame.y) / h);
    if (frame.flip)
        std::swap(bottomLeft.x, topRight.x);

    Orvane::GLShader& shader = *Orvane::Engine::GetShaderManager().GetShader(2);
    VelmTest::UseWithIdentity(shader);
    glUniform2fv(shader.GetUniformLocation("uTextureCoordinate"), 1, &bottomLeft.x);
    glUniform2fv(shader.GetUniformLocation("uTexSize"), 1, &topRight.x);
    glUniform1i(shader.GetUniformLocation("uTexture"), 0);
    glUniform3fv(shader.GetUniformLocation("uColor"), 1, &colour.x);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sheet.GetHandle());
    std::unique_ptr<Orvane::Mesh> quad(Orvane::MakeTexturedQuad());
    quad->Draw();
}

// The centres of the quad's four quarters in the 64-pixel area (the quad spans 16..47).
constexpr int left = 24, right = 40, bottom = 24, top = 40;

class AnimationShaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        VelmTest::EnsureShaders();
        ASSERT_TRUE(sheet.LoadFromFile(VelmTest::WritePng(dir.Path() / "sheet.png", 4, 2, 4, SheetPixels())));
    }

    VelmTest::TempDir dir;
    Orvane::Texture sheet;
};

TEST_F(AnimationShaderTest, DrawsTheFrameItIsGivenMirroredWhenTheXValuesAreExchanged)
{
    struct Case
    {
        const char* what;
        Frame frame;
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"first 2 x 2 frame", {0, 0, 2, 2, false}, A, B, E, F},
        {"second 2 x 2 frame", {2, 0, 2, 2, false}, C, D, G, H},
        {"second 2 x 2 frame mirrored", {2, 0, 2, 2, true}, D, C, H, G},
        {"1 x 1 frame on the top row", {1, 0, 1, 1, false}, B, B, B, B},
        {"1 x 1 frame on the bottom row", {3, 1, 1, 1, false}, H, H, H, H},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VelmTest::DrawArea area;
        DrawFrame(sheet, c.frame, {1.0f, 1.0f, 1.0f});
        EXPECT_EQ(VelmTest::ReadRgb(left, top), c.topLeft);
        EXPECT_EQ(VelmTest::ReadRgb(right, top), c.topRight);
        EXPECT_EQ(VelmTest::ReadRgb(left, bottom), c.bottomLeft);
        EXPECT_EQ(VelmTest::ReadRgb(right, bottom), c.bottomRight);
    }
}

// The sprite's colour multiplies the texel: white leaves it as it is, and an element's
// colour shows at full strength (the game's red is pure red on a white texel).
TEST_F(AnimationShaderTest, ColourTintsTheFrame)
{
    struct Case
    {
        const char* what;
        Frame texel;
        Orvane::vec3 colour;
        Rgb expected;
    };
    const Case cases[] = {
        {"white on white", {2, 0, 1, 1, false}, {1.0f, 1.0f, 1.0f}, C},
        {"red on white", {2, 0, 1, 1, false}, {1.0f, 0.0f, 0.0f}, {255, 0, 0}},
        {"half blue on white", {2, 0, 1, 1, false}, {0.0f, 0.0f, 0.5f}, {0, 0, 128}},
        {"orange on brown", {3, 1, 1, 1, false}, {1.0f, 0.5f, 0.0f}, {128, 32, 0}},
        {"white on brown", {3, 1, 1, 1, false}, {1.0f, 1.0f, 1.0f}, H},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VelmTest::DrawArea area;
        DrawFrame(sheet, c.texel, c.colour);
        const Rgb tinted = VelmTest::ReadRgb(left, top);
        // One step either way for the rounding of a product to 8 bits.
        EXPECT_NEAR(tinted.r, c.expected.r, 1) << tinted;
        EXPECT_NEAR(tinted.g, c.expected.g, 1) << tinted;
        EXPECT_NEAR(tinted.b, c.expected.b, 1) << tinted;
    }
}

} // namespace
