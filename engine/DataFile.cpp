#include "engine/DataFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <streambuf>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvane
{

namespace
{

// The system reads a name up to its first zero byte, so a name holding one would reach a
// different, shorter file than the one it spells.
bool HoldsZero(const std::filesystem::path& path)
{
    return path.native().find('\0') != std::string::npos;
}

} // namespace

// The open descriptor as a stream buffer. It reads with pread at its own offset, so a seek
// costs no system call, and it stops at the size the file had when it was checked: a file
// that grows afterwards cannot push a reader past maxSize.
class DataFile::Reader : public std::streambuf
{
public:
    Reader(int descriptor_, std::uintmax_t size_) : descriptor(descriptor_), size(size_) {}
    ~Reader() override { ::close(descriptor); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::uintmax_t Size() const { return size; }
    std::istream& Stream() { return stream; }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (end >= size)
            return traits_type::eof();
        const std::uintmax_t wanted = std::min<std::uintmax_t>(sizeof buffer, size - end);
        ssize_t got = 0;
        do
            got = ::pread(descriptor, buffer, wanted, static_cast<off_t>(end));
        while (got < 0 && errno == EINTR);
        if (got <= 0)
            return traits_type::eof();
        setg(buffer, buffer, buffer + got);
        end += static_cast<std::uintmax_t>(got);
        return traits_type::to_int_type(*gptr());
    }

    pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode which) override
    {
        const auto here = static_cast<off_type>(end) - (egptr() - gptr());
        const off_type base = from == std::ios_base::beg   ? 0
                              : from == std::ios_base::cur ? here
                                                           : static_cast<off_type>(size);
        return seekpos(base + offset, which);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        const off_type to = position;
        if (!(which & std::ios_base::in) || to < 0)
            return pos_type(off_type(-1));
        // Within what is buffered, only the read position moves.
        const auto bufferStart = static_cast<off_type>(end) - (egptr() - eback());
        if (to >= bufferStart && to <= static_cast<off_type>(end))
        {
            setg(eback(), eback() + (to - bufferStart), egptr());
            return position;
        }
        setg(buffer, buffer, buffer);
        end = static_cast<std::uintmax_t>(to);
        return position;
    }

private:
    int descriptor;
    std::uintmax_t size;
    std::uintmax_t end = 0; // file offset of the byte after the buffered ones
    char buffer[1 << 16];
    std::istream stream{this};
};

DataFile::DataFile() = default;
DataFile::DataFile(DataFile&&) noexcept = default;
DataFile& DataFile::operator=(DataFile&&) noexcept = default;
DataFile::~DataFile() = default;

namespace
{
std::uint64_t openCount = 0;
std::string& LastOpenedPath()
{
    static std::string path;
    return path;
}
} // namespace

std::uint64_t DataFile::OpenCount()
{
    return openCount;
}

const std::string& DataFile::LastOpened()
{
    return LastOpenedPath();
}

DataFile DataFile::Open(const std::filesystem::path& path)
{
    ++openCount;
    try
    {
        LastOpenedPath() = path.generic_string();
    }
    catch (...)
    {
        // Only a message's detail; the open itself goes on.
    }
    DataFile result;
    if (HoldsZero(path))
        return result;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer; for a regular file the
    // flag changes nothing.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
    {
        result.missing = errno == ENOENT;
        // Not there, a dangling link, a path through a file: the game's message says enough.
        // Anything else is the system's refusal, and its reason is the useful part.
        if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP)
            result.systemReason = std::strerror(errno);
        return result;
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) > maxSize)
    {
        ::close(descriptor);
        return result;
    }
    try
    {
        result.file = std::make_unique<Reader>(descriptor, static_cast<std::uintmax_t>(status.st_size));
    }
    catch (...)
    {
        ::close(descriptor);
    }
    return result;
}

std::uintmax_t DataFile::Size() const
{
    return file ? file->Size() : 0;
}

std::istream& DataFile::Stream()
{
    return file->Stream();
}

bool DataFile::ReadAll(std::string& bytes)
{
    std::istream& stream = Stream();
    stream.clear();
    if (!stream.seekg(0))
        return false;
    bytes.resize(static_cast<std::size_t>(Size()));
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    // A file cut short since it was opened reads as what is left of it.
    stream.clear();
    return true;
}

namespace
{

// The length of the well-formed UTF-8 sequence of a printable character at text[at], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || text.size() - at < length)
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    // U+0080 to U+009F are control characters too.
    if (lead == 0xC2 && byte(at + 1) < 0xA0)
        return 0;
    return length;
}

} // namespace

std::string Printable(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
    {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x7F)
        {
            shown += text[at++];
            continue;
        }
        if (const std::size_t length = byte >= 0x80 ? Utf8Length(text, at) : 0)
        {
            shown.append(text.substr(at, length));
            at += length;
            continue;
        }
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", byte);
        shown += escape;
        ++at;
    }
    return shown;
}

std::string ShownWord(std::string_view word)
{
    if (word.size() <= maxShownWord)
        return Printable(word);
    return Printable(word.substr(0, maxShownWord)) + "... (cut)";
}

} // namespace Orvane
