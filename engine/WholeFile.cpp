/*
 * Replaces files whole, reads a file's leading bytes and finds the per-user folder. A write fills
 * a hidden temporary file beside the target, flushes and closes it, and only then renames it over
 * the target. Failures travel as text: the reason is copied out of errno right after the failing
 * call, before cleanup calls can change it, and an empty string means success.
 */
#include "engine/WholeFile.h"

#include "engine/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace Orvane
{

std::string SystemReason()
{
    return std::strerror(errno);
}

namespace
{

// Writes all of text, however the system splits it; false with errno set when it fails.
bool WriteAll(int descriptor, std::string_view text)
{
    while (!text.empty())
    {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        // An interrupted call wrote nothing, so the same remaining text is tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::string WriteWholeFile(const std::string& path, std::string_view bytes, const WriteStepHook& atStep)
{
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return "cannot make the folder " + Printable(folder.string()) + ": " + error.message();

    const auto step = [&](WriteStep at)
    {
        if (atStep)
            atStep(at);
    };
    // The temporary shares the target's folder because rename cannot cross file systems. For
    // "saves/run.txt" the template is "saves/.run.txt.XXXXXX"; mkostemp overwrites the six X's in
    // place, so the string then holds the real name for rename and unlink.
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return "cannot write in " + Printable(folder.string()) + ": " + SystemReason();
    step(WriteStep::Created);
    const std::string_view all(bytes);
    std::string fault;
    // Five bytes are split as two and then three; with none or one, this first half is empty and
    // succeeds at once.
    if (!WriteAll(descriptor, all.substr(0, all.size() / 2)))
        fault = SystemReason();
    else
    {
        step(WriteStep::HalfWritten);
        if (!WriteAll(descriptor, all.substr(all.size() / 2)))
            fault = SystemReason();
        else
        {
            step(WriteStep::Written);
            // This must come before the rename, or a crash could leave the target's name on a file
            // whose bytes never reached the disk.
            if (::fsync(descriptor) != 0)
                fault = SystemReason();
        }
    }
    // The descriptor is closed after a failed write too, but an earlier fault is kept as the one
    // reported.
    if (::close(descriptor) != 0 && fault.empty())
        fault = SystemReason();
    if (fault.empty())
    {
        step(WriteStep::Flushed);
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            fault = SystemReason();
    }
    if (!fault.empty())
    {
        ::unlink(temporary.c_str());
        return "cannot write " + Printable(path) + ": " + fault;
    }
    step(WriteStep::Renamed);
    // The rename itself is on the disk only once the folder is. A file system that cannot
    // flush a folder still has the new file in place, so that is no failure.
    if (const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folderDescriptor >= 0)
    {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return {};
}

std::string XdgGameFolder(const char* variable, const char* fallback)
{
    const char* base = std::getenv(variable);
    const char* home = std::getenv("HOME");
    std::filesystem::path folder;
    // A variable that is set but empty fails this test as a relative one does, and HOME is tried
    // next.
    if (base != nullptr && base[0] == '/')
        folder = base;
    else if (home != nullptr && home[0] != '\0')
        folder = std::filesystem::path(home) / fallback;
    else
        return {};
    return (folder / "velm-tovrin").string();
}

std::string ReadFromStart(int descriptor, std::size_t size, std::string& bytes)
{
    bytes.resize(size);
    std::size_t got = 0;
    std::string fault;
    while (got < bytes.size())
    {
        // With size 10 and a first read of 4, the next asks for 6 bytes at offset 4. pread leaves
        // the descriptor's own offset unmoved.
        const ssize_t n =
            ::pread(descriptor, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fault = SystemReason();
        // Zero means the file ended: the loop stops with no fault, so a caller detects a short
        // read from the length of bytes.
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // Cuts off the zero-filled tail that no read reached.
    bytes.resize(got);
    return fault;
}

} // namespace Orvane
