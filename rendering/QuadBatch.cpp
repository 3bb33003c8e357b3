#include "rendering/QuadBatch.h"

#include "engine/Engine.h"
#include "rendering/GLShader.h"
#include "rendering/Mesh.h"
#include "rendering/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Orvane
{

namespace
{

QuadBatch* openBatch = nullptr;
int openScopes = 0;
bool enabled = true;

// The grid that overlap is judged on, over NDC -1..1 on both axes: cells of 30 x 30
// pixels in the game's window.
constexpr int gridColumns = 48;
constexpr int gridRows = 30;
// Bounding boxes grow by about a pixel on every side, so rounding between this arithmetic
// and the GPU's cannot hide a shared pixel.
constexpr float margin = 0.003f;

// The cells [column0, column1] x [row0, row1] that the quad's bounding box touches; a
// matrix that places the quad nowhere sensible touches every cell.
struct CellSpan
{
    int column0 = 0, column1 = gridColumns - 1, row0 = 0, row1 = gridRows - 1;
};

int Cell(float ndc, int cells)
{
    const float at = (ndc + 1.0f) * 0.5f * static_cast<float>(cells);
    if (!(at > 0.0f))
        return 0;
    if (!(at < static_cast<float>(cells - 1)))
        return cells - 1;
    return static_cast<int>(at);
}

CellSpan SpanOf(const float* m)
{
    // The unit quad's corners are (+-0.5, +-0.5): its box is the centre plus and minus half
    // of the two columns' absolute values.
    const float halfX = 0.5f * (std::fabs(m[0]) + std::fabs(m[3])) + margin;
    const float halfY = 0.5f * (std::fabs(m[1]) + std::fabs(m[4])) + margin;
    const float x0 = m[6] - halfX, x1 = m[6] + halfX, y0 = m[7] - halfY, y1 = m[7] + halfY;
    CellSpan span;
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return span;
    span.column0 = Cell(x0, gridColumns);
    span.column1 = Cell(x1, gridColumns);
    span.row0 = Cell(y0, gridRows);
    span.row1 = Cell(y1, gridRows);
    return span;
}

// The unit quad of MakeTexturedQuad: position, then texture coordinate, per corner.
constexpr float corners[16] = {-0.5f, -0.5f, 0.0f, 0.0f, 0.5f,  -0.5f, 1.0f, 0.0f,
                               0.5f,  0.5f,  1.0f, 1.0f, -0.5f, 0.5f,  0.0f, 1.0f};
constexpr GLubyte indices[6] = {0, 1, 2, 2, 3, 0};

} // namespace

QuadBatch::QuadBatch(const std::filesystem::path& vertexFile, const std::filesystem::path& fragmentFile)
    : shader(std::make_unique<GLShader>(
          "Quad Batch Shader",
          std::vector<GLShader::Source>{{GL_VERTEX_SHADER, vertexFile}, {GL_FRAGMENT_SHADER, fragmentFile}})),
      gridHighWater(static_cast<std::size_t>(gridColumns * gridRows), 0)
{
    glProgramUniform1i(shader->GetHandle(), shader->GetUniformLocation("uTexture"), 0);

    glCreateBuffers(3, buffers);
    glNamedBufferStorage(buffers[0], sizeof(corners), corners, 0);
    glNamedBufferStorage(buffers[1], sizeof(indices), indices, 0);
    glCreateVertexArrays(1, &vertexArray);
    glVertexArrayVertexBuffer(vertexArray, 0, buffers[0], 0, 4 * sizeof(float));
    glVertexArrayElementBuffer(vertexArray, buffers[1]);
    const auto attribute = [this](GLuint location, GLint count, GLuint binding, std::size_t offset)
    {
        glEnableVertexArrayAttrib(vertexArray, location);
        glVertexArrayAttribFormat(vertexArray, location, count, GL_FLOAT, GL_FALSE,
                                  static_cast<GLuint>(offset));
        glVertexArrayAttribBinding(vertexArray, location, binding);
    };
    attribute(0, 2, 0, 0);
    attribute(2, 2, 0, 2 * sizeof(float));
    // One instance a quad: its matrix's three columns, its frame and its tint.
    glVertexArrayVertexBuffer(vertexArray, 1, buffers[2], 0, sizeof(Instance));
    glVertexArrayBindingDivisor(vertexArray, 1, 1);
    attribute(3, 3, 1, offsetof(Instance, modelToNDC));
    attribute(4, 3, 1, offsetof(Instance, modelToNDC) + 3 * sizeof(float));
    attribute(5, 3, 1, offsetof(Instance, modelToNDC) + 6 * sizeof(float));
    attribute(6, 4, 1, offsetof(Instance, frame));
    attribute(7, 3, 1, offsetof(Instance, colour));
}

QuadBatch::~QuadBatch()
{
    if (openBatch == this)
        openBatch = nullptr;
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(3, buffers);
}

QuadBatch::Scope::Scope(QuadBatch* batch)
{
    if (batch == nullptr || !enabled || (openBatch != nullptr && openBatch != batch))
        return;
    openBatch = batch;
    ++openScopes;
    opened = true;
}

QuadBatch::Scope::~Scope()
{
    if (!opened || openBatch == nullptr)
        return;
    if (--openScopes == 0)
    {
        QuadBatch* batch = openBatch;
        openBatch = nullptr;
        batch->Flush();
        batch->hasPrepared = false;
    }
}

QuadBatch* QuadBatch::Open()
{
    return openBatch;
}

void QuadBatch::SetEnabled(bool on)
{
    enabled = on;
}

bool QuadBatch::IsEnabled()
{
    return enabled;
}

void QuadBatch::Prepare(Program program, const Texture& texture, const mat3& modelToNDC, vec2 frameFrom,
                        vec2 frameTo, vec3 colour)
{
    prepared.program = program;
    prepared.texture = texture.GetHandle();
    prepared.opaque = texture.IsOpaque();
    std::copy(modelToNDC.data(), modelToNDC.data() + 9, prepared.instance.modelToNDC);
    prepared.instance.frame[0] = frameFrom.x;
    prepared.instance.frame[1] = frameFrom.y;
    prepared.instance.frame[2] = frameTo.x;
    prepared.instance.frame[3] = frameTo.y;
    prepared.instance.colour[0] = colour.x;
    prepared.instance.colour[1] = colour.y;
    prepared.instance.colour[2] = colour.z;
    hasPrepared = true;
}

bool QuadBatch::Take(const Mesh& mesh)
{
    if (hasPrepared && mesh.IsUnitQuad())
    {
        Gather(prepared);
        return true;
    }
    Flush();
    if (hasPrepared)
        SetUpInItsProgram(prepared);
    return false;
}

void QuadBatch::Gather(const Prepared& quad)
{
    const CellSpan span = SpanOf(quad.instance.modelToNDC);
    // The last run that holds a quad this one may overlap: it must be drawn in that run or
    // after it.
    int after = 0;
    for (int row = span.row0; row <= span.row1; ++row)
        for (int column = span.column0; column <= span.column1; ++column)
            after = std::max(after, gridHighWater[static_cast<std::size_t>(row * gridColumns + column)]);
    // The latest run of the same image, if it is late enough; else a new run at the end.
    std::size_t run = runCount;
    for (std::size_t r = runCount; r-- > static_cast<std::size_t>(std::max(after - 1, 0));)
        if (runs[r].texture == quad.texture)
        {
            run = r;
            break;
        }
    if (run == runCount)
    {
        if (runs.size() == runCount)
            runs.emplace_back();
        runs[run].texture = quad.texture;
        runs[run].opaque = quad.opaque;
        runs[run].instances.clear();
        ++runCount;
    }
    runs[run].instances.push_back(quad.instance);
    ++gathered;
    const int mark = static_cast<int>(run) + 1;
    for (int row = span.row0; row <= span.row1; ++row)
        for (int column = span.column0; column <= span.column1; ++column)
        {
            int& cell = gridHighWater[static_cast<std::size_t>(row * gridColumns + column)];
            cell = std::max(cell, mark);
        }
}

void QuadBatch::Flush()
{
    if (gathered == 0)
        return;
    upload.clear();
    for (std::size_t r = 0; r < runCount; ++r)
        upload.insert(upload.end(), runs[r].instances.begin(), runs[r].instances.end());
    // Fresh storage each time, so a frame still being drawn from the old one does not hold
    // this one up; sized for the most quads a flush has had, so a count that wavers from
    // frame to frame asks for the same size.
    if (upload.size() > instanceCapacity)
        instanceCapacity = upload.size() + upload.size() / 2;
    glNamedBufferData(buffers[2], static_cast<GLsizeiptr>(instanceCapacity * sizeof(Instance)), nullptr,
                      GL_STREAM_DRAW);
    glNamedBufferSubData(buffers[2], 0, static_cast<GLsizeiptr>(upload.size() * sizeof(Instance)),
                         upload.data());

    glUseProgram(shader->GetHandle());
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray);
    GLuint bound = 0;
    GLuint first = 0;
    const bool blendingWasOn = glIsEnabled(GL_BLEND) == GL_TRUE;
    bool blending = blendingWasOn;
    for (std::size_t r = 0; r < runCount; ++r)
    {
        const Run& run = runs[r];
        if (blendingWasOn && run.opaque == blending)
        {
            blending = !run.opaque;
            if (blending)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        if (r == 0 || run.texture != bound)
        {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            bound = run.texture;
        }
        const auto count = static_cast<GLsizei>(run.instances.size());
        glDrawElementsInstancedBaseInstance(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, nullptr, count, first);
        first += static_cast<GLuint>(count);
    }
    if (blending != blendingWasOn)
        glEnable(GL_BLEND);
    runCount = 0;
    gathered = 0;
    std::fill(gridHighWater.begin(), gridHighWater.end(), 0);
}

void QuadBatch::SetUpInItsProgram(const Prepared& quad) const
{
    // A mesh other than the unit quad, drawn by its owner: with the program and uniforms the
    // caller would have set itself.
    GLShader& program = *Engine::GetShaderManager().GetShader(static_cast<std::size_t>(quad.program));
    glUseProgram(program.GetHandle());
    glUniformMatrix3fv(program.GetUniformLocation("uModelToNDC"), 1, GL_FALSE, quad.instance.modelToNDC);
    if (quad.program == Program::Sprite)
    {
        glUniform2fv(program.GetUniformLocation("uTextureCoordinate"), 1, quad.instance.frame);
        glUniform2fv(program.GetUniformLocation("uTexSize"), 1, quad.instance.frame + 2);
        glUniform1i(program.GetUniformLocation("uTexture"), 0);
        glUniform3fv(program.GetUniformLocation("uColor"), 1, quad.instance.colour);
    }
    else
        glUniform1i(program.GetUniformLocation("uTex2d"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, quad.texture);
}

void QuadBatch::FlushBeforeDirectDraw()
{
    Flush();
    hasPrepared = false;
}

} // namespace Orvane
