/*
 * Sets up one textured quad either directly in GL or through an open batch, so callers need not
 * know which is in force.
 */
#include "rendering/TexturedDraw.h"

#include "engine/Engine.h"
#include "rendering/Mesh.h"
#include "rendering/QuadBatch.h"
#include "rendering/Texture.h"

namespace Orvane
{

void PrepareTexturedDraw(const Texture& texture, const mat3& modelToNDC)
{
    // Fetched before the batch is looked for, so with no program loaded both ways throw
    // std::out_of_range.
    GLShader* shader = Engine::GetShaderManager().GetShader(0);
    if (QuadBatch* batch = QuadBatch::Open())
    {
        // The whole image, untinted.
        batch->Prepare(QuadBatch::Program::Textured, texture, modelToNDC, {0.0f, 0.0f}, {1.0f, 1.0f},
                       {1.0f, 1.0f, 1.0f});
        return;
    }
    static UniformLocations<2> uniforms({"uModelToNDC", "uTex2d"});
    const auto& [modelToNDCAt, textureAt] = uniforms.In(*shader);
    shader->Use();
    // Uniform calls write to the program in use, so Use comes first.
    glUniformMatrix3fv(modelToNDCAt, 1, GL_FALSE, modelToNDC.data());
    // A sampler takes the unit's number, not the texture's handle.
    glUniform1i(textureAt, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.GetHandle());
}

void DrawTextured(const Mesh& mesh, const Texture& texture, const mat3& modelToNDC)
{
    PrepareTexturedDraw(texture, modelToNDC);
    mesh.Draw();
}

} // namespace Orvane
