#pragma once

#include "rendering/GLShader.h"
#include "rendering/SpriteBatch.h"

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

    // Builds the three programs in index order, then the sprite batch and its program;
    // throws the first failure. Programs built before the failing one stay in the list.
    void LoadDefaultShaders();
    // What every textured quad of a picture is drawn through. Throws std::runtime_error
    // before LoadDefaultShaders.
    SpriteBatch& GetSpriteBatch() const;
    // Throws std::out_of_range for an index past the list. Owned by the manager.
    GLShader* GetShader(std::size_t index) const { return shaders.at(index); }
    std::size_t Count() const { return shaders.size(); }
    // The program at index, or null when fewer are loaded.
    GLShader* Find(std::size_t index) const { return index < shaders.size() ? shaders[index] : nullptr; }

private:
    std::vector<GLShader*> shaders;
    std::unique_ptr<SpriteBatch> spriteBatch;
};

} // namespace Orvane
