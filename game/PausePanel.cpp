/*
 * Draws what covers a waiting match and turns key presses into volume changes. Control moves the
 * picked row and writes the new volume straight to the sound manager; Draw reads the volumes back
 * from there, so the two share only the row. Panel pieces are given in texels from the panel's
 * top-left corner and pass through DrawAt, which converts them to NDC. The shade, start card and
 * count bypass that layout.
 */
#include "game/PausePanel.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "rendering/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>

using Keys = Orvane::Input::Keys;

namespace
{
// The panel picture's layout in its texels, counted from its top-left corner, as
// tools/assetgen draws it.
constexpr float panelWidth = 216.0f;
constexpr float panelHeight = 196.0f;
constexpr float rowTop[2] = {34.0f, 48.0f};
constexpr float stepLeft = 96.0f;
constexpr float stepPitch = 10.0f;
constexpr float markerLeft = 10.0f;
constexpr float mutedLeft = 94.0f;
constexpr float mutedTop = 61.0f;

int StepsLit(int percent)
{
    // Integer division rounds down: with a step of 10, a volume of 37 lights 3 steps.
    return percent / Orvane::SoundManager::volumeStep;
}
} // namespace

PausePanel::PausePanel()
    : shade("Assets/Image/Interface/PauseShade.png"), panel("Assets/Image/Interface/PausePanel.png"),
      stepOn("Assets/Image/Interface/VolumeStepOn.png"), stepOff("Assets/Image/Interface/VolumeStepOff.png"),
      marker("Assets/Image/Interface/RowMarker.png"), muted("Assets/Image/Interface/Muted.png"),
      card("Assets/Image/Interface/StartCard.png")
{
}

void PausePanel::Control(Orvane::Input& input, Orvane::SoundManager& sound)
{
    // Both keys of a direction are asked, so a press of either is consumed in this frame.
    const auto pressed = [&input](Keys key, Keys padKey)
    {
        // Kept in two variables because joining the calls with || would skip the second whenever
        // the first is true.
        const bool first = input.IsKeyPressed(key);
        const bool second = input.IsKeyPressed(padKey);
        return first || second;
    };
    const bool up = pressed(Keys::Up, Keys::W);
    const bool down = pressed(Keys::Down, Keys::S);
    if (up)
        row = Row::Music;
    // Tested after up, so when both are pressed in one frame the effects row wins.
    if (down)
        row = Row::Effects;
    const bool left = pressed(Keys::Left, Keys::A);
    const bool right = pressed(Keys::Right, Keys::D);
    // Left and right pressed together cancel to 0, which leaves the volume untouched.
    const int change =
        (right ? Orvane::SoundManager::volumeStep : 0) - (left ? Orvane::SoundManager::volumeStep : 0);
    if (change == 0)
        return;
    if (row == Row::Music)
        sound.SetMusicVolume(sound.GetMusicVolume() + change);
    else
        sound.SetEffectsVolume(sound.GetEffectsVolume() + change);
}

void PausePanel::Draw(const Orvane::vec2& windowSize, const Orvane::SoundManager& sound) const
{
    // NDC runs from -1 to 1, so a size of 2 around the origin covers the window. It is drawn first
    // so that the panel lies undimmed over it.
    shade.Draw({0.0f, 0.0f}, {2.0f, 2.0f});
    DrawAt(panel, 0.0f, 0.0f, windowSize);
    const int lit[2] = {StepsLit(sound.GetMusicVolume()), StepsLit(sound.GetEffectsVolume())};
    for (int r = 0; r < 2; ++r)
    {
        // Steps below the lit count use the lit picture. Step 3 of the music row lands at texel x
        // 96 + 30 = 126, y 35.
        for (int step = 0; step < 100 / Orvane::SoundManager::volumeStep; ++step)
            DrawAt(step < lit[r] ? stepOn : stepOff, stepLeft + stepPitch * static_cast<float>(step),
                   rowTop[r] + 1.0f, windowSize);
    }
    DrawAt(marker, markerLeft, rowTop[row == Row::Music ? 0 : 1] + 1.0f, windowSize);
    if (sound.IsMuted())
        DrawAt(muted, mutedLeft, mutedTop, windowSize);
}

void PausePanel::DrawStartCard(const Orvane::vec2& windowSize) const
{
    shade.Draw({0.0f, 0.0f}, {2.0f, 2.0f});
    // The card is sized from its own texture, so a redrawn picture needs no change here: 100
    // texels in a window 1200 pixels wide span 2 * 3 * 100 / 1200 = 0.5 NDC.
    const Orvane::vec2 size{static_cast<float>(card.texture->GetWidth()),
                            static_cast<float>(card.texture->GetHeight())};
    card.Draw({0.0f, 0.0f},
              {2.0f * pixelsPerTexel * size.x / windowSize.x, 2.0f * pixelsPerTexel * size.y / windowSize.y});
}

void PausePanel::DrawCount(float left) const
{
    // A share of 1 gives 3, 0.5 gives ceil(1.5) = 2 and 0.2 gives 1; the clamp keeps the last
    // digit at 1 when the share reaches 0.
    const int shown = std::clamp(static_cast<int>(std::ceil(left * 3.0f)), 1, 3);
    // Big enough to read at a glance, above the Tovrin, who stands in the middle.
    constexpr float scale = 12.0f;
    text.Draw(std::to_string(shown), {720.0f, 160.0f}, scale, {1.0f, 0.85f, 0.35f}, PixelText::Align::Centre);
}

void PausePanel::DrawAt(const HudImage& image, float x, float y, const Orvane::vec2& windowSize) const
{
    // The panel is centred in the window; a texel is pixelsPerTexel window pixels, and the
    // window spans 2 NDC units each way.
    const Orvane::vec2 texel{2.0f * pixelsPerTexel / windowSize.x, 2.0f * pixelsPerTexel / windowSize.y};
    const Orvane::vec2 size{static_cast<float>(image.texture->GetWidth()),
                            static_cast<float>(image.texture->GetHeight())};
    // Measured from the panel's middle to the picture's own: 10 texels wide at x 96 gives 96 + 5 -
    // 108 = -7 texels. The y term is subtracted the other way round because texel rows count down
    // while NDC counts up.
    const Orvane::vec2 centre{(x + size.x * 0.5f - panelWidth * 0.5f) * texel.x,
                              (panelHeight * 0.5f - y - size.y * 0.5f) * texel.y};
    image.Draw(centre, {size.x * texel.x, size.y * texel.y});
}
