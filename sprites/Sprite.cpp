#include "sprites/Sprite.h"

#include "engine/Engine.h"
#include "objects/GameObject.h"
#include "objects/RectCollision.h"
#include "sprites/SpriteFiles.h"
#include "sprites/SpriteInfo.h"
#include "sprites/WordReader.h"

#include <GL/glew.h>

#include <set>
#include <stdexcept>
#include <utility>

namespace Orvane
{

namespace
{

SpriteInfo ReadInfo(const std::filesystem::path& path, bool hasOwner, const Rect& optionalRect)
{
    DataFile file = WordReader::Open(path, ".spt");
    return SpriteInfo::Read(file.Stream(), path.generic_string(), hasOwner, optionalRect);
}

// Draw shows frame 0 for these; said once here so the data can be mended.
void ReportMissingFrames(const Animation& animation, const std::string& animationPath, std::size_t frameCount,
                         const std::string& spritePath)
{
    std::set<int> reported;
    std::size_t leftOut = 0;
    for (const auto& command : animation.GetCommands())
    {
        if (command->Type() != Animation::CommandType::PlayFrame)
            continue;
        const int frame = static_cast<const Animation::PlayFrame&>(*command).GetFrame();
        const bool missing = frame < 0 || static_cast<std::size_t>(frame) >= frameCount;
        if (!missing || reported.count(frame) != 0)
            continue;
        if (reported.size() == WordReader::maxErrors)
        {
            ++leftOut;
            continue;
        }
        reported.insert(frame);
        Engine::GetLogger().LogError(Printable("Frame " + std::to_string(frame) + " of " + animationPath +
                                               " is not in " + spritePath));
    }
    if (leftOut > 0)
        Engine::GetLogger().LogError(std::to_string(leftOut) + " more error lines for " +
                                     Printable(animationPath) + " left out");
}

} // namespace

Sprite::Sprite() = default;

Sprite::Sprite(const Sprite& source)
    : Component(source), texture(source.texture), currentAnimation(0), animations(source.animations),
      frameSize(source.frameSize), drawFrameSize(source.drawFrameSize), frames(source.frames),
      hotSpots(source.hotSpots), flip(source.flip)
{
}

Sprite::~Sprite() = default;

void Sprite::Load(const std::filesystem::path& path, GameObject* object, const Rect& optionalRect)
{
    const SpriteInfo info = ReadInfo(path, object != nullptr, optionalRect);
    Build(info, path, object,
          [this](const std::string& animationPath) { animations.emplace_back(animationPath); });
}

void Sprite::LoadShared(const std::filesystem::path& path, GameObject* object, const Rect& optionalRect)
{
    const std::shared_ptr<const SpriteInfo> info = SpriteFiles::Info(path, object != nullptr, optionalRect);
    Build(*info, path, object,
          [this](const std::string& animationPath)
          {
              const std::shared_ptr<const SpriteFiles::AnimationFile> read =
                  SpriteFiles::AnimationOf(animationPath);
              for (const auto& error : read->errors)
                  Engine::GetLogger().LogError(error);
              animations.push_back(read->animation);
          });
}

void Sprite::Build(const SpriteInfo& info, const std::filesystem::path& path, GameObject* object,
                   const std::function<void(const std::string&)>& addAnimationFile)
{
    frameSize = info.frameSize;
    drawFrameSize = info.drawFrameSize;
    frames = info.frames;
    hotSpots = info.hotSpots;

    // Each animation file is loaded at the place of its "Anim" line among the file's error
    // lines, so the log reads in file order and a file that cannot be loaded stops the load
    // where its line stands.
    std::size_t logged = 0;
    const auto logErrorsBefore = [&info, &logged](std::size_t end)
    {
        for (; logged < end; ++logged)
            Engine::GetLogger().LogError(info.errors[logged]);
    };
    const auto addAnimation = [this, &path, &addAnimationFile](const std::string& animationPath)
    {
        addAnimationFile(animationPath);
        ReportMissingFrames(animations.back(), animationPath, frames.size(), path.generic_string());
    };
    for (const auto& line : info.animations)
    {
        logErrorsBefore(line.errorsBefore);
        addAnimation(line.path);
    }
    logErrorsBefore(info.errors.size());

    for (const Rect& rect : info.collisionRects)
        object->AddComponent(new RectCollision(rect, object));
    // An empty file names no sheet; the message says which file that is.
    if (info.imagePath.empty())
        throw std::runtime_error("Failed to load image (no image path in " +
                                 Printable(path.generic_string()) + ")");
    // A sprite file of random bytes names an image of random bytes; the message says which
    // sprite file named it, so the player knows which file to look at.
    try
    {
        texture = Engine::GetTextureManager().Load(info.imagePath);
        // Neighbouring frames would bleed in at a frame's edges with the repeating wrap the
        // texture was made with.
        texture->ClampToEdge();
    }
    catch (const std::runtime_error& failure)
    {
        throw std::runtime_error(std::string(failure.what()) + " (named in " +
                                 ShownWord(path.generic_string()) + ")");
    }
    // The fallback comes after the sheet: with both missing, the sheet is the fault named.
    if (animations.empty())
    {
        addAnimation(SpriteInfo::defaultAnimation);
        animations.back().Reset();
    }
    currentAnimation = 0;
}

void Sprite::Update(float dt)
{
    if (!animations.empty())
        animations[currentAnimation].Update(dt);
}

void Sprite::PlayAnimation(int index)
{
    if (index >= 0 && index < AnimationCount())
    {
        currentAnimation = index;
        animations[index].Reset();
    }
    else
    {
        currentAnimation = 0;
    }
}

void Sprite::Draw(const mat3& model_to_ndc, const vec3& color)
{
    if (texture != nullptr)
        Draw(model_to_ndc, color, *texture);
}

void Sprite::Draw(const mat3& model_to_ndc, const vec3& color, const Texture& sheet)
{
    if (texture == nullptr)
        return;
    int frame = animations.empty() ? 0 : animations[currentAnimation].GetDisplayFrame();
    if (frame < 0 || static_cast<std::size_t>(frame) >= frames.size())
        frame = 0;
    const ivec2 texel = frames[frame];
    // Sums in 64 bits: the file's numbers are any ints, and only the quotient needs to be
    // meaningful. The sheet is stored bottom row first, so a frame whose top edge lies ty
    // texels below the image's top spans v from (H - ty - fh) / H up to (H - ty) / H.
    const long long tx = texel.x, ty = texel.y, fw = frameSize.x, fh = frameSize.y;
    const float W = static_cast<float>(sheet.GetWidth());
    const float H = static_cast<float>(sheet.GetHeight());
    const long long sheetHeight = sheet.GetHeight();
    vec2 bottomLeft(static_cast<float>(tx) / W, static_cast<float>(sheetHeight - fh - ty) / H);
    vec2 topRight(static_cast<float>(tx + fw) / W, static_cast<float>(sheetHeight - ty) / H);
    if (flip)
        std::swap(bottomLeft.x, topRight.x);
    Engine::GetSpriteBatch().Draw(sheet, model_to_ndc, bottomLeft, topRight, color);
}

} // namespace Orvane
