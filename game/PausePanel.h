#pragma once

#include "game/HudImage.h"
#include "game/PixelText.h"
#include "objects/Component.h"

namespace Orvane
{
class Input;
class SoundManager;
} // namespace Orvane

// What a waiting match shows over its still picture: the start card before the first
// match, the count back into it after a pause, and while paused the picture dimmed, and a panel that
// names the controls and holds the two volume rows, music and effects, each a bar of ten
// steps. The player picks a row and turns its volume up or down; the change goes to the sound
// manager at once, which keeps the volumes (the panel keeps only which row is picked).
class PausePanel : public Orvane::Component
{
public:
    enum class Row
    {
        Music,
        Effects
    };

    // Loads the panel's pictures through the texture manager; throws when one is missing.
    PausePanel();

    // The pause's controls for one frame: Up or W (the pad's d-pad up) and Down or S pick the
    // row, Left or A and Right or D turn its volume by one step. Acts on presses.
    void Control(Orvane::Input& input, Orvane::SoundManager& sound);
    // Draws the shade over the whole picture and the panel in its middle, with the volumes
    // the sound manager holds. windowSize in pixels.
    void Draw(const Orvane::vec2& windowSize, const Orvane::SoundManager& sound) const;

    // The start card over the first match's still picture: the shade, and the card with
    // every control in the middle. windowSize in pixels.
    void DrawStartCard(const Orvane::vec2& windowSize) const;
    // The count back into the match, over its picture: 3, 2, 1 as `left` (the share of the
    // count still to run, 1 to 0) falls through its thirds.
    void DrawCount(float left) const;

    Row GetRow() const { return row; }

    // One texel of the panel's pictures covers this many window pixels each way.
    static constexpr float pixelsPerTexel = 3.0f;

private:
    // Draws a picture with its top-left corner at the panel's texel (x, y).
    void DrawAt(const HudImage& image, float x, float y, const Orvane::vec2& windowSize) const;

    HudImage shade;
    HudImage panel;
    HudImage stepOn;
    HudImage stepOff;
    HudImage marker;
    HudImage muted;
    HudImage card;
    PixelText text;
    Row row = Row::Music;
};
