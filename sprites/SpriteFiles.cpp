/*
 * Parses sprite info and animation files through WordReader and holds each result in one of two
 * maps until the program ends. Info and AnimationOf look in their map first and open the file only
 * on a miss, so a repeated request gets the same shared const object. Preload fills both maps
 * early through these two calls and has the texture manager load the image. The maps have no lock,
 * so calls must not overlap between threads.
 */
#include "sprites/SpriteFiles.h"

#include "engine/Engine.h"
#include "sprites/WordReader.h"

#include <map>
#include <tuple>

namespace Orvane
{

namespace
{

// What the parsed result depends on besides the file's text: hasOwner decides between rectangles
// and error lines, and the four floats can set the frame size, so one path may have several
// entries.
struct InfoKey
{
    std::string path;
    bool hasOwner;
    float x1, y1, x2, y2;

    bool operator<(const InfoKey& other) const
    {
        return std::tie(path, hasOwner, x1, y1, x2, y2) <
               std::tie(other.path, other.hasOwner, other.x1, other.y1, other.x2, other.y2);
    }
};

std::map<InfoKey, std::shared_ptr<const SpriteInfo>>& KeptInfos()
{
    static std::map<InfoKey, std::shared_ptr<const SpriteInfo>> kept;
    return kept;
}

std::map<std::string, std::shared_ptr<const SpriteFiles::AnimationFile>>& KeptAnimations()
{
    static std::map<std::string, std::shared_ptr<const SpriteFiles::AnimationFile>> kept;
    return kept;
}

} // namespace

std::shared_ptr<const SpriteInfo> SpriteFiles::Info(const std::filesystem::path& path, bool hasOwner,
                                                    const Rect& optionalRect)
{
    InfoKey key{path.generic_string(),  hasOwner,
                optionalRect.point_1.x, optionalRect.point_1.y,
                optionalRect.point_2.x, optionalRect.point_2.y};
    auto& kept = KeptInfos();
    if (const auto found = kept.find(key); found != kept.end())
        return found->second;
    // A throw from here on leaves the map untouched, so the next request tries the file again.
    DataFile file = WordReader::Open(path, ".spt");
    auto info = std::make_shared<const SpriteInfo>(
        SpriteInfo::Read(file.Stream(), path.generic_string(), hasOwner, optionalRect));
    kept.emplace(std::move(key), info);
    return info;
}

std::shared_ptr<const SpriteFiles::AnimationFile> SpriteFiles::AnimationOf(const std::filesystem::path& path)
{
    auto& kept = KeptAnimations();
    const std::string key = path.generic_string();
    if (const auto found = kept.find(key); found != kept.end())
        return found->second;
    DataFile file = WordReader::Open(path, ".anm");
    AnimationScript script = AnimationScript::Read(file.Stream(), key);
    // Braces evaluate left to right, so the animation is built from the script before its errors
    // are moved out.
    auto read =
        std::make_shared<const AnimationFile>(AnimationFile{Animation(script), std::move(script.errors)});
    kept.emplace(key, read);
    return read;
}

void SpriteFiles::Preload(const std::filesystem::path& path, bool hasOwner)
{
    const std::shared_ptr<const SpriteInfo> info = Info(path, hasOwner, Rect{});
    // In the order a load meets them, so a broken file fails here as it would there.
    for (const auto& line : info->animations)
        AnimationOf(line.path);
    if (info->imagePath.empty())
        return; // the load names this fault itself
    Engine::GetTextureManager().Load(info->imagePath);
    if (info->animations.empty())
        AnimationOf(SpriteInfo::defaultAnimation);
}

} // namespace Orvane
