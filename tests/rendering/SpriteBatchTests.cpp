#include "RenderingTestSupport.h"
#include "support/Picture.h"

#include "engine/Engine.h"
#include "rendering/Mesh.h"
#include "rendering/SpriteBatch.h"
#include "rendering/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace
{

using Orvane::mat3;
using Orvane::SpriteBatch;
using Orvane::vec2;
using Orvane::vec3;

// A picture of random colours: opaque, or with see-through and half see-through texels.
std::vector<std::uint8_t> Picture(int seed, int width, int height, bool opaque)
{
    std::mt19937 random(static_cast<unsigned>(seed));
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
    {
        for (int channel = 0; channel < 3; ++channel)
            pixels.push_back(static_cast<std::uint8_t>(random() % 256));
        const std::uint8_t alphas[] = {0, 96, 255, 255};
        pixels.push_back(opaque ? 255 : alphas[random() % 4]);
    }
    return pixels;
}

struct Quad
{
    int image;
    bool frame; // a tinted frame through the sprite program, or the whole image
    mat3 modelToNDC;
    vec2 from, to;
    vec3 colour;
};

// How many bytes of two pictures of one size differ.
std::size_t Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i];
    return differing;
}

void ClearWindow()
{
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

class SpriteBatchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        VelmTest::EnsureShaders();
        unitQuad.reset(Orvane::MakeTexturedQuad());
        Orvane::Engine::GetTextureManager().Clear();
    }
    void TearDown() override
    {
        batch().SetOneDrawAQuad(false);
        Orvane::Engine::GetTextureManager().Clear();
    }

    static SpriteBatch& batch() { return Orvane::Engine::GetSpriteBatch(); }

    // Images of sizes whose texel edges fall anywhere in texture coordinates; the last
    // opaque. From the texture manager they are packed into its atlas; made by hand, they
    // are drawn from their own textures. Sheets are clamped, as sprites load them.
    void MakeImages(bool fromManager, bool clamped)
    {
        const struct
        {
            int width, height;
        } sizes[] = {{8, 8}, {5, 7}, {13, 3}, {16, 16}};
        for (int i = 0; i < 4; ++i)
        {
            const auto path =
                VelmTest::WritePng(dir.Path() / ("image" + std::to_string(i) + ".png"), sizes[i].width,
                                   sizes[i].height, 4, Picture(i, sizes[i].width, sizes[i].height, i == 3));
            Orvane::Texture* image = nullptr;
            if (fromManager)
                image = Orvane::Engine::GetTextureManager().Load(path);
            else
            {
                own.push_back(std::make_unique<Orvane::Texture>());
                ASSERT_TRUE(own.back()->LoadFromFile(path));
                image = own.back().get();
            }
            if (clamped)
                image->ClampToEdge();
            images.push_back(image);
        }
        ASSERT_TRUE(images[3]->IsOpaque());
    }

    // The opaque image over the whole window first, then many quads crowded into the
    // middle, so most overlap some other: turned, mirrored, framed past the image's edges
    // and tinted at random.
    std::vector<Quad> Scene(unsigned seed, int count) const
    {
        std::mt19937 random(seed);
        const auto uniform = [&random](float low, float high)
        { return std::uniform_real_distribution<float>(low, high)(random); };
        std::vector<Quad> quads{{3, false, Orvane::Scale(2.0f, 2.0f), {0, 0}, {1, 1}, {1, 1, 1}}};
        for (int i = 0; i < count; ++i)
        {
            Quad q;
            q.image = static_cast<int>(random() % images.size());
            q.frame = random() % 2 == 0;
            const float sx = uniform(0.02f, 0.4f) * (random() % 4 == 0 ? -1.0f : 1.0f);
            q.modelToNDC = Orvane::Translate(uniform(-0.6f, 0.6f), uniform(-0.6f, 0.6f)) *
                           Orvane::Rotate(uniform(0.0f, 6.3f)) * Orvane::Scale(sx, uniform(0.02f, 0.4f));
            q.from = {0.0f, 0.0f};
            q.to = {1.0f, 1.0f};
            q.colour = {1.0f, 1.0f, 1.0f};
            if (q.frame)
            {
                const float x = static_cast<float>(random() % 8) / 4.0f - 0.75f,
                            y = static_cast<float>(random() % 8) / 4.0f - 0.75f;
                q.from = {x, y};
                q.to = {x + 0.75f, y + 0.5f};
                if (random() % 2 == 0)
                    std::swap(q.from.x, q.to.x);
                q.colour = {uniform(0.0f, 1.0f), uniform(0.0f, 1.0f), 1.0f};
            }
            quads.push_back(q);
        }
        return quads;
    }

    // Each quad drawn by itself through the game's own textured and sprite programs.
    std::vector<std::uint8_t> DrawOneByOne(const std::vector<Quad>& quads) const
    {
        ClearWindow();
        Orvane::ShaderManager& shaders = Orvane::Engine::GetShaderManager();
        for (const Quad& q : quads)
        {
            Orvane::GLShader& shader = *shaders.GetShader(q.frame ? 2 : 0);
            shader.Use();
            glUniformMatrix3fv(shader.GetUniformLocation("uModelToNDC"), 1, GL_FALSE, q.modelToNDC.data());
            if (q.frame)
            {
                glUniform2fv(shader.GetUniformLocation("uTextureCoordinate"), 1, &q.from.x);
                glUniform2fv(shader.GetUniformLocation("uTexSize"), 1, &q.to.x);
                glUniform1i(shader.GetUniformLocation("uTexture"), 0);
                glUniform3fv(shader.GetUniformLocation("uColor"), 1, &q.colour.x);
            }
            else
                glUniform1i(shader.GetUniformLocation("uTex2d"), 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, images[static_cast<std::size_t>(q.image)]->GetHandle());
            unitQuad->Draw();
        }
        return VelmTest::ReadBackBuffer().rgb;
    }

    std::vector<std::uint8_t> DrawBatched(const std::vector<Quad>& quads) const
    {
        ClearWindow();
        for (const Quad& q : quads)
            batch().Draw(*images[static_cast<std::size_t>(q.image)], q.modelToNDC, q.from, q.to, q.colour);
        batch().Flush();
        return VelmTest::ReadBackBuffer().rgb;
    }

    VelmTest::TempDir dir;
    std::vector<std::unique_ptr<Orvane::Texture>> own;
    std::vector<Orvane::Texture*> images;
    std::unique_ptr<Orvane::Mesh> unitQuad;
};

// Blending makes the order of overlapping quads part of the picture, and nearest sampling
// makes every texel boundary count: the batch, from the atlas or from each image's own
// texture, clamping or wrapping, must pick the very texels the game's programs pick.
TEST_F(SpriteBatchTest, BatchedQuadsMakeThePictureTheGamesProgramsMakeOneByOne)
{
    const struct
    {
        bool fromAtlas, clamped, oneDrawAQuad;
        unsigned seed;
        int quads;
        int drawCalls; // of the last flush; 0: one a quad, -1: more than two, -2: not counted
    } cases[] = {
        // The opaque start unblended, the rest blended, all from one texture.
        {true, true, false, 1, 300, 2},
        {true, false, false, 2, 300, 2},
        {true, true, true, 3, 40, 0},
        // Each image its own texture: a draw call at every change of image.
        {false, true, false, 4, 300, -1},
        {false, false, false, 5, 40, -1},
        // More than the batch holds: sent in three parts as it fills, blending carried on.
        {true, true, false, 6, 5000, -2},
    };
    for (const auto& c : cases)
    {
        images.clear();
        own.clear();
        Orvane::Engine::GetTextureManager().Clear();
        MakeImages(c.fromAtlas, c.clamped);
        batch().SetOneDrawAQuad(c.oneDrawAQuad);
        const std::vector<Quad> quads = Scene(c.seed, c.quads);
        const std::vector<std::uint8_t> alone = DrawOneByOne(quads);
        const std::vector<std::uint8_t> batched = DrawBatched(quads);
        const std::string which = "seed " + std::to_string(c.seed);
        EXPECT_EQ(Differing(alone, batched), 0u) << which;
        EXPECT_EQ(Orvane::Engine::GetTextureManager().Atlas().Count(), c.fromAtlas ? 4u : 0u) << which;
        if (c.drawCalls > 0)
        {
            EXPECT_EQ(batch().LastDrawCalls(), c.drawCalls) << which;
        }
        else if (c.drawCalls == 0)
        {
            EXPECT_EQ(batch().LastDrawCalls(), static_cast<int>(quads.size())) << which;
        }
        else if (c.drawCalls == -1)
        {
            EXPECT_GT(batch().LastDrawCalls(), 2) << which;
        }
    }
}

// A clear through the batch may be left out only where its first quad paints over every
// sample of the view: drawn over a window of leftovers, each picture is the one a plain
// clear before the same quads makes.
TEST_F(SpriteBatchTest, AClearLeftToTheBatchLeavesThePictureAPlainClearLeaves)
{
    MakeImages(true, true);
    const Orvane::ivec2 window = Orvane::Engine::GetWindow().GetSize();
    glViewport(0, 0, window.x, window.y);
    const struct
    {
        const char* what;
        int image; // -1: no quad at all
        mat3 modelToNDC;
    } cases[] = {
        {"nothing drawn", -1, mat3{}},
        {"an opaque quad over part of the view", 3, Orvane::Scale(1.5f, 2.5f)},
        {"an opaque quad turned, its corners short of the view's", 3,
         Orvane::Rotate(0.3f) * Orvane::Scale(2.6f, 2.6f)},
        {"an opaque quad just inside the view's edge", 3, Orvane::Scale(1.999f, 2.5f)},
        {"a see-through quad over the whole view", 0, Orvane::Scale(3.0f, 3.0f)},
        {"an opaque quad over the whole view, exactly", 3, Orvane::Scale(2.0f, 2.0f)},
        {"an opaque quad turned, over the whole view", 3, Orvane::Rotate(0.3f) * Orvane::Scale(4.0f, 4.0f)},
    };
    const auto leftovers = []
    {
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    };
    for (const auto& c : cases)
    {
        leftovers();
        glClear(GL_COLOR_BUFFER_BIT);
        if (c.image >= 0)
            batch().Draw(*images[static_cast<std::size_t>(c.image)], c.modelToNDC);
        batch().Flush();
        const std::vector<std::uint8_t> cleared = VelmTest::ReadBackBuffer().rgb;

        leftovers();
        batch().Clear();
        if (c.image >= 0)
            batch().Draw(*images[static_cast<std::size_t>(c.image)], c.modelToNDC);
        batch().Flush();
        const std::vector<std::uint8_t> leftToTheBatch = VelmTest::ReadBackBuffer().rgb;
        EXPECT_EQ(Differing(cleared, leftToTheBatch), 0u) << c.what;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

// Code that draws through GL itself between two batched quads draws what it says, at once:
// its own program and mesh, never a copy of a batched quad. After a flush it lands over the
// quads drawn before it; without one, they reach the screen after it, at the next flush.
TEST_F(SpriteBatchTest, APlainGLDrawBetweenTwoBatchedQuadsDrawsWhatItSays)
{
    MakeImages(true, true);
    const Orvane::ivec2 window = Orvane::Engine::GetWindow().GetSize();
    glViewport(0, 0, window.x, window.y);
    const std::unique_ptr<Orvane::Mesh> redQuad(Orvane::MakeColorQuad({1.0f, 0.0f, 0.0f}));
    Orvane::GLShader& plain = *Orvane::Engine::GetShaderManager().GetShader(1);
    const VelmTest::Rgb red{255, 0, 0};
    for (const bool flushFirst : {true, false})
    {
        ClearWindow();
        const VelmTest::Rgb background = VelmTest::ReadRgb(window.x / 2, window.y / 2);
        // The opaque image over the left half, a red square in the middle through the plain
        // colour program, the opaque image again, small, in the very middle.
        batch().Draw(*images[3], Orvane::Translate(-0.5f, 0.0f) * Orvane::Scale(1.0f, 2.0f));
        if (flushFirst)
            batch().Flush();
        glUseProgram(plain.GetHandle());
        const mat3 square = Orvane::Scale(0.5f, 0.5f);
        glUniformMatrix3fv(plain.GetUniformLocation("uModelToNDC"), 1, GL_FALSE, square.data());
        redQuad->Draw();
        batch().Draw(*images[3], Orvane::Scale(0.1f, 0.1f));
        batch().Flush();

        const std::string which = flushFirst ? "flushed first" : "not flushed";
        const VelmTest::Rgb leftHalf = VelmTest::ReadRgb(window.x / 8, window.y / 2);
        EXPECT_EQ(VelmTest::ReadRgb(window.x * 9 / 16, window.y / 2), red) << which;
        EXPECT_EQ(VelmTest::ReadRgb(window.x * 7 / 8, window.y / 2), background) << which;
        EXPECT_NE(leftHalf, background) << which;
        EXPECT_NE(leftHalf, red) << which;
        const VelmTest::Rgb middle = VelmTest::ReadRgb(window.x / 2, window.y / 2);
        EXPECT_NE(middle, red) << which;
        EXPECT_NE(middle, background) << which;
        // Where the red square lies over the left half.
        const VelmTest::Rgb overlap = VelmTest::ReadRgb(window.x * 7 / 16, window.y / 2);
        if (flushFirst)
            EXPECT_EQ(overlap, red) << which;
        else
            EXPECT_NE(overlap, red) << which;
    }
}

} // namespace
