#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace Orvane
{

// The one way the game opens its data: sprite info, animation, image, shader and sound
// files. A file is opened once, without waiting (a FIFO would otherwise wait for a writer),
// and what was opened is then checked: a regular file of at most maxSize bytes. The reader
// gets that open file, so nothing can be swapped between the check and the read, and no
// path is opened twice.
class DataFile
{
public:
    // Far above any file of the game; a bigger one is refused before anything is allocated.
    static constexpr std::uintmax_t maxSize = 64 * 1024 * 1024;

    // Opens path for reading (links followed). The result is closed, and IsOpen false, for
    // anything but a regular file within maxSize: nothing there, a directory, FIFO, device
    // or socket, a file too large, a path holding a zero byte. Never throws.
    static DataFile Open(const std::filesystem::path& path);
    // How many times Open has been asked for a path in this run, and the last path asked
    // for: what shows that a match reads nothing once it has loaded.
    static std::uint64_t OpenCount();
    static const std::string& LastOpened();

    DataFile(DataFile&&) noexcept;
    DataFile& operator=(DataFile&&) noexcept;
    ~DataFile();

    bool IsOpen() const { return file != nullptr; }
    // After a failed Open: true when nothing at all was at the path (a dangling link
    // included), false when something was there but is no file the game reads.
    bool WasMissing() const { return missing; }
    // After a failed Open refused by the system for a reason of its own (no free file
    // descriptor, no permission, out of memory): its text, for a message beside the game's.
    // Empty when the open failed for a reason the game's message already says (nothing
    // there, no file the game reads) or succeeded.
    const std::string& SystemReason() const { return systemReason; }
    // The size in bytes the file had when it was opened; reading never goes past it.
    std::uintmax_t Size() const;
    // The file's bytes from its start, through the open file. The stream seeks (both ways)
    // and is valid as long as this object; only for an open file.
    std::istream& Stream();
    // Reads the whole file into bytes; false when a read fails.
    bool ReadAll(std::string& bytes);

private:
    class Reader;

    DataFile();

    std::unique_ptr<Reader> file;
    bool missing = false;
    std::string systemReason;
};

// Text from a data file made fit for one line of a message: control characters and bytes
// that are no UTF-8 become \xHH escapes, so a binary file cannot write its raw bytes into
// the log or the terminal. Printable text and UTF-8 letters stay as they are.
std::string Printable(std::string_view text);

// The longest stretch of a word a message quotes, in bytes.
constexpr std::size_t maxShownWord = 200;
// A word from a data file made fit for a message: Printable, and cut after maxShownWord bytes
// with the cut said ("... (cut)"), so a huge word cannot make a huge log line.
std::string ShownWord(std::string_view word);

} // namespace Orvane
