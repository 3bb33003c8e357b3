#pragma once

#include "rendering/Math.h"

#include <GL/glew.h>

#include <cstdint>
#include <vector>

namespace Orvane
{

// One GL buffer of vertex data. Move-only; owns its GL name.
class VertexBuffer
{
public:
    explicit VertexBuffer(GLsizei sizeInBytes);
    ~VertexBuffer();
    VertexBuffer(VertexBuffer&& other) noexcept;
    VertexBuffer& operator=(VertexBuffer&& other) noexcept;
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    // Writes the whole buffer from data, which must hold GetSize() bytes.
    void SetData(const void* data);
    // Writes the buffer's first `bytes` bytes (at most GetSize()) from data.
    void SetData(const void* data, GLsizei bytes);

    GLsizei GetSize() const { return size; }
    GLuint GetHandle() const { return handle; }

private:
    GLsizei size = 0;
    GLuint handle = 0;
};

// One GL buffer of 8-bit or 16-bit element indices. Move-only; owns its GL name.
class IndexBuffer
{
public:
    // An empty buffer with no GL name, the state of a mesh before SetIndexBuffer.
    IndexBuffer() = default;
    explicit IndexBuffer(const std::vector<std::uint8_t>& indices);
    // A buffer of 16-bit indices, for meshes of more than 256 vertices.
    static IndexBuffer Wide(const std::vector<std::uint16_t>& indices);
    ~IndexBuffer();
    IndexBuffer(IndexBuffer&& other) noexcept;
    IndexBuffer& operator=(IndexBuffer&& other) noexcept;
    IndexBuffer(const IndexBuffer&) = delete;
    IndexBuffer& operator=(const IndexBuffer&) = delete;

    GLenum GetElementType() const { return elementType; }
    GLsizei GetCount() const { return count; }
    GLuint GetHandle() const { return handle; }

private:
    IndexBuffer(GLenum elementType, GLsizei count, GLsizeiptr bytes, const void* indices);

    GLenum elementType = GL_UNSIGNED_BYTE;
    GLsizei count = 0;
    GLuint handle = 0;
};

// How one attribute is read from a vertex buffer; location doubles as the binding index.
struct VertexAttribute
{
    GLenum componentType = GL_FLOAT;
    GLint componentCount = 0;
    GLuint location = 0;
    GLboolean normalized = GL_FALSE;
    GLuint relativeOffset = 0;
    GLintptr bufferOffset = 0;
    GLsizei stride = 0;
};

// A vertex array with the buffers it owns, drawn with one indexed call. Built with the
// direct-state-access calls: nothing is bound to be filled.
class Mesh
{
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    void AddVertexBuffer(VertexBuffer&& buffer, const std::vector<VertexAttribute>& attributes);
    void SetIndexBuffer(IndexBuffer&& buffer);
    // Binds the vertex array and draws; the caller has set up its program and textures.
    // The vertex array stays bound.
    void Draw() const;
    // Draw, of count indices from the first-th on.
    void Draw(GLsizei first, GLsizei count) const;

    GLuint GetVertexArray() const { return vertexArray; }
    // The vertex buffer added index-th, for a mesh whose vertices change (the sprite batch's).
    VertexBuffer& GetVertexBuffer(std::size_t index) { return vertexBuffers.at(index); }

private:
    GLuint vertexArray = 0;
    std::vector<VertexBuffer> vertexBuffers;
    IndexBuffer indexBuffer;
    GLsizei drawCount = 0;
    GLenum indexType = GL_UNSIGNED_BYTE;
    GLenum primitive = GL_TRIANGLES;
};

// A 1 x 1 quad centred on the origin with texture coordinates (0, 0) at (-0.5, -0.5):
// position at location 0, texture coordinate at location 2. The caller owns it.
Mesh* MakeTexturedQuad();
// The textured quad plus the colour at location 1 on every vertex. The caller owns it.
Mesh* MakeColorQuad(const vec3& color);

} // namespace Orvane
