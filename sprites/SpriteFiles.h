#pragma once

#include "rendering/Math.h"
#include "sprites/Animation.h"
#include "sprites/SpriteInfo.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Orvane
{

// The sprite info and animation files of the game, each read from disk once in a run and
// kept: every later load of the same file builds from the kept description, so a Velm
// spawned in the middle of a match opens nothing. Reading throws as Sprite::Load does; a
// file that fails is not kept. Error lines are kept with the description, for each load
// to write again where a fresh read would.
class SpriteFiles
{
public:
    // An animation file as read: a playable copy and the error lines of its reading.
    struct AnimationFile
    {
        Animation animation;
        std::vector<std::string> errors;
    };

    // The description of the ".spt" at path for an owner or none (the collision commands
    // read differently) and for optionalRect.
    static std::shared_ptr<const SpriteInfo> Info(const std::filesystem::path& path, bool hasOwner,
                                                  const Rect& optionalRect);
    static std::shared_ptr<const AnimationFile> AnimationOf(const std::filesystem::path& path);

    // Reads the sprite info file, every animation file it names and its image (through the
    // texture manager), so that loading it later in the match opens no file.
    static void Preload(const std::filesystem::path& path, bool hasOwner);
};

} // namespace Orvane
