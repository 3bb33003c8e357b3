#pragma once

#include "rendering/GLShader.h"
#include "rendering/QuadBatch.h"

#include <memory>
#include <vector>

namespace Orvane
{

// Owns the game's three programs, handed out by their fixed index:
// 0 textured quads, 1 vertex-coloured quads, 2 sprite frames.
class ShaderManager
{
public:
    ShaderManager() = default;
    ~ShaderManager();
    ShaderManager(const ShaderManager&) = delete;
    ShaderManager& operator=(const ShaderManager&) = delete;

    // Builds the three programs in index order, then the quad batch and its program; throws
    // the first failure. Programs built before the failing one stay in the list.
    void LoadDefaultShaders();
    // What the game's states gather their pictures' quads in (QuadBatch::Scope); null
    // before LoadDefaultShaders.
    QuadBatch* GetQuadBatch() const { return quadBatch.get(); }
    // Throws std::out_of_range for an index past the list. Owned by the manager.
    GLShader* GetShader(std::size_t index) const { return shaders.at(index); }
    std::size_t Count() const { return shaders.size(); }
    // The program at index, or null when fewer are loaded.
    GLShader* Find(std::size_t index) const { return index < shaders.size() ? shaders[index] : nullptr; }

private:
    std::vector<GLShader*> shaders;
    std::unique_ptr<QuadBatch> quadBatch;
};

} // namespace Orvane
