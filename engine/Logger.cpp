#include "engine/Logger.h"

#include <cerrno>
#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvane
{

namespace
{

// The log's descriptor, truncated, or -1 when the name is not a regular file the game may
// write. The file is checked through the descriptor that will write it, so nothing can be
// swapped in between. A symbolic link is refused, not followed: in the installed game the
// log lies in the player's own folder, and a link there could point at any file of theirs,
// which the truncation would wipe. A FIFO would hold the start until some reader came and a
// device would swallow the log: the game runs on without one, like a log that cannot be
// created.
int OpenRegularFile(const std::string& fileName)
{
    // The system reads a name up to its first zero byte, which would be another file.
    if (fileName.find('\0') != std::string::npos)
        return -1;
    const int descriptor =
        open(fileName.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return -1;
    struct stat status = {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        close(descriptor);
        return -1;
    }
    // A game started twice in one folder: the second must neither empty the first one's
    // log nor write between its lines. The lock goes with the descriptor, at the end.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
    {
        close(descriptor);
        std::fprintf(stderr,
                     "velm-tovrin: %s is the log of another game running here; this one runs without a log\n",
                     fileName.c_str());
        return -1;
    }
    if (ftruncate(descriptor, 0) != 0)
    {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

Logger::Logger(const std::string& fileName, Severity minLevel_, Clock::time_point startTime_)
    : minLevel(static_cast<int>(minLevel_)), startTime(startTime_)
{
    const int descriptor = OpenRegularFile(fileName);
    if (descriptor < 0)
        return;
    file = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(descriptor, std::ios::out);
    outStream.rdbuf(file.get());
}

Logger::~Logger()
{
    // The file's buffer closes the descriptor as it goes.
    outStream.flush();
}

float Logger::SecondsSinceStart() const
{
    return SecondsBetween(startTime, Clock::now());
}

void Logger::Log(Severity severity, const std::string& text)
{
    static constexpr const char* tags[] = {"Verb\t", "Debug\t", "Event\t", "Error\t"};
    const int level = static_cast<int>(severity);
    if (minLevel > level)
        return;
    outStream.precision(4);
    outStream << '[' << std::fixed << SecondsSinceStart() << "]\t" << tags[level] << text << std::endl;
}

} // namespace Orvane
