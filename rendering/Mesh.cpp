/*
 * Puts vertex and index data into GL buffers and draws them through a vertex array. Buffers are
 * moved into a mesh: each one is first wired to the vertex array by its GL name, then kept by the
 * mesh so that the name outlives the wiring. The index buffer also supplies the count and element
 * type that drawing uses, so it has to be set before a draw shows anything. The quad builders at
 * the end follow this same path. All of it, destructors included, needs the GL context current.
 */
#include "rendering/Mesh.h"

#include <algorithm>
#include <utility>

namespace Orvane
{

VertexBuffer::VertexBuffer(GLsizei sizeInBytes) : size(sizeInBytes)
{
    glCreateBuffers(1, &handle);
    // This storage cannot be resized, and without GL_DYNAMIC_STORAGE_BIT GL would refuse the
    // writes SetData makes. The contents are undefined until the first SetData.
    glNamedBufferStorage(handle, size, nullptr, GL_DYNAMIC_STORAGE_BIT);
}

VertexBuffer::~VertexBuffer()
{
    if (handle != 0)
        glDeleteBuffers(1, &handle);
}

// Zeroing the source's handle leaves one owner of the name, so the moved-from destructor deletes
// nothing.
VertexBuffer::VertexBuffer(VertexBuffer&& other) noexcept
    : size(std::exchange(other.size, 0)), handle(std::exchange(other.handle, 0))
{
}

VertexBuffer& VertexBuffer::operator=(VertexBuffer&& other) noexcept
{
    // On self-assignment the delete below would destroy the very buffer being kept.
    if (this != &other)
    {
        if (handle != 0)
            glDeleteBuffers(1, &handle);
        size = std::exchange(other.size, 0);
        handle = std::exchange(other.handle, 0);
    }
    return *this;
}

void VertexBuffer::SetData(const void* data)
{
    glNamedBufferSubData(handle, 0, size, data);
}

void VertexBuffer::SetData(const void* data, GLsizei bytes)
{
    // GL rejects a write past the end outright, so a longer request is cut to the buffer's size.
    glNamedBufferSubData(handle, 0, std::min(bytes, size), data);
}

IndexBuffer::IndexBuffer(const std::vector<std::uint8_t>& indices)
    : IndexBuffer(GL_UNSIGNED_BYTE, static_cast<GLsizei>(indices.size()),
                  static_cast<GLsizeiptr>(indices.size()), indices.data())
{
}

IndexBuffer::IndexBuffer(GLenum elementType_, GLsizei count_, GLsizeiptr bytes, const void* indices)
    : elementType(elementType_), count(count_)
{
    glCreateBuffers(1, &handle);
    glNamedBufferStorage(handle, bytes, indices, GL_DYNAMIC_STORAGE_BIT);
}

IndexBuffer IndexBuffer::Wide(const std::vector<std::uint16_t>& indices)
{
    return IndexBuffer(GL_UNSIGNED_SHORT, static_cast<GLsizei>(indices.size()),
                       static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data());
}

IndexBuffer::~IndexBuffer()
{
    if (handle != 0)
        glDeleteBuffers(1, &handle);
}

IndexBuffer::IndexBuffer(IndexBuffer&& other) noexcept
    : elementType(other.elementType), count(std::exchange(other.count, 0)),
      handle(std::exchange(other.handle, 0))
{
}

IndexBuffer& IndexBuffer::operator=(IndexBuffer&& other) noexcept
{
    if (this != &other)
    {
        if (handle != 0)
            glDeleteBuffers(1, &handle);
        elementType = other.elementType;
        count = std::exchange(other.count, 0);
        handle = std::exchange(other.handle, 0);
    }
    return *this;
}

Mesh::Mesh()
{
    glCreateVertexArrays(1, &vertexArray);
}

Mesh::~Mesh()
{
    glDeleteVertexArrays(1, &vertexArray);
    // The buffers delete their own names as the members go: the index buffer, then the
    // vertex buffers.
}

void Mesh::AddVertexBuffer(VertexBuffer&& buffer, const std::vector<VertexAttribute>& attributes)
{
    for (const VertexAttribute& attribute : attributes)
    {
        glEnableVertexArrayAttrib(vertexArray, attribute.location);
        // The name is read here, before the move below empties the buffer. Moving the wrapper
        // keeps the GL name, so this wiring also holds when the vector grows.
        glVertexArrayVertexBuffer(vertexArray, attribute.location, buffer.GetHandle(), attribute.bufferOffset,
                                  attribute.stride);
        glVertexArrayAttribFormat(vertexArray, attribute.location, attribute.componentCount,
                                  attribute.componentType, attribute.normalized, attribute.relativeOffset);
        glVertexArrayAttribBinding(vertexArray, attribute.location, attribute.location);
    }
    vertexBuffers.push_back(std::move(buffer));
}

void Mesh::SetIndexBuffer(IndexBuffer&& buffer)
{
    glVertexArrayElementBuffer(vertexArray, buffer.GetHandle());
    // Count and type are copied out before the move, which sets the source's count to 0.
    drawCount = buffer.GetCount();
    indexType = buffer.GetElementType();
    indexBuffer = std::move(buffer);
}

void Mesh::Draw() const
{
    Draw(0, drawCount);
}

void Mesh::Draw(GLsizei first, GLsizei count) const
{
    // glDrawElements takes its start as a byte offset, so first is scaled by the index size: index
    // 6 of a 16-bit buffer starts at byte 12.
    const std::size_t indexBytes = indexType == GL_UNSIGNED_SHORT ? 2 : indexType == GL_UNSIGNED_INT ? 4 : 1;
    glBindVertexArray(vertexArray);
    glDrawElements(primitive, count, indexType,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(first) * indexBytes));
}

namespace
{
VertexBuffer MakeVec2Buffer(const vec2 (&values)[4])
{
    // Taking the array by reference keeps its length, so sizeof gives all four corners, 32 bytes,
    // not a pointer's size.
    VertexBuffer buffer(sizeof(values));
    buffer.SetData(values);
    return buffer;
}

VertexAttribute FloatAttribute(GLuint location, GLint count)
{
    VertexAttribute attribute;
    attribute.componentCount = count;
    attribute.location = location;
    // Tightly packed: two floats give a stride of 8 bytes.
    attribute.stride = static_cast<GLsizei>(sizeof(float) * static_cast<std::size_t>(count));
    return attribute;
}
} // namespace

Mesh* MakeTexturedQuad()
{
    static constexpr vec2 positions[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    static constexpr vec2 texCoords[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    Mesh* mesh = new Mesh();
    mesh->AddVertexBuffer(MakeVec2Buffer(positions), {FloatAttribute(0, 2)});
    mesh->AddVertexBuffer(MakeVec2Buffer(texCoords), {FloatAttribute(2, 2)});
    // Two triangles sharing the diagonal from corner 0 to corner 2, both counter-clockwise.
    mesh->SetIndexBuffer(IndexBuffer({0, 1, 2, 2, 3, 0}));
    return mesh;
}

Mesh* MakeColorQuad(const vec3& color)
{
    Mesh* mesh = MakeTexturedQuad();
    const vec3 colors[4] = {color, color, color, color};
    VertexBuffer buffer(sizeof(colors));
    buffer.SetData(colors);
    mesh->AddVertexBuffer(std::move(buffer), {FloatAttribute(1, 3)});
    return mesh;
}

} // namespace Orvane
