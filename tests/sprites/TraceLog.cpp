#include "tests/sprites/TraceLog.h"

#include "tests/support/TestSupport.h"

#include "engine/Engine.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace VelmTest
{

namespace
{
const char* const logPath = "Trace.log";
}

TraceMark::TraceMark()
{
    Orvane::Engine::Instance();
    std::error_code ignored;
    offset = std::filesystem::file_size(logPath, ignored);
    if (offset == static_cast<std::uintmax_t>(-1))
        offset = 0;
}

std::vector<std::string> TraceMark::Errors() const
{
    const std::string text = ReadFile(logPath);
    std::istringstream lines(offset < text.size() ? text.substr(offset) : std::string());
    std::vector<std::string> errors;
    const std::string tag = "\tError\t";
    for (std::string line; std::getline(lines, line);)
    {
        // Another test program starting in the same folder truncates the shared log; its
        // gap shows up as NUL bytes before our next line.
        line.erase(std::remove(line.begin(), line.end(), '\0'), line.end());
        if (const auto at = line.find(tag); at != std::string::npos)
            errors.push_back(line.substr(at + tag.size()));
    }
    return errors;
}

} // namespace VelmTest
