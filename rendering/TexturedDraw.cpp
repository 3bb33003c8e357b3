#include "rendering/TexturedDraw.h"

#include "engine/Engine.h"
#include "rendering/Mesh.h"
#include "rendering/Texture.h"

namespace Orvane
{

void PrepareTexturedDraw(const Texture& texture, const mat3& modelToNDC)
{
    GLShader* shader = Engine::GetShaderManager().GetShader(0);
    shader->Use();
    glUniformMatrix3fv(shader->GetUniformLocation("uModelToNDC"), 1, GL_FALSE, modelToNDC.data());
    glUniform1i(shader->GetUniformLocation("uTex2d"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.GetHandle());
}

void DrawTextured(const Mesh& mesh, const Texture& texture, const mat3& modelToNDC)
{
    PrepareTexturedDraw(texture, modelToNDC);
    mesh.Draw();
}

} // namespace Orvane
