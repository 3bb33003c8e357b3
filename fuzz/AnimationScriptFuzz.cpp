// Feeds arbitrary bytes to the animation reader and checks that every fault it cannot play
// around is named in its errors.
#include "sprites/AnimationScript.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream words(std::string(reinterpret_cast<const char*>(data), size));
    const Orvane::AnimationScript script = Orvane::AnimationScript::Read(words, "fuzz.anm");
    using Type = Orvane::AnimationCommandType;
    const bool playable = !script.commands.empty() && script.commands.front().type == Type::PlayFrame &&
                          script.commands.back().type != Type::PlayFrame;
    if (!playable && script.errors.empty())
        std::abort();
    return 0;
}
