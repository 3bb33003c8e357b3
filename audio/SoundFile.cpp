#include "audio/SoundFile.h"

#include "engine/DataFile.h"

#include <SFML/Audio/InputSoundFile.hpp>

#include <cstdint>
#include <cstring>
#include <fstream>

namespace Orvane
{

namespace
{

std::uint32_t Little32(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::uint16_t Little16(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

// Walks the chunks the way the decoder does (one after the other, no pad bytes) up to the
// samples, against the file's real size.
bool WaveHeaderFits(std::istream& file, std::uintmax_t size)
{
    char riff[12];
    if (!file.read(riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return true;
    std::uintmax_t at = sizeof riff;
    bool format = false;
    for (;;)
    {
        char head[8];
        if (size - at < sizeof head || !file.seekg(static_cast<std::streamoff>(at)) ||
            !file.read(head, sizeof head))
            return false;
        at += sizeof head;
        const std::uint32_t length = Little32(head + 4);
        if (length > size - at)
            return false;
        if (std::memcmp(head, "data", 4) == 0)
            return format;
        if (std::memcmp(head, "fmt ", 4) == 0)
        {
            char fields[16];
            if (length < sizeof fields || !file.read(fields, sizeof fields))
                return false;
            const std::uint16_t channels = Little16(fields + 2);
            const std::uint16_t bitsPerSample = Little16(fields + 14);
            format = channels > 0 && bitsPerSample >= 8;
        }
        at += length;
    }
}

} // namespace

bool SoundFile::CanDecode(const std::filesystem::path& path, bool inMemory)
{
    if (!DataFile::CanRead(path))
        return false;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (error || !file || !WaveHeaderFits(file, size))
        return false;
    if (!inMemory)
        return true;
    // Opening reads the header only; the claim is checked before anything is allocated for it.
    sf::InputSoundFile header;
    return header.openFromFile(path.string()) &&
           header.getSampleCount() <= DataFile::maxSize / sizeof(sf::Int16);
}

} // namespace Orvane
