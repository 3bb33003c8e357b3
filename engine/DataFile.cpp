#include "engine/DataFile.h"

#include <system_error>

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

bool DataFile::CanRead(const std::filesystem::path& path)
{
    if (HoldsZero(path))
        return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || error)
        return false;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return !error && size <= maxSize;
}

bool DataFile::CanWrite(const std::filesystem::path& path)
{
    if (HoldsZero(path))
        return false;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return true;
    return !error && status.type() == std::filesystem::file_type::regular;
}

} // namespace Orvane
