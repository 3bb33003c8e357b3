/*
 * Checks the quads made by the mesh factories in three ways: the attribute layout GL reports for
 * them, the release of their GL objects on destruction, and the pixels they draw. The quadKinds
 * table drives the first two, so a new kind of quad is covered there by adding a row. The drawing
 * tests render into a DrawArea with identity transforms and read back pixels on both sides of the
 * quad's edges.
 */
#include "RenderingTestSupport.h"

#include "engine/Engine.h"
#include "rendering/Mesh.h"
#include "rendering/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

using Orvane::Mesh;
using VelmTest::DrawArea;
using VelmTest::Rgb;

namespace
{

// What GL should report for one attribute location. Size counts components and stride counts
// bytes, so two floats are 2 and 8. Both are ignored when enabled is 0.
struct Attribute
{
    GLuint location;
    GLint enabled, size, stride;
};

struct QuadKind
{
    const char* name;
    // The caller owns the mesh returned and has to delete it.
    std::function<Mesh*()> make;
    std::vector<Attribute> attributes; // locations 0 to 3
    // Counts distinct buffers, the index buffer included.
    std::size_t bufferCount;
};

// The textured quad has one buffer each for locations 0 and 2 plus the index buffer, which makes
// 3. The colour quad adds three floats per vertex at location 1, hence a stride of 12 and 4
// buffers.
const QuadKind quadKinds[] = {
    {"textured quad",
     [] { return Orvane::MakeTexturedQuad(); },
     {{0, 1, 2, 8}, {1, 0, 0, 0}, {2, 1, 2, 8}, {3, 0, 0, 0}},
     3},
    {"colour quad",
     [] {
         return Orvane::MakeColorQuad({1.0f, 0.0f, 0.0f});
     },
     {{0, 1, 2, 8}, {1, 1, 3, 12}, {2, 1, 2, 8}, {3, 0, 0, 0}},
     4},
};

class MeshTest : public testing::Test
{
protected:
    // The drawing tests fetch programs 0 and 1 from the shader manager, so these must be loaded
    // before a test body runs.
    void SetUp() override { VelmTest::EnsureShaders(); }
};

TEST_F(MeshTest, EachQuadKindEnablesItsAttributeLocations)
{
    for (const QuadKind& kind : quadKinds)
    {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<Mesh> mesh(kind.make());
        for (const Attribute& expected : kind.attributes)
        {
            SCOPED_TRACE(expected.location);
            // Starts at neither valid answer, so a query that writes nothing cannot pass for a
            // disabled attribute.
            GLint enabled = -1;
            glGetVertexArrayIndexediv(mesh->GetVertexArray(), expected.location,
                                      GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
            EXPECT_EQ(enabled, expected.enabled);
            if (expected.enabled == 0)
                continue;
            GLint size = 0;
            glGetVertexArrayIndexediv(mesh->GetVertexArray(), expected.location, GL_VERTEX_ATTRIB_ARRAY_SIZE,
                                      &size);
            EXPECT_EQ(size, expected.size);
            // The stride belongs to the binding point, which is asked for with the array bound.
            GLint stride = 0;
            glBindVertexArray(mesh->GetVertexArray());
            // This query takes a binding point, not an attribute; passing the location relies on
            // each attribute using the binding point of its own number.
            glGetIntegeri_v(GL_VERTEX_BINDING_STRIDE, expected.location, &stride);
            glBindVertexArray(0);
            EXPECT_EQ(stride, expected.stride);
        }
    }
}

TEST_F(MeshTest, DestructionDeletesTheVertexArrayAndEveryBuffer)
{
    for (const QuadKind& kind : quadKinds)
    {
        SCOPED_TRACE(kind.name);
        // A raw pointer, because the test itself deletes the mesh midway and then asks GL about
        // the names it left.
        Mesh* mesh = kind.make();
        const GLuint vertexArray = mesh->GetVertexArray();
        std::set<GLuint> buffers;
        GLint indexBuffer = 0;
        glGetVertexArrayiv(vertexArray, GL_ELEMENT_ARRAY_BUFFER_BINDING, &indexBuffer);
        buffers.insert(static_cast<GLuint>(indexBuffer));
        // The buffer behind a binding point can only be asked for with the array bound.
        glBindVertexArray(vertexArray);
        for (const Attribute& attribute : kind.attributes)
        {
            if (attribute.enabled == 0)
                continue;
            GLint buffer = 0;
            glGetIntegeri_v(GL_VERTEX_BINDING_BUFFER, attribute.location, &buffer);
            buffers.insert(static_cast<GLuint>(buffer));
        }
        glBindVertexArray(0);
        // Zero is GL's answer for no buffer. Taking it out makes a missing binding lower the count
        // and fail the next line.
        buffers.erase(0u);
        ASSERT_EQ(buffers.size(), kind.bufferCount);
        // The names must be live before the delete; otherwise the checks after it would pass
        // without the destructor doing anything.
        for (GLuint buffer : buffers)
            ASSERT_TRUE(glIsBuffer(buffer));

        delete mesh;
        EXPECT_FALSE(glIsVertexArray(vertexArray));
        for (GLuint buffer : buffers)
            EXPECT_FALSE(glIsBuffer(buffer)) << "buffer " << buffer;
    }
}

// The quad with the identity as "uModelToNDC" spans NDC -0.5..0.5: pixels 16 to 47 of the
// 64-pixel area on both axes.
constexpr int low = DrawArea::size / 4;
// NDC 0.5 falls on the pixel edge at 48, so the last covered pixel is 48 - 1 = 47.
constexpr int high = DrawArea::size * 3 / 4 - 1;

// Runs anticlockwise from the bottom left; the braced lists below depend on this order.
struct Corners
{
    Rgb bottomLeft, bottomRight, topRight, topLeft;
};

void ExpectQuadCoversTheMiddleHalf(const Corners& expected)
{
    EXPECT_EQ(VelmTest::ReadRgb(low, low), expected.bottomLeft);
    EXPECT_EQ(VelmTest::ReadRgb(high, low), expected.bottomRight);
    EXPECT_EQ(VelmTest::ReadRgb(high, high), expected.topRight);
    EXPECT_EQ(VelmTest::ReadRgb(low, high), expected.topLeft);
    // Two neighbours of each corner pixel, one beside it and one above or below, so an edge that
    // is one pixel too far out shows.
    const int outside[][2] = {{low - 1, low},   {low, low - 1},   {high + 1, low}, {high, low - 1},
                              {high + 1, high}, {high, high + 1}, {low - 1, high}, {low, high + 1}};
    for (const auto& pixel : outside)
        EXPECT_EQ(VelmTest::ReadRgb(pixel[0], pixel[1]), DrawArea::background)
            << "at (" << pixel[0] << ", " << pixel[1] << ")";
}

TEST_F(MeshTest, TexturedQuadCoversTheMiddleHalfWithTextureCornerZeroZeroAtBottomLeft)
{
    VelmTest::TempDir dir;
    // Top row green, blue; bottom row red, white, as an image viewer shows it.
    const std::vector<std::uint8_t> corners = {0,   255, 0, 255, 0,   0,   255, 255,
                                               255, 0,   0, 255, 255, 255, 255, 255};
    Orvane::Texture texture;
    ASSERT_TRUE(texture.LoadFromFile(VelmTest::WritePng(dir.Path() / "corners.png", 2, 2, 4, corners)));
    std::unique_ptr<Mesh> quad(Orvane::MakeTexturedQuad());

    DrawArea area;
    Orvane::GLShader& shader = *Orvane::Engine::GetShaderManager().GetShader(0);
    VelmTest::UseWithIdentity(shader);
    // glUniform1i acts on the program in use, so it has to follow UseWithIdentity. The 0 matches
    // GL_TEXTURE0, where the texture is bound next.
    glUniform1i(shader.GetUniformLocation("uTex2d"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.GetHandle());
    quad->Draw();
    // The file's bottom row, red and white, comes first here: the image must appear upright
    // although PNG data starts at the top.
    ExpectQuadCoversTheMiddleHalf({{255, 0, 0}, {255, 255, 255}, {0, 0, 255}, {0, 255, 0}});
}

TEST_F(MeshTest, ColourQuadCoversTheMiddleHalfInItsColour)
{
    std::unique_ptr<Mesh> quad(Orvane::MakeColorQuad({0.0f, 1.0f, 0.0f}));
    DrawArea area;
    // No colour uniform is set: the colour passed to MakeColorQuad travels in the mesh's own
    // vertex data, at location 1.
    VelmTest::UseWithIdentity(*Orvane::Engine::GetShaderManager().GetShader(1));
    quad->Draw();
    const Rgb green{0, 255, 0};
    ExpectQuadCoversTheMiddleHalf({green, green, green, green});
}

} // namespace
