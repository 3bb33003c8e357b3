#pragma once

#include "game/HudBar.h"

// The match clock: counts the seconds left and shows them as a bar at the bottom of the
// screen that shrinks as time runs out.
class Timer : public HudBar
{
public:
    Timer(const std::string& back, const std::string& fill, const std::string& frame,
          Orvane::vec2 positionFactor, Orvane::vec2 sizeFactor, float time);

    // Time left falls by dt with no lower bound. The play state calls this itself.
    void Update(float dt) override { timeLeft -= dt; }

    float GetTimeLeft() const { return timeLeft; }
    float GetTotalTime() const { return totalTime; }

    // 0.5 NDC wide at full time whatever the window's width; 0 once time is up.
    Orvane::vec2 FillSize(const Orvane::vec2& windowSize) const override;

private:
    float timeLeft;  // seconds
    float totalTime; // seconds
};
