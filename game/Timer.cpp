/*
 * Sizes the match clock's fill by the share of time left.
 */
#include "game/Timer.h"

Timer::Timer(const std::string& back, const std::string& fill, const std::string& frame,
             Orvane::vec2 positionFactor, Orvane::vec2 sizeFactor, float time)
    : HudBar(back, fill, frame, positionFactor, sizeFactor), timeLeft(time), totalTime(time)
{
}

Orvane::vec2 Timer::FillSize(const Orvane::vec2& windowSize) const
{
    // 30 of 60 seconds gives 0.25; time below 0 gives no negative width.
    const float width = timeLeft > 0.0f ? 0.5f * timeLeft / totalTime : 0.0f;
    return {width, windowSize.y * sizeFactor.y};
}
