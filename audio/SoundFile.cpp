/*
 * Feeds a file's bytes to the audio library through one stream position, and tests the file before
 * decoding. CanDecode walks a WAV's chunks against the real size, then may let the library parse
 * the header, over the same stream that later decoding reads. It rewinds around these steps
 * because they leave the position wherever they stopped. Reads, seeks and tells clear old error
 * bits first, so reaching the end once does not make the next call fail.
 */
#include "audio/SoundFile.h"

#include <SFML/Audio/InputSoundFile.hpp>

#include <cstdint>
#include <cstring>
#include <istream>

namespace Orvane
{

namespace
{

// Unsigned bytes keep 0x80 and above from sign-extending, and the top byte is widened before its
// shift because 0x80 << 24 does not fit an int. Bytes 24 08 00 00 give 0x0824, or 2084.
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
        // With a 16-byte format chunk, the samples of a 44-byte file start at 44, so a claimed
        // length of 1000 exceeds the 0 bytes left.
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
        // Counted from the chunk's start, so the format fields already read do not matter: the
        // next pass seeks to at.
        at += length;
    }
}

} // namespace

SoundFile::SoundFile(const std::filesystem::path& path) : file(DataFile::Open(path)) {}

bool SoundFile::CanDecode(bool inMemory)
{
    if (!IsOpen() || seek(0) != 0 || !WaveHeaderFits(file.Stream(), file.Size()) || seek(0) != 0)
        return false;
    if (!inMemory)
        return true;
    // Opening reads the header only; the claim is checked before anything is allocated for it.
    bool fits = false;
    {
        sf::InputSoundFile header;
        // Dividing the limit, rather than multiplying the claimed count, avoids an overflow.
        fits =
            header.openFromStream(*this) && header.getSampleCount() <= DataFile::maxSize / sizeof(sf::Int16);
    }
    return seek(0) == 0 && fits;
}

sf::Int64 SoundFile::read(void* data, sf::Int64 size)
{
    if (!IsOpen() || size < 0)
        return -1;
    std::istream& stream = file.Stream();
    stream.clear();
    stream.read(static_cast<char*>(data), static_cast<std::streamsize>(size));
    // A read cut short by the end returns the bytes it got, and 0 once none are left.
    return stream.gcount();
}

sf::Int64 SoundFile::seek(sf::Int64 position)
{
    if (!IsOpen())
        return -1;
    std::istream& stream = file.Stream();
    stream.clear();
    if (!stream.seekg(static_cast<std::streamoff>(position)))
        return -1;
    return position;
}

sf::Int64 SoundFile::tell()
{
    if (!IsOpen())
        return -1;
    std::istream& stream = file.Stream();
    stream.clear();
    return static_cast<sf::Int64>(stream.tellg());
}

sf::Int64 SoundFile::getSize()
{
    return IsOpen() ? static_cast<sf::Int64>(file.Size()) : -1;
}

} // namespace Orvane
