#pragma once

#include "rendering/Math.h"

#include <GL/glew.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

namespace Orvane
{

class GLShader;
class Mesh;
class Texture;
class TextureAtlas;
struct VertexAttribute;

// One textured unit quad as it was handed to the sprite batch.
struct SpriteQuad
{
    const Texture* texture = nullptr; // owned by whoever loaded it
    mat3 modelToNDC;
    vec2 frameFrom{0.0f, 0.0f}; // texture coordinate shown at the quad's bottom-left corner
    vec2 frameTo{1.0f, 1.0f};   // and at its top-right corner; exchanging the x values mirrors it
    vec3 tint{1.0f, 1.0f, 1.0f};
};

// The engine's sprite batch: textured unit quads are drawn into it in picture order and
// reach the screen, in that order, at the next Flush.
//
// A software rasteriser pays for every draw call and every state change it is given, so a
// flush sends all its quads as one vertex stream, four vertices a quad, and draws them from
// the state's atlas (TextureManager::Atlas) in as few draw calls as blending needs: the
// opaque quads that open the picture (the background) without blending, which leaves the
// same pixels and spares the rasteriser reading what is behind them, and the rest blended.
// A quad whose image is not in the atlas is drawn from its own texture, in its place. The
// batch holds 2,048 quads; the one that fills it sends them, and, where the machine has the
// cores for it, hands them to the driver, which starts drawing them while the next are
// drawn in.
//
// Nothing else is changed by an open batch: code that draws through GL itself (the collision
// outlines, the GUI layer) calls Flush first, or the quads drawn before it land on top.
class SpriteBatch
{
public:
    // Builds the batch's program from its two files and its vertex stream; throws as
    // GLShader does. Needs the GL context.
    SpriteBatch(const std::filesystem::path& vertexFile, const std::filesystem::path& fragmentFile);
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // The unit quad placed by modelToNDC, showing the texture from frameFrom at its
    // bottom-left corner to frameTo at its top-right (the whole image by default), every
    // texel's colour multiplied by tint. Nearest sampling, clamped to the image's edge for a
    // clamped texture, wrapped for one that repeats. The texture must live until the flush.
    void Draw(const Texture& texture, const mat3& modelToNDC, vec2 frameFrom = {0.0f, 0.0f},
              vec2 frameTo = {1.0f, 1.0f}, vec3 tint = {1.0f, 1.0f, 1.0f});
    // Draws every quad drawn since the last flush, over what the framebuffer holds. Leaves
    // the batch's program, vertex array and texture bound, blending as it found it.
    void Flush();
    // Clears the picture inside the viewport, as glClear(GL_COLOR_BUFFER_BIT) would, before
    // the quads drawn next; it happens at the next flush, with the clear colour set then.
    // When the first of those quads is opaque and covers the whole viewport, which it then
    // paints over sample by sample, the clear is left out: clearing 1440 x 900 pixels of
    // four samples each costs the software rasteriser 0.3 ms of the busiest match's 5 ms
    // frame. What lies outside the viewport may be left as it was (the window paints its
    // bands there every frame).
    void Clear();

    // The quads waiting for the next flush, in picture order.
    const std::vector<SpriteQuad>& Pending() const { return pending; }
    // The draw calls the last flush that drew anything made.
    int LastDrawCalls() const { return lastDrawCalls; }

    // For measuring: each quad its own draw call, with the same pixels.
    void SetOneDrawAQuad(bool on) { oneDrawAQuad = on; }
    // For measuring: every quad drawn is also appended to log (null: no longer). The log
    // must outlive its use here.
    void SetLog(std::vector<SpriteQuad>* log_) { log = log_; }

    const GLShader& GetShader() const { return *shader; }

    // One vertex of the stream: every corner of a quad carries the whole quad.
    struct Vertex
    {
        float modelToNDC[9];
        float frame[4];
        float tint[3];
        float place[4]; // the image's bottom-left texel and size in its texture; width < 0: repeats
    };
    // How the program reads a Vertex from a buffer of them: locations 0 to 5.
    static std::vector<VertexAttribute> VertexLayout();

private:
    // The quad is opaque and holds every corner of the viewport (NDC -1 to 1) inside it.
    static bool CoversTheView(const SpriteQuad& quad);

    std::unique_ptr<GLShader> shader;
    std::unique_ptr<Mesh> stream;
    std::vector<SpriteQuad> pending;
    std::vector<Vertex> vertices;
    int lastDrawCalls = 0;
    bool clearPending = false;
    bool handOverFullBatches;
    bool oneDrawAQuad = false;
    std::vector<SpriteQuad>* log = nullptr;
};

} // namespace Orvane
