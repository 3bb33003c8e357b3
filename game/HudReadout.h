#pragma once

#include "game/HudImage.h"
#include "objects/Component.h"
#include "rendering/Math.h"

#include <vector>

class HudBar;
class Timer;
class Tovrin;

// What the HUD reads out besides its bars: the seconds left as digits on the timer bar, past
// its clock face; the element the Tovrin holds as an icon beside its health bar (an empty
// slot for none); and a mark in the top right corner while the sound is muted. Drawn in the bars' texel size,
// so it is of one pixel art with them, and faded like them while the Tovrin is under a piece. A component of
// the play state; the bars, the timer and the Tovrin live as long as it does.
class HudReadout : public Orvane::Component
{
public:
    HudReadout(const Timer& timer, const HudBar& healthBar, const Tovrin& player);

    // windowSize in pixels; tovrin is the Tovrin's figure on the screen (NDC).
    void Draw(const Orvane::vec2& windowSize, bool muted, const Orvane::Rect& tovrin) const;

    // The whole seconds shown for the time left: rounded up, so the last second reads 1,
    // and 0 once time is up.
    static int SecondsShown(float timeLeft);

    // Where the pieces lie, in NDC.
    Orvane::Rect DigitsBox(const Orvane::vec2& windowSize) const;
    Orvane::Rect IconBox(const Orvane::vec2& windowSize) const;
    Orvane::Rect MuteBox(const Orvane::vec2& windowSize) const;

private:
    // One texel of the bars' art on the screen, in NDC.
    Orvane::vec2 Texel(const Orvane::vec2& windowSize) const;

    const Timer& timer;
    const HudBar& healthBar;
    const Tovrin& player;
    std::vector<HudImage> digits; // 0 to 9
    std::vector<HudImage> icons;  // by Element: None (the empty slot), Fire, Ice, Electric, Air
    HudImage muteMark;
};
