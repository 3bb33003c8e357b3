/*
 * Draws the same random scenes of overlapping textured quads twice, once quad by quad and once
 * inside a QuadBatch::Scope, and requires the two framebuffers to match byte for byte. The fixture
 * makes three small images and two unit-quad meshes; Scene turns a seed into a list of quads,
 * Prepare sets up the program for one quad, and Draw runs a list and reads the window back. Each
 * mesh draw relies on the Prepare just before it. A second test covers the on/off switch and the
 * drawing of gathered quads when another program is made current.
 */
#include "RenderingTestSupport.h"

#include "engine/Engine.h"
#include "rendering/Mesh.h"
#include "rendering/QuadBatch.h"
#include "rendering/Texture.h"
#include "rendering/TexturedDraw.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace
{

using Orvane::mat3;
using Orvane::QuadBatch;
using Orvane::vec2;
using Orvane::vec3;

// An 8 x 8 picture: opaque, or with see-through and half see-through texels.
std::vector<std::uint8_t> Picture(int seed, bool opaque)
{
    // A fixed seed gives the same bytes on each run, so a failing scene can be drawn again.
    std::mt19937 random(static_cast<unsigned>(seed));
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 64; ++i)
    {
        for (int channel = 0; channel < 3; ++channel)
            pixels.push_back(static_cast<std::uint8_t>(random() % 256));
        // With 255 listed twice, about half the texels come out opaque, a quarter invisible and a
        // quarter partly see-through.
        const std::uint8_t alphas[] = {0, 96, 255, 255};
        pixels.push_back(opaque ? 255 : alphas[random() % 4]);
    }
    return pixels;
}

// A unit quad that is not the one MakeTexturedQuad makes, so the batch must let its owner
// draw it.
Orvane::Mesh* HandMadeQuad()
{
    const vec2 positions[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const vec2 texCoords[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // The caller owns the mesh; SetUp puts it straight into a unique_ptr.
    auto* mesh = new Orvane::Mesh();
    // Inside std::pair the arrays decay to pointers, so `values` no longer knows its length.
    // Positions go to attribute location 0 and texture coordinates to location 2.
    for (const auto& [values, location] : {std::pair{positions, 0u}, std::pair{texCoords, 2u}})
    {
        // The size is taken from `positions` for both passes, because sizeof(values) would be the
        // size of a pointer. This holds while the two arrays have the same length and element
        // type.
        Orvane::VertexBuffer buffer(sizeof(positions));
        buffer.SetData(values);
        Orvane::VertexAttribute attribute;
        attribute.componentCount = 2;
        attribute.location = location;
        attribute.stride = sizeof(vec2);
        mesh->AddVertexBuffer(std::move(buffer), {attribute});
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    mesh->SetIndexBuffer(Orvane::IndexBuffer({0, 1, 2, 2, 3, 0}));
    return mesh;
}

// The random choices for one draw. `from`, `to` and `colour` matter only when `frame` is set; a
// whole image ignores them.
struct Quad
{
    int image;
    bool frame; // a tinted frame through the sprite program, or the whole image
    mat3 modelToNDC;
    // Opposite corners of the frame in texture coordinates; from.x is greater than to.x when the
    // frame is mirrored.
    vec2 from, to;
    vec3 colour;
    bool handMade;
};

class QuadBatchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // This has to come first: the meshes and textures below are GL objects and need a context.
        VelmTest::EnsureShaders();
        unitQuad.reset(Orvane::MakeTexturedQuad());
        handMade.reset(HandMadeQuad());
        for (int i = 0; i < 3; ++i)
        {
            images.push_back(std::make_unique<Orvane::Texture>());
            // Only image 2 is written fully opaque, so scenes mix images that need blending with
            // one that does not.
            ASSERT_TRUE(images.back()->LoadFromFile(VelmTest::WritePng(
                dir.Path() / ("image" + std::to_string(i) + ".png"), 8, 8, 4, Picture(i, i == 2))));
        }
        // If the opaque flag came out the same for each image, the scenes would no longer mix the
        // two kinds, so the setup stops here.
        ASSERT_TRUE(images[2]->IsOpaque());
        ASSERT_FALSE(images[0]->IsOpaque());
    }

    // Many quads crowded into the middle of the window, so most overlap some other:
    // turned by quarter turns, mirrored, framed and tinted at random.
    std::vector<Quad> Scene(unsigned seed, int count) const
    {
        std::mt19937 random(seed);
        const auto uniform = [&random](float low, float high)
        { return std::uniform_real_distribution<float>(low, high)(random); };
        std::vector<Quad> quads;
        for (int i = 0; i < count; ++i)
        {
            Quad q;
            q.image = static_cast<int>(random() % images.size());
            q.frame = random() % 2 == 0;
            // About one quad in four gets a negative width, which mirrors it.
            const float sx = uniform(0.02f, 0.4f) * (random() % 4 == 0 ? -1.0f : 1.0f);
            // Quarter turns (1.5707964 is half of pi) keep the quads' edges parallel to the
            // window's. Centres lie within 0.6 of the middle and half a side is at most 0.2, so
            // nothing passes 0.8 and no quad is clipped. The order in which the random calls run
            // is up to the compiler, so a seed may give another scene elsewhere; both draws share
            // one list, so the comparison still holds.
            q.modelToNDC = Orvane::Translate(uniform(-0.6f, 0.6f), uniform(-0.6f, 0.6f)) *
                           Orvane::Rotate(static_cast<float>(random() % 4) * 1.5707964f) *
                           Orvane::Scale(sx, uniform(0.02f, 0.4f));
            // Frames start on a texel edge of the 8 x 8 image and span half of it. A draw of 3
            // gives 0.375 to 0.875, texels 3 to 6, so a frame never leaves the image.
            const float x = static_cast<float>(random() % 4) / 8.0f,
                        y = static_cast<float>(random() % 4) / 8.0f;
            q.from = {x, y};
            q.to = {x + 0.5f, y + 0.5f};
            if (random() % 2 == 0)
                std::swap(q.from.x, q.to.x);
            q.colour = {uniform(0.0f, 1.0f), uniform(0.0f, 1.0f), 1.0f};
            // About one quad in sixteen uses the mesh the batch cannot gather, so such draws fall
            // between gathered ones.
            q.handMade = random() % 16 == 0;
            quads.push_back(q);
        }
        return quads;
    }

    // Sets the quad up as its program takes it: directly when no batch gathers.
    void Prepare(const Quad& q) const
    {
        const Orvane::Texture& image = *images[static_cast<std::size_t>(q.image)];
        if (!q.frame)
            Orvane::PrepareTexturedDraw(image, q.modelToNDC);
        else if (QuadBatch* batch = QuadBatch::Open())
            batch->Prepare(QuadBatch::Program::Sprite, image, q.modelToNDC, q.from, q.to, q.colour);
        else
        {
            // Index 2 is the animation program in the manager's table. The glUniform calls write
            // to the current program, so Use must come before them.
            Orvane::GLShader& shader = *Orvane::Engine::GetShaderManager().GetShader(2);
            shader.Use();
            glUniformMatrix3fv(shader.GetUniformLocation("uModelToNDC"), 1, GL_FALSE, q.modelToNDC.data());
            glUniform2fv(shader.GetUniformLocation("uTextureCoordinate"), 1, &q.from.x);
            // uTexSize receives the opposite corner `to`, not a width and height; the batch is
            // given the same two corners.
            glUniform2fv(shader.GetUniformLocation("uTexSize"), 1, &q.to.x);
            glUniform1i(shader.GetUniformLocation("uTexture"), 0);
            glUniform3fv(shader.GetUniformLocation("uColor"), 1, &q.colour.x);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, image.GetHandle());
        }
    }

    std::vector<std::uint8_t> Draw(const std::vector<Quad>& quads, bool gathered)
    {
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        {
            // A null batch leaves nothing open, which gives the quad-by-quad run. The inner block
            // ends the scope before the pixels are read, so quads still gathered at the end must
            // be drawn by then to count.
            const QuadBatch::Scope scope(gathered ? Orvane::Engine::GetShaderManager().GetQuadBatch()
                                                  : nullptr);
            // Without this check a batch that failed to open would compare two identical unbatched
            // runs and pass.
            EXPECT_EQ(QuadBatch::Open() != nullptr, gathered);
            for (const Quad& q : quads)
            {
                Prepare(q);
                (q.handMade ? *handMade : *unitQuad).Draw();
            }
        }
        const Orvane::ivec2 size = Orvane::Engine::GetWindow().GetSize();
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size.x * size.y * 3));
        // Rows are packed tightly to fit the vector. Under the default alignment of 4, a row of 5
        // pixels would take 16 bytes instead of 15 and the read would run past the end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        // Back to GL's initial clear colour, so later tests do not inherit this one.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        return rgb;
    }

    VelmTest::TempDir dir;
    std::vector<std::unique_ptr<Orvane::Texture>> images;
    std::unique_ptr<Orvane::Mesh> unitQuad;
    std::unique_ptr<Orvane::Mesh> handMade;
};

// Blending makes the order of overlapping quads part of the picture: gathering may draw a
// quad before others only where they share no pixel.
TEST_F(QuadBatchTest, GatheredQuadsMakeThePictureTheyMakeOneByOne)
{
    const struct
    {
        unsigned seed;
        int quads;
    } cases[] = {{1, 40}, {2, 300}, {3, 300}, {4, 1000}};
    for (const auto& c : cases)
    {
        const std::vector<Quad> quads = Scene(c.seed, c.quads);
        const std::vector<std::uint8_t> alone = Draw(quads, false);
        const std::vector<std::uint8_t> gathered = Draw(quads, true);
        // Counting differing bytes gives one message per scene instead of one per byte; a pixel
        // wrong in all three channels counts three times.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < alone.size(); ++i)
            differing += alone[i] != gathered[i];
        EXPECT_EQ(differing, 0u) << "seed " << c.seed << ", " << c.quads << " quads";
    }
}

TEST_F(QuadBatchTest, NothingIsGatheredWhenBatchingIsOff)
{
    // The switch outlives any scope, so it is turned on again below. The check in between is an
    // EXPECT, which lets the test go on to that line even when it fails.
    QuadBatch::SetEnabled(false);
    {
        const QuadBatch::Scope scope(Orvane::Engine::GetShaderManager().GetQuadBatch());
        EXPECT_EQ(QuadBatch::Open(), nullptr);
    }
    QuadBatch::SetEnabled(true);
    const QuadBatch::Scope scope(Orvane::Engine::GetShaderManager().GetQuadBatch());
    ASSERT_NE(QuadBatch::Open(), nullptr);
    // A program made current by hand draws everything gathered first.
    Orvane::PrepareTexturedDraw(*images[0], Orvane::Scale(0.5f, 0.5f));
    // This must be the MakeTexturedQuad mesh: the hand-made one would be drawn by its owner and
    // leave the count at 0.
    unitQuad->Draw();
    EXPECT_EQ(QuadBatch::Open()->Gathered(), 1u);
    Orvane::Engine::GetShaderManager().GetShader(1)->Use();
    EXPECT_EQ(QuadBatch::Open()->Gathered(), 0u);
}

} // namespace
