#pragma once

#include "objects/Component.h"
#include "rendering/Math.h"
#include "sprites/Animation.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Orvane
{

class GameObject;
struct SpriteInfo;
class Texture;

// The animated picture of a game object: one frame of a sprite sheet at a time, chosen by
// the current animation, drawn through the engine's sprite batch.
class Sprite : public Component
{
public:
    // An empty sprite (no texture, no frames, no animations); usable after Load.
    Sprite();
    // A copy that shares the source's texture and animation commands but plays on its own,
    // from animation 0 and each animation's present place. Enemies and attacks copy their
    // kind's prototype this way.
    Sprite(const Sprite& source);
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite() override;

    // Reads the sprite info file (".spt") at path, once, on a new sprite. object receives a
    // RectCollision for each collision command (null: each is an error line instead);
    // optionalRect sizes "OptionalCollision". Faults in the file go to the trace log.
    // Throws std::runtime_error for a path not ending in ".spt" ("Bad Filetype.  ..."), a file
    // that cannot be opened ("Failed to load ..."), an image the texture manager cannot load,
    // or an animation file that cannot be read.
    void Load(const std::filesystem::path& path, GameObject* object = nullptr, const Rect& optionalRect = {});
    // Load from the run's kept copies of the files (SpriteFiles): the same sprite, the same
    // error lines and failures, but a file already read in this run is not read again.
    void LoadShared(const std::filesystem::path& path, GameObject* object = nullptr,
                    const Rect& optionalRect = {});

    // Advances the current animation by dt seconds.
    void Update(float dt) override;
    // Draws the current frame, mirrored when flipped and tinted by color, on the unit quad
    // placed by model_to_ndc, into the engine's sprite batch (Engine::GetSpriteBatch): it
    // reaches the screen at the batch's next Flush. A frame number the sheet does not have
    // shows frame 0; a sprite never loaded draws nothing.
    void Draw(const mat3& model_to_ndc, const vec3& color);
    // Draw, with the current frame taken from `sheet` instead of the sprite's own sheet: a
    // picture laid out texel for texel as that one (a silhouette of it). `sheet` is owned by
    // the texture manager.
    void Draw(const mat3& model_to_ndc, const vec3& color, const Texture& sheet);
    // Switches to animation index and restarts it; an index past the list selects
    // animation 0 without restarting it.
    void PlayAnimation(int index);
    // Mirrors every frame left to right from the next Draw on.
    void SetFlipX(bool flip_) { flip = flip_; }

    // World units one frame is drawn at; the owner scales its unit quad by it.
    ivec2 GetDrawFrameSize() const { return drawFrameSize; }
    // Texels of one frame on the sheet.
    ivec2 GetFrameSize() const { return frameSize; }
    // Top-left texel of each frame, y down from the image's top row.
    const std::vector<ivec2>& GetFrames() const { return frames; }
    int GetCurrentAnimation() const { return currentAnimation; }
    int AnimationCount() const { return static_cast<int>(animations.size()); }
    const Animation& GetAnimation(int index) const { return animations.at(index); }
    bool IsFlipped() const { return flip; }
    // Owned by the texture manager; null before Load. Clamped to its edge by Load.
    Texture* GetTexture() const { return texture; }

private:
    void Build(const SpriteInfo& info, const std::filesystem::path& path, GameObject* object,
               const std::function<void(const std::string&)>& addAnimation);

    Texture* texture = nullptr;
    int currentAnimation = 0;
    std::vector<Animation> animations;
    ivec2 frameSize;
    ivec2 drawFrameSize;
    std::vector<ivec2> frames;
    std::vector<ivec2> hotSpots;
    bool flip = false;
};

} // namespace Orvane
