#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VelmTest
{

// A place in the engine's Trace.log; the error lines written after it can be read back.
class TraceMark
{
public:
    // Marks the log's present end (opening the engine, and with it the log, if need be).
    TraceMark();
    // The texts of the Error lines written since the mark, without stamp and tag.
    std::vector<std::string> Errors() const;

private:
    std::uintmax_t offset = 0;
};

} // namespace VelmTest
