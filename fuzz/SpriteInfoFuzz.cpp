// Feeds arbitrary bytes to the sprite info reader, with and without an owner object, and
// checks what every Sprite relies on in the description it gets back.
#include "sprites/SpriteInfo.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const bool hasOwner : {false, true})
    {
        std::istringstream words(text);
        const Orvane::Rect optional{{-1.5f, -2.0f}, {0.5f, 2.0f}};
        const Orvane::SpriteInfo info = Orvane::SpriteInfo::Read(words, "fuzz.spt", hasOwner, optional);
        if (info.frames.empty() ||
            info.frames.size() > static_cast<std::size_t>(Orvane::SpriteInfo::maxFrames))
            std::abort();
        std::size_t errorsBefore = 0;
        for (const auto& line : info.animations)
        {
            if (line.errorsBefore < errorsBefore || line.errorsBefore > info.errors.size())
                std::abort();
            errorsBefore = line.errorsBefore;
        }
        if (!hasOwner && !info.collisionRects.empty())
            std::abort();
    }
    return 0;
}
