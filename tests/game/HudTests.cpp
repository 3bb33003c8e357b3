/*
 * Checks where the match's health bar, timer and first interface element sit in a 1440 by 900
 * window, and how wide their fills are. The placement and shrink tests compare computed centres
 * and sizes in NDC. The last test draws the health bar alone, reads one row of pixels back and
 * counts the columns that changed. Each test starts from a fresh match, so health and clock begin
 * full.
 */
#include "support/GameSupport.h"
#include "support/TestSupport.h"

#include "game/GameMode.h"
#include "game/HPBar.h"
#include "game/InterfaceManager.h"
#include "game/Timer.h"
#include "game/Tovrin.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

namespace
{
using namespace VelmTest;

const Orvane::vec2 window{1440.0f, 900.0f};

// The tolerance of 1e-4 NDC is about 0.07 pixel across 1440 columns.
void ExpectNear(Orvane::vec2 actual, Orvane::vec2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(Hud, PlacementInAWindowOf1440By900)
{
    GameMode& mode = FreshMatch();
    const Orvane::ivec2 size = Orvane::Engine::GetWindow().GetSize();
    // The expected numbers below hold for this size only, so another size ends the test here.
    ASSERT_EQ(size, Orvane::ivec2(1440, 900));

    const InterfaceElement& frame = mode.GetComponent<InterfaceManager>()->GetElements().at(0);
    ExpectNear(HudCentre(window, frame.positionFactor), {-0.8208f, 0.72f}, "frame centre");
    // The size factor is NDC per window pixel: 0.288 / 1440 = 0.0002 across.
    ExpectNear({window.x * frame.sizeFactor.x, window.y * frame.sizeFactor.y}, {0.288f, 0.486f},
               "frame size");

    HPBar* health = mode.GetComponent<HPBar>();
    ExpectNear(health->Centre(window), {-0.36f, 0.765f}, "health centre");
    ExpectNear(health->FrameSize(window), {0.576f, 0.135f}, "health size");
    ExpectNear(health->FillSize(window), {0.576f * 0.9f, 0.135f}, "health fill at full health");

    Timer* timer = mode.GetComponent<Timer>();
    ExpectNear(timer->Centre(window), {0.0f, -0.9f}, "timer centre");
    ExpectNear(timer->FrameSize(window), {0.576f, 0.135f}, "timer size");
    ExpectNear(timer->FillSize(window), {0.5f, 0.135f}, "timer fill at full time");
}

TEST(Hud, FillsShrinkWithHealthAndTime)
{
    GameMode& mode = FreshMatch();
    HPBar* health = mode.GetComponent<HPBar>();
    Timer* timer = mode.GetComponent<Timer>();
    const struct
    {
        // Half health gives half of the full 0.5184; below zero the fill stays at 0 and never
        // turns negative.
        float health;
        float fill;
    } healthCases[] = {{50.0f, 0.2592f}, {0.0f, 0.0f}, {-20.0f, 0.0f}};
    for (const auto& c : healthCases)
    {
        Player().health = c.health;
        EXPECT_NEAR(health->FillSize(window).x, c.fill, 1e-5f) << "health " << c.health;
    }
    const struct
    {
        // The steps add up on one timer: 60 s falls to 30, then to 0, and 5 more leave the fill
        // empty, so their order matters.
        float spend; // seconds taken off the clock
        float fill;
    } timeCases[] = {{30.0f, 0.25f}, {30.0f, 0.0f}, {5.0f, 0.0f}};
    for (const auto& c : timeCases)
    {
        timer->Update(c.spend);
        EXPECT_NEAR(timer->FillSize(window).x, c.fill, 1e-5f) << "time left " << timer->GetTimeLeft();
    }
}

// Columns right of the bar's centre (x 461 on) whose colour differs between two pictures;
// the heart of the frame covers the fill's left end, so only the right end is measured.
int DifferingColumns(const std::vector<Pixel>& a, const std::vector<Pixel>& b)
{
    int count = 0;
    for (std::size_t i = 461; i < a.size(); ++i)
        count += a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b;
    return count;
}

std::vector<Pixel> RowOfHealthBar(GameMode& mode, float health)
{
    Player().health = health;
    // Without the clear, a wider fill drawn earlier would still show beside a narrower one.
    glClear(GL_COLOR_BUFFER_BIT);
    mode.GetComponent<HPBar>()->Draw(window);
    // The bar must leave the sprite batch before the pixels are read.
    Orvane::Engine::GetSpriteBatch().Flush();
    std::vector<Pixel> row(1440);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows count from the bottom: the bar's centre at 0.765 NDC is (0.765 + 1) / 2 x 900 = 794.
    glReadPixels(0, 794, 1440, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    return row;
}

TEST(Hud, HalfHealthDrawsHalfTheFillAroundTheSameCentre)
{
    GameMode& mode = FreshMatch();
    const std::vector<Pixel> full = RowOfHealthBar(mode, 100.0f);
    const std::vector<Pixel> half = RowOfHealthBar(mode, 50.0f);
    const std::vector<Pixel> none = RowOfHealthBar(mode, 0.0f);
    // Full fill 0.5184 NDC = 373 pixels, half 187, centred on x 460.8: each end loses 93.
    EXPECT_NEAR(DifferingColumns(full, half), 93, 3);
    // With no fill, the whole right half of the 373 pixels changes.
    EXPECT_NEAR(DifferingColumns(full, none), 187, 3);
    const std::size_t centre = 460;
    EXPECT_EQ(full[centre].r, half[centre].r);
    EXPECT_EQ(full[centre].g, half[centre].g);
    EXPECT_EQ(full[centre].b, half[centre].b);
}
} // namespace
