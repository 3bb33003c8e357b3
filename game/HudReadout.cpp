#include "game/HudReadout.h"

#include "game/Element.h"
#include "game/InterfaceManager.h"
#include "game/ScreenCover.h"
#include "game/Timer.h"
#include "game/Tovrin.h"
#include "rendering/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
const std::string folder = "Assets/Image/Interface/";
// Sizes of the pictures, in texels.
constexpr Orvane::vec2 digitSize{7.0f, 10.0f};
constexpr Orvane::vec2 iconSize{13.0f, 13.0f};
constexpr Orvane::vec2 muteSize{15.0f, 11.0f};
// Texels between the health bar and the icon, and between the mark and the corner.
constexpr float iconGap = 2.0f;
// Texels from the timer bar's left end to the digits: past its clock face.
constexpr float digitsFromLeft = 19.0f;
constexpr Orvane::vec2 muteInset{4.0f, 4.0f};

Orvane::vec2 Times(Orvane::vec2 a, Orvane::vec2 b)
{
    return {a.x * b.x, a.y * b.y};
}
} // namespace

HudReadout::HudReadout(const Timer& timer_, const HudBar& healthBar_, const Tovrin& player_)
    : timer(timer_), healthBar(healthBar_), player(player_),
      muteMark(HudImage::Fading(folder + "MuteMark.png"))
{
    for (int d = 0; d < 10; ++d)
        digits.push_back(HudImage::Fading(folder + "Digit" + std::to_string(d) + ".png"));
    // An icon for every element a Velm gives, and one for none, in the elements' order.
    for (int element = static_cast<int>(Element::None); element <= static_cast<int>(Element::Air); ++element)
        icons.push_back(HudImage::Fading(folder + "Element" + ElementName(element) + ".png"));
}

int HudReadout::SecondsShown(float timeLeft)
{
    return timeLeft > 0.0f ? static_cast<int>(std::ceil(timeLeft)) : 0;
}

Orvane::vec2 HudReadout::Texel(const Orvane::vec2& windowSize) const
{
    // The bars' frame picture spans the bar: its texels are the HUD's pixels.
    const Orvane::Rect box = healthBar.Box(windowSize);
    const Orvane::Texture& frame = *healthBar.FrameTexture();
    return {(box.Right() - box.Left()) / static_cast<float>(frame.GetWidth()),
            (box.Top() - box.Bottom()) / static_cast<float>(frame.GetHeight())};
}

Orvane::Rect HudReadout::DigitsBox(const Orvane::vec2& windowSize) const
{
    // Right of the clock face, where the fill shrinks away from them as time runs out.
    const Orvane::vec2 texel = Texel(windowSize);
    const Orvane::Rect bar = timer.Box(windowSize);
    const Orvane::vec2 size = Times(texel, {2.0f * digitSize.x, digitSize.y});
    const float left = bar.Left() + texel.x * digitsFromLeft;
    return HudBox({left + 0.5f * size.x, 0.5f * (bar.Bottom() + bar.Top())}, size);
}

Orvane::Rect HudReadout::IconBox(const Orvane::vec2& windowSize) const
{
    const Orvane::vec2 texel = Texel(windowSize);
    const Orvane::Rect bar = healthBar.Box(windowSize);
    const Orvane::vec2 size = Times(texel, iconSize);
    const Orvane::vec2 centre{bar.Right() + texel.x * iconGap + 0.5f * size.x,
                              0.5f * (bar.Bottom() + bar.Top())};
    return HudBox(centre, size);
}

Orvane::Rect HudReadout::MuteBox(const Orvane::vec2& windowSize) const
{
    const Orvane::vec2 texel = Texel(windowSize);
    const Orvane::vec2 size = Times(texel, muteSize);
    const Orvane::vec2 inset = Times(texel, muteInset);
    return HudBox({1.0f - inset.x - 0.5f * size.x, 1.0f - inset.y - 0.5f * size.y}, size);
}

void HudReadout::Draw(const Orvane::vec2& windowSize, bool muted, const Orvane::Rect& tovrin) const
{
    auto draw = [&](const HudImage& image, const Orvane::Rect& box)
    {
        image.Draw({0.5f * (box.Left() + box.Right()), 0.5f * (box.Bottom() + box.Top())},
                   {box.Right() - box.Left(), box.Top() - box.Bottom()}, Overlap(box, tovrin));
    };

    // The digits lie on the timer bar and fade with it.
    const Orvane::Rect digitsBox = DigitsBox(windowSize);
    const bool digitsFaded = Overlap(timer.Box(windowSize), tovrin);
    const int seconds = std::min(SecondsShown(timer.GetTimeLeft()), 99);
    const std::string text = std::to_string(seconds);
    // Right-aligned in a slot of two digits, like a counter.
    const float width = 0.5f * (digitsBox.Right() - digitsBox.Left());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const float right = digitsBox.Right() - width * static_cast<float>(text.size() - 1 - i);
        digits[static_cast<std::size_t>(text[i] - '0')].Draw(
            {right - 0.5f * width, 0.5f * (digitsBox.Bottom() + digitsBox.Top())},
            {width, digitsBox.Top() - digitsBox.Bottom()}, digitsFaded);
    }

    const int element = static_cast<int>(player.element);
    const bool known = element >= 0 && element < static_cast<int>(icons.size());
    draw(icons[known ? static_cast<std::size_t>(element) : 0], IconBox(windowSize));
    if (muted)
        draw(muteMark, MuteBox(windowSize));
}
