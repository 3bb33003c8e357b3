/*
 * Sets up the GL state for drawing one textured quad, or passes the same values to the open batch
 * instead. When a batch is open the functions return before touching any program, uniform or
 * binding themselves.
 */
#include "rendering/TexturedDraw.h"

#include "engine/Engine.h"
#include "rendering/Mesh.h"
#include "rendering/QuadBatch.h"
#include "rendering/Texture.h"

namespace Orvane
{

namespace
{
// The sprite program of the shader manager's table.
constexpr std::size_t animationShader = 2;
} // namespace

void PrepareTexturedDraw(const Texture& texture, const mat3& modelToNDC)
{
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
    // glUniform calls write to the current program, so it must be made current before them.
    shader->Use();
    glUniformMatrix3fv(modelToNDCAt, 1, GL_FALSE, modelToNDC.data());
    glUniform1i(textureAt, 0);
    // Unit 0 matches the 0 just given to the sampler; the bind applies to whichever unit is
    // active.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.GetHandle());
}

void PrepareFrameDraw(const Texture& texture, const mat3& modelToNDC, vec2 frameFrom, vec2 frameTo,
                      vec3 colour)
{
    if (QuadBatch* batch = QuadBatch::Open())
    {
        batch->Prepare(QuadBatch::Program::Sprite, texture, modelToNDC, frameFrom, frameTo, colour);
        return;
    }
    GLShader& shader = *Engine::GetShaderManager().GetShader(animationShader);
    static UniformLocations<5> uniforms(
        {"uModelToNDC", "uTextureCoordinate", "uTexSize", "uTexture", "uColor"});
    const auto& [modelToNDCAt, cornerAt, sizeAt, textureAt, colorAt] = uniforms.In(shader);
    shader.Use();
    glUniformMatrix3fv(modelToNDCAt, 1, GL_FALSE, modelToNDC.data());
    const GLfloat corner[2] = {frameFrom.x, frameFrom.y};
    glUniform2fv(cornerAt, 1, corner);
    // Despite the uniform's name this is the far corner, not an extent: a frame from 0.25 to 0.5
    // sends 0.5.
    const GLfloat size[2] = {frameTo.x, frameTo.y};
    glUniform2fv(sizeAt, 1, size);
    glUniform1i(textureAt, 0);
    const GLfloat rgb[3] = {colour.x, colour.y, colour.z};
    glUniform3fv(colorAt, 1, rgb);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.GetHandle());
}

void DrawTextured(const Mesh& mesh, const Texture& texture, const mat3& modelToNDC)
{
    // Must come before the mesh's draw, which uses the program, matrix and texture set here.
    PrepareTexturedDraw(texture, modelToNDC);
    mesh.Draw();
}

} // namespace Orvane
