#include "rendering/SpriteBatch.h"

#include "engine/Engine.h"
#include "rendering/GLShader.h"
#include "rendering/Mesh.h"
#include "rendering/Texture.h"
#include "rendering/TextureAtlas.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace Orvane
{

namespace
{

// The quads the batch holds; their four vertices each are numbered by 16-bit indices. A full
// batch is sent at once, and where the game may run on 8 or more processor threads also
// handed to the driver, so the rasteriser draws it while the game goes on filling the next.
// llvmpipe rasterises only what has been flushed, and each hand-over makes it visit every
// tile once more: at 10,000 quads a frame the hand-over gains 11 % on 15 threads and 2 % on
// 8, and loses 2 % on 4 and 4 % on 2 (see docs/MEASUREMENTS.md).
constexpr std::size_t quadsABatch = 2048;
constexpr int threadsToHandOver = 8;

// The processor threads this process may run on (a machine's, or fewer under taskset).
int ThreadsOfThisProcess()
{
    cpu_set_t threads;
    CPU_ZERO(&threads);
    if (sched_getaffinity(0, sizeof threads, &threads) == 0)
        return CPU_COUNT(&threads);
    return static_cast<int>(std::thread::hardware_concurrency());
}

// A run of quads drawn with one call: one texture, blending on or off.
struct Run
{
    GLuint texture = 0;
    bool blended = true;
    std::size_t first = 0;
    std::size_t count = 0;
};

} // namespace

SpriteBatch::SpriteBatch(const std::filesystem::path& vertexFile, const std::filesystem::path& fragmentFile)
    : shader(std::make_unique<GLShader>(
          "Sprite Batch Shader",
          std::vector<GLShader::Source>{{GL_VERTEX_SHADER, vertexFile}, {GL_FRAGMENT_SHADER, fragmentFile}})),
      stream(std::make_unique<Mesh>()), handOverFullBatches(ThreadsOfThisProcess() >= threadsToHandOver)
{
    glProgramUniform1i(shader->GetHandle(), shader->GetUniformLocation("uTexture"), 0);
    stream->AddVertexBuffer(VertexBuffer(static_cast<GLsizei>(quadsABatch * 4 * sizeof(Vertex))),
                            VertexLayout());
    std::vector<std::uint16_t> indices;
    indices.reserve(quadsABatch * 6);
    for (std::size_t quad = 0; quad < quadsABatch; ++quad)
        for (const std::size_t corner : {0, 1, 2, 2, 3, 0})
            indices.push_back(static_cast<std::uint16_t>(quad * 4 + corner));
    stream->SetIndexBuffer(IndexBuffer::Wide(indices));
}

SpriteBatch::~SpriteBatch() = default;

std::vector<VertexAttribute> SpriteBatch::VertexLayout()
{
    std::vector<VertexAttribute> attributes;
    const auto attribute = [&attributes](GLuint location, GLint count, std::size_t offset)
    {
        VertexAttribute a;
        a.componentCount = count;
        a.location = location;
        a.relativeOffset = static_cast<GLuint>(offset);
        a.stride = sizeof(Vertex);
        attributes.push_back(a);
    };
    // The matrix's three columns, the frame, the tint and the place in the atlas.
    attribute(0, 3, offsetof(Vertex, modelToNDC));
    attribute(1, 3, offsetof(Vertex, modelToNDC) + 3 * sizeof(float));
    attribute(2, 3, offsetof(Vertex, modelToNDC) + 6 * sizeof(float));
    attribute(3, 4, offsetof(Vertex, frame));
    attribute(4, 3, offsetof(Vertex, tint));
    attribute(5, 4, offsetof(Vertex, place));
    return attributes;
}

void SpriteBatch::Draw(const Texture& texture, const mat3& modelToNDC, vec2 frameFrom, vec2 frameTo,
                       vec3 tint)
{
    pending.push_back({&texture, modelToNDC, frameFrom, frameTo, tint});
    if (log != nullptr)
        log->push_back(pending.back());
    if (pending.size() == quadsABatch)
    {
        Flush();
        if (handOverFullBatches)
            glFlush();
    }
}

void SpriteBatch::Clear()
{
    clearPending = true;
}

bool SpriteBatch::CoversTheView(const SpriteQuad& quad)
{
    if (!quad.texture->IsOpaque())
        return false;
    // The view's corners, taken back into the quad's own square: all inside it, the quad
    // covers every sample of the view.
    const mat3& m = quad.modelToNDC;
    const float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    const float determinant = a * d - b * c;
    if (!(std::abs(determinant) > 0.0f))
        return false;
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f})
        {
            const float px = x - m(0, 2);
            const float py = y - m(1, 2);
            const float u = (d * px - b * py) / determinant;
            const float v = (a * py - c * px) / determinant;
            if (!(std::abs(u) < 0.5f && std::abs(v) < 0.5f))
                return false;
        }
    return true;
}

void SpriteBatch::Flush()
{
    if (clearPending)
    {
        clearPending = false;
        if (pending.empty() || !CoversTheView(pending.front()))
            glClear(GL_COLOR_BUFFER_BIT);
    }
    if (pending.empty())
        return;
    const TextureAtlas& atlas = Engine::GetTextureManager().Atlas();
    glUseProgram(shader->GetHandle());
    glActiveTexture(GL_TEXTURE0);
    const bool blendingWasOn = glIsEnabled(GL_BLEND) == GL_TRUE;
    bool blending = blendingWasOn;
    bool seeThroughSeen = false;
    std::vector<Run> runs;
    vertices.resize(pending.size() * 4);
    for (std::size_t i = 0; i < pending.size(); ++i)
    {
        const SpriteQuad& quad = pending[i];
        const Texture& image = *quad.texture;
        Run key;
        const TextureAtlas::Place* place = atlas.Find(image);
        key.texture = place != nullptr ? atlas.GetTexture().GetHandle() : image.GetHandle();
        // Opaque quads before the first see-through one cover what is behind them: with
        // blending or without, the same pixels.
        seeThroughSeen = seeThroughSeen || !image.IsOpaque();
        key.blended = blendingWasOn && seeThroughSeen;
        if (runs.empty() || oneDrawAQuad || runs.back().texture != key.texture ||
            runs.back().blended != key.blended)
        {
            key.first = i;
            runs.push_back(key);
        }
        ++runs.back().count;

        Vertex vertex;
        std::copy(quad.modelToNDC.data(), quad.modelToNDC.data() + 9, vertex.modelToNDC);
        vertex.frame[0] = quad.frameFrom.x;
        vertex.frame[1] = quad.frameFrom.y;
        vertex.frame[2] = quad.frameTo.x;
        vertex.frame[3] = quad.frameTo.y;
        vertex.tint[0] = quad.tint.x;
        vertex.tint[1] = quad.tint.y;
        vertex.tint[2] = quad.tint.z;
        vertex.place[0] = place != nullptr ? static_cast<float>(place->x) : 0.0f;
        vertex.place[1] = place != nullptr ? static_cast<float>(place->y) : 0.0f;
        vertex.place[2] = static_cast<float>(image.GetWidth()) * (image.IsClamped() ? 1.0f : -1.0f);
        vertex.place[3] = static_cast<float>(image.GetHeight());
        std::fill_n(&vertices[i * 4], 4, vertex);
    }
    stream->GetVertexBuffer(0).SetData(vertices.data(),
                                       static_cast<GLsizei>(vertices.size() * sizeof(Vertex)));
    GLuint bound = 0;
    lastDrawCalls = 0;
    for (const Run& run : runs)
    {
        if (run.blended != blending)
        {
            blending = run.blended;
            if (blending)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        if (lastDrawCalls == 0 || run.texture != bound)
        {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            bound = run.texture;
        }
        stream->Draw(static_cast<GLsizei>(run.first * 6), static_cast<GLsizei>(run.count * 6));
        ++lastDrawCalls;
    }
    if (blending != blendingWasOn)
        glEnable(GL_BLEND);
    pending.clear();
}

} // namespace Orvane
