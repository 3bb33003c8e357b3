#pragma once

#include "engine/Clock.h"

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace Orvane
{

// The trace log: one text file, truncated at start, one flushed line per call:
// "[" seconds-since-start with four decimals "]\t" tag "\t" text.
// A file that cannot be opened, or that is there but is no regular file or is a symbolic
// link, leaves the stream without a file and every write does nothing. So does a log another
// game holds (each holds a lock on its log while it runs), which is said on standard error;
// that log is neither emptied nor written.
class Logger
{
public:
    enum class Severity
    {
        Verbose,
        Debug,
        Event,
        Error
    };

    Logger(const std::string& fileName, Severity minLevel, Clock::time_point startTime);
    ~Logger();

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void LogError(std::string text) { Log(Severity::Error, text); }
    void LogEvent(std::string text) { Log(Severity::Event, text); }
    void LogDebug(std::string text) { Log(Severity::Debug, text); }
    void LogVerbose(std::string text) { Log(Severity::Verbose, text); }

    // Seconds since the start time, as the stamps count them.
    float SecondsSinceStart() const;

private:
    void Log(Severity severity, const std::string& text);

    std::unique_ptr<std::streambuf> file; // owns the log's descriptor; null without a log
    std::ostream outStream{nullptr};      // writes to file; does nothing without one
    int minLevel;
    Clock::time_point startTime; // on the monotonic clock, so a clock change cannot shift the stamps
};

} // namespace Orvane
