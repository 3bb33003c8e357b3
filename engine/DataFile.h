#pragma once

#include <cstdint>
#include <filesystem>

namespace Orvane
{

// The one gate every reader of the game's data passes before it opens a file: sprite info,
// animation, image, shader and sound files, and the trace log. Only the file system's
// description of the path is looked at, so a FIFO or a device is refused without being
// opened (opening a FIFO waits for a writer; reading /dev/zero never ends).
class DataFile
{
public:
    // Far above any file of the game; a bigger one is refused before anything is allocated.
    static constexpr std::uintmax_t maxSize = 64 * 1024 * 1024;

    // True for a regular file (after following links) of at most maxSize bytes. False for
    // anything else: nothing there, a directory, FIFO, device or socket, a file too large,
    // a path holding a zero byte, or one the file system will not describe. Never throws.
    static bool CanRead(const std::filesystem::path& path);

    // For the one file the game writes: true when nothing is there yet or it is a regular
    // file (after following links), which writing truncates. Never throws.
    static bool CanWrite(const std::filesystem::path& path);
};

} // namespace Orvane
