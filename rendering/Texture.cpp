/*
 * Makes GL textures, either from an image file or as empty storage to be copied into, and deletes
 * them again. Loading goes through one open stream twice, first for the header and then for the
 * pixels, and changes the object only once the decode has succeeded. Storage made here is
 * immutable, so a new picture or size needs a new GL name and the old one is deleted first. The
 * wrap mode and the result of the alpha scan are kept beside the name, so callers need not ask GL.
 */
#include "rendering/Texture.h"

#include "engine/DataFile.h"

#include <stb_image.h>

#include <istream>
#include <memory>
#include <string>

namespace Orvane
{

Texture::~Texture()
{
    Release();
}

void Texture::Release()
{
    if (handle != 0)
        glDeleteTextures(1, &handle);
    // Zeroed so that a second call, such as the destructor's after an explicit Release, deletes
    // nothing.
    handle = 0;
    width = 0;
    height = 0;
    clamped = false;
    opaque = false;
}

// Leaves opaque false, as Release set it: the texels arrive later by copy and are not examined.
void Texture::Allocate(int newWidth, int newHeight)
{
    Release();
    glCreateTextures(GL_TEXTURE_2D, 1, &handle);
    glTextureStorage2D(handle, 1, GL_RGBA8, newWidth, newHeight);
    width = newWidth;
    height = newHeight;
    glTextureParameteri(handle, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTextureParameteri(handle, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTextureParameteri(handle, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTextureParameteri(handle, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    clamped = true;
}

namespace
{

// The decoder reads the open file through these, so the image is never opened by name.
int ReadBytes(void* user, char* data, int size)
{
    auto& stream = *static_cast<std::istream*>(user);
    stream.read(data, size);
    // A read that runs into the end still delivers what was left: asked for 128 bytes with 30
    // remaining, it reports 30.
    return static_cast<int>(stream.gcount());
}

void SkipBytes(void* user, int count)
{
    auto& stream = *static_cast<std::istream*>(user);
    // A short read sets the fail bit, and seekg does nothing while it is set. The decoder may also
    // pass a negative count to step back, which the relative seek handles.
    stream.clear();
    stream.seekg(count, std::ios_base::cur);
}

int AtEnd(void* user)
{
    auto& stream = *static_cast<std::istream*>(user);
    return stream.peek() == std::istream::traits_type::eof() ? 1 : 0;
}

const stbi_io_callbacks fileReader = {&ReadBytes, &SkipBytes, &AtEnd};

// The GL's limit on either side of a texture.
int MaxTextureSize()
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

} // namespace

bool Texture::LoadFromFile(const std::filesystem::path& path, std::string* why)
{
    const auto fail = [why](std::string reason)
    {
        if (why != nullptr)
            *why = std::move(reason);
        return false;
    };
    // GL takes the first row as the bottom one. The setting is the decoder's own global state, so
    // it is set before each load.
    stbi_set_flip_vertically_on_load(1);
    DataFile file = DataFile::Open(path);
    if (!file.IsOpen())
        return fail(file.SystemReason());
    std::istream& stream = file.Stream();
    int newWidth = 0;
    int newHeight = 0;
    int channels = 0;
    // The header alone says how big the picture is: one the GL cannot hold is refused before
    // gigabytes are decoded for it.
    if (!stbi_info_from_callbacks(&fileReader, &stream, &newWidth, &newHeight, &channels))
        return false;
    const std::string pixelCount = std::to_string(newWidth) + " x " + std::to_string(newHeight) + " pixels";
    if (static_cast<std::uint64_t>(newWidth) * static_cast<std::uint64_t>(newHeight) * 4 > maxDecodedBytes)
        return fail(pixelCount + ", more than the " + std::to_string(maxDecodedBytes / (1024 * 1024)) +
                    " MB a picture may take");
    const int maxSide = MaxTextureSize();
    if (newWidth > maxSide || newHeight > maxSide)
        return fail(pixelCount + ", wider or higher than the driver's textures");
    // Reading the header moved the stream and may have met the end of a short file; the decode
    // must start from byte 0.
    stream.clear();
    if (!stream.seekg(0))
        return false;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_callbacks(&fileReader, &stream, &newWidth, &newHeight, &channels, STBI_rgb_alpha),
        &stbi_image_free);
    // The file is the one checked, but its bytes may have been rewritten in between.
    if (!pixels || newWidth > maxSide || newHeight > maxSide)
        return false;

    // Nothing below returns false, so the old texture is given up only when its replacement is
    // already in memory.
    if (handle != 0)
    {
        glDeleteTextures(1, &handle);
        handle = 0;
    }
    width = newWidth;
    height = newHeight;
    glCreateTextures(GL_TEXTURE_2D, 1, &handle);
    glTextureStorage2D(handle, 1, GL_RGBA8, width, height);
    glTextureSubImage2D(handle, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
    if (handle != 0)
    {
        glTextureParameteri(handle, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTextureParameteri(handle, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTextureParameteri(handle, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTextureParameteri(handle, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    clamped = false;
    const stbi_uc* texels = pixels.get();
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    opaque = true;
    // Alpha is every fourth byte, so texel 2 has it at index 11; the scan stops at the first texel
    // below 255.
    for (std::size_t i = 0; i < count && opaque; ++i)
        opaque = texels[4 * i + 3] == 255;
    return true;
}

void Texture::ClampToEdge()
{
    // With no texture yet, clamped stays false, so the request is not carried over to one made
    // later.
    if (clamped || handle == 0)
        return;
    glTextureParameteri(handle, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTextureParameteri(handle, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    clamped = true;
}

} // namespace Orvane
