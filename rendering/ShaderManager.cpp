/*
 * Creates the game's shader programs and the sprite batch in one loading step, and destroys them
 * together. The programs are raw pointers that the destructor must delete; the batch frees itself
 * through its unique_ptr.
 */
#include "rendering/ShaderManager.h"

#include <stdexcept>

namespace Orvane
{

ShaderManager::~ShaderManager()
{
    spriteBatch.reset();
    for (GLShader* shader : shaders)
    {
        shader->Delete();
        delete shader;
    }
}

void ShaderManager::LoadDefaultShaders()
{
    struct Program
    {
        const char* name;
        const char* vertex;
        const char* fragment;
    };
    // Row order decides the index GetShader takes, so reordering rows would hand callers the wrong
    // program.
    static constexpr Program programs[] = {
        {"Default Shader", "assets/Shader/default.vert", "assets/Shader/default.frag"},
        {"Basic Model to NDC Shader", "assets/Shader/model_to_ndc_pos2d_clr.vert",
         "assets/Shader/basic_vtx_clr_attribute.frag"},
        {"Animation Shader", "assets/Shader/animation.vert", "assets/Shader/animation.frag"},
    };
    for (const Program& program : programs)
        shaders.push_back(new GLShader(
            program.name, {{GL_VERTEX_SHADER, program.vertex}, {GL_FRAGMENT_SHADER, program.fragment}}));
    // Reached only when every program above was built; after a throw there, GetSpriteBatch goes on
    // throwing.
    spriteBatch =
        std::make_unique<SpriteBatch>("assets/Shader/sprite_batch.vert", "assets/Shader/sprite_batch.frag");
}

SpriteBatch& ShaderManager::GetSpriteBatch() const
{
    if (!spriteBatch)
        throw std::runtime_error("The sprite batch is made with the shaders, which are not loaded yet");
    return *spriteBatch;
}

} // namespace Orvane
