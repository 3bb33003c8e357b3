#include "engine/Logger.h"

#include "engine/DataFile.h"

namespace Orvane
{

Logger::Logger(const std::string& fileName, Severity minLevel_, Clock::time_point startTime_)
    : minLevel(static_cast<int>(minLevel_)), startTime(startTime_)
{
    // A FIFO would hold the start until some reader came, a device would swallow the log:
    // either way the game runs on without one, like a log that cannot be created.
    if (DataFile::CanWrite(fileName))
        outStream.open(fileName, std::ios::out | std::ios::trunc);
}

Logger::~Logger()
{
    outStream.flush();
    outStream.close();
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
