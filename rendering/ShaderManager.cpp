/*
 * Builds the programs from a table whose row order is the index callers pass to GetShader, and
 * deletes them by hand because the list holds raw pointers.
 */
#include "rendering/ShaderManager.h"

namespace Orvane
{

ShaderManager::~ShaderManager()
{
    // As a member the batch would outlive this body, so it is released here, before the programs.
    quadBatch.reset();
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
    static constexpr Program programs[] = {
        {"Default Shader", "assets/Shader/default.vert", "assets/Shader/default.frag"},
        {"Basic Model to NDC Shader", "assets/Shader/model_to_ndc_pos2d_clr.vert",
         "assets/Shader/basic_vtx_clr_attribute.frag"},
        {"Animation Shader", "assets/Shader/animation.vert", "assets/Shader/animation.frag"},
    };
    // A second call would append behind the first three, leaving indices 0 to 2 on the earlier
    // programs.
    for (const Program& program : programs)
        shaders.push_back(new GLShader(
            program.name, {{GL_VERTEX_SHADER, program.vertex}, {GL_FRAGMENT_SHADER, program.fragment}}));
    quadBatch = std::make_unique<QuadBatch>("assets/Shader/quad_batch.vert", "assets/Shader/quad_batch.frag");
}

} // namespace Orvane
