#pragma once

#include "rendering/Math.h"

#include <GL/glew.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace Orvane
{

class GLShader;
class Mesh;
class Texture;

// Gathers the textured unit quads of a picture into as few draw calls as the picture allows.
//
// A software rasteriser pays tens of microseconds for every draw call, and a frame of the
// match makes hundreds of them, one quad each, whose images change from one quad to the
// next (a slime, then its health bar's back and fill, then the next slime). While a Scope
// is open, Sprite::Draw and PrepareTexturedDraw only say what their quad shows, and the
// quad's Mesh::Draw hands it here instead of to GL. When the scope closes, or anything
// draws through GL directly (GLShader::Use), the gathered quads are drawn: one instanced
// draw for each run of quads with one image, every quad with its own matrix, frame and
// tint, through a program that does the same arithmetic as the game's textured and sprite
// programs, so every pixel comes out as it did. A run of an image whose every texel is
// opaque is drawn with blending off, which leaves the same pixels and spares the
// rasteriser reading what is behind it.
//
// Blending makes the order of overlapping quads part of the picture. A quad may join an
// earlier run of its image only when it overlaps no quad drawn after that run started; quads
// that touch no common pixel can be drawn in either order without changing one. Overlap is
// judged on a coarse grid of the window from each quad's bounding box, which can only see
// overlap where there is none, never miss one.
class QuadBatch
{
public:
    // Builds the batch's program from its two files and its vertex array; throws as
    // GLShader does. Needs the GL context.
    QuadBatch(const std::filesystem::path& vertexFile, const std::filesystem::path& fragmentFile);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Gathers the quads drawn while it lives into `batch` (none when null or when batching
    // is switched off); the outermost scope draws them when it ends.
    class Scope
    {
    public:
        explicit Scope(QuadBatch* batch);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool opened = false;
    };

    // The batch that is gathering now, or null.
    static QuadBatch* Open();
    // Off, scopes gather nothing and every quad is drawn by itself as its caller set it up:
    // for checking pictures and for measuring what gathering gains.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Which of the game's programs a quad was set up for: its textured quad program
    // (whole image) or its sprite program (a frame, tinted).
    enum class Program
    {
        Textured = 0,
        Sprite = 2
    };
    // What the next unit quad drawn shows, as the caller would have set it in its program.
    void Prepare(Program program, const Texture& texture, const mat3& modelToNDC, vec2 frameFrom,
                 vec2 frameTo, vec3 colour);
    // Mesh::Draw's question: true when the mesh is a unit quad with a prepared quad, which is
    // then gathered; false when the caller must draw it itself. Everything gathered before
    // it has been drawn by then, and the prepared quad, if any, set up in its program.
    bool Take(const Mesh& mesh);
    // Draws every gathered quad now.
    void Flush();
    // Flush, and forget the prepared quad: its caller's program is about to be replaced.
    void FlushBeforeDirectDraw();

    std::size_t Gathered() const { return gathered; }
    const GLShader& GetShader() const { return *shader; }

private:
    struct Instance
    {
        float modelToNDC[9];
        float frame[4]; // from (x, y), to (z, w)
        float colour[3];
    };
    struct Prepared
    {
        Program program = Program::Textured;
        GLuint texture = 0;
        bool opaque = false;
        Instance instance{};
    };
    struct Run
    {
        GLuint texture = 0;
        bool opaque = false;
        std::vector<Instance> instances;
    };

    void Gather(const Prepared& quad);
    void SetUpInItsProgram(const Prepared& quad) const;

    std::unique_ptr<GLShader> shader;
    GLuint vertexArray = 0;
    GLuint buffers[3] = {}; // corners, indices, instances
    std::size_t instanceCapacity = 0;

    Prepared prepared;
    bool hasPrepared = false;
    std::size_t gathered = 0;
    std::vector<Run> runs; // in draw order; only the first runCount are in use
    std::size_t runCount = 0;
    std::vector<int> gridHighWater; // per cell: 1 + the last run that touches it, 0 for none
    std::vector<Instance> upload;
};

} // namespace Orvane
