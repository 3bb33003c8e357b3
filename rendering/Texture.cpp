#include "rendering/Texture.h"

#include "engine/DataFile.h"

#include <stb_image.h>

#include <cstdio>
#include <memory>

namespace Orvane
{

Texture::~Texture()
{
    if (handle != 0)
        glDeleteTextures(1, &handle);
}

bool Texture::LoadFromFile(const std::filesystem::path& path)
{
    stbi_set_flip_vertically_on_load(1);
    if (!DataFile::CanRead(path))
        return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.string().c_str(), "rb"),
                                                         &std::fclose);
    if (!file)
        return false;
    int newWidth = 0;
    int newHeight = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_file(file.get(), &newWidth, &newHeight, &channels, STBI_rgb_alpha), &stbi_image_free);
    if (!pixels)
        return false;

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
    return true;
}

} // namespace Orvane
