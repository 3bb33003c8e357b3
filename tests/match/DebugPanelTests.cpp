// The debug panel: its text at the start of a match, that it shows only with the debug
// view, that it keeps the place and size the player gives it, and that it comes back
// inside a window that shrinks.

#include "MatchSupport.h"

#include "engine/Engine.h"
#include "game/DebugPanel.h"
#include "game/GameMode.h"
#include "game/Timer.h"
#include "game/Tovrin.h"
#include "objects/Camera.h"
#include "objects/ShowCollision.h"
#include "tests/support/GameSupport.h"
#include "tests/support/TestSupport.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <stdexcept>

namespace
{

using VelmTest::Contains;
using VelmTest::Frame;
using VelmTest::FreshMatch;
using VelmTest::Player;

std::vector<std::string> PanelLines()
{
    std::vector<std::string> lines;
    for (const DebugPanelSection& section :
         DebugPanelLines(Player(), *Orvane::GetGSComponent<Camera>(), *Orvane::GetGSComponent<Timer>()))
        lines.insert(lines.end(), section.lines.begin(), section.lines.end());
    return lines;
}

TEST(DebugPanel, ReadsTheCameraHealthElementAndTimerOfAFreshMatch)
{
    FreshMatch();
    const std::vector<std::string> lines = PanelLines();
    const std::vector<std::string> camera = {
        "Camera Position : 0.000000, 0.000000",
        "Camera Movable X Range : -360.000000 ~ 360.000000",
        "Camera Movable Y Range : -270.000000 ~ 270.000000",
        "Camera Extent X Range : -1250.000000 ~ 1250.000000",
        "Camera Extent Y Range : -1500.000000 ~ 1500.000000",
    };
    EXPECT_NE(std::search(lines.begin(), lines.end(), camera.begin(), camera.end()), lines.end());
    EXPECT_TRUE(Contains(lines, "Health : 100.000000 / 100.000000"));
    EXPECT_TRUE(Contains(lines, "Current Velm Element : None"));
    EXPECT_TRUE(Contains(lines, "Timer : 60.000000"));

    Player().element = static_cast<Element>(6);
    EXPECT_TRUE(Contains(PanelLines(), "Current Velm Element : Unknown"));
    Player().element = Element::Air;
    EXPECT_TRUE(Contains(PanelLines(), "Current Velm Element : Air"));
}

TEST(DebugPanel, IsDrawnOnlyWhileTildesDebugViewIsOn)
{
    FreshMatch();
    Frame(1e-6f);
    ASSERT_FALSE(Orvane::GetGSComponent<ShowCollision>()->IsEnabled());
    EXPECT_EQ(ImGui::GetDrawData()->CmdListsCount, 0);

    VelmTest::Tap(Orvane::Input::Keys::Tilde, 1e-6f);
    Frame(1e-6f);
    ASSERT_TRUE(Orvane::GetGSComponent<ShowCollision>()->IsEnabled());
    EXPECT_GT(ImGui::GetDrawData()->CmdListsCount, 0);

    VelmTest::Tap(Orvane::Input::Keys::Tilde, 1e-6f);
    Frame(1e-6f);
    ASSERT_FALSE(Orvane::GetGSComponent<ShowCollision>()->IsEnabled());
    EXPECT_EQ(ImGui::GetDrawData()->CmdListsCount, 0);
}

// Sizes the game window for one test and gives the other tests their 1440 x 900 back. Make
// it once the game has started.
struct WindowSize
{
    SDL_Window* window = Orvane::Engine::GetWindow().GetSDLWindow();
    void Set(int width, int height)
    {
        SDL_SetWindowSize(window, width, height);
        Orvane::Engine::Instance().PollEvents();
        // The panel finds the new display size in one GUI frame and shows at its place in the next.
        Frame(1e-6f);
        Frame(1e-6f);
    }
    ~WindowSize() { Set(1440, 900); }
};

Orvane::vec2 V(ImVec2 v)
{
    return {v.x, v.y};
}

ImGuiWindow& Panel()
{
    ImGuiWindow* panel = ImGui::FindWindowByName("Debug##Default");
    if (panel == nullptr)
        throw std::runtime_error("no debug panel");
    return *panel;
}

// The panel with the debug view on, at the library's first size and place, whatever an
// earlier test made of it.
void ShowFreshPanel()
{
    FreshMatch();
    if (ImGui::FindWindowByName("Debug##Default") != nullptr)
    {
        ImGui::SetWindowSize("Debug##Default", ImVec2(400.0f, 400.0f));
        ImGui::SetWindowPos("Debug##Default", ImVec2(60.0f, 60.0f));
    }
    VelmTest::Tap(Orvane::Input::Keys::Tilde, 1e-6f);
    Frame(1e-6f);
    ASSERT_TRUE(Orvane::GetGSComponent<ShowCollision>()->IsEnabled());
}

TEST(DebugPanel, StaysWholeInsideASmallWindow)
{
    ShowFreshPanel();
    WindowSize window;
    const Orvane::ivec2 sizes[] = {{360, 225}, {1000, 300}, {300, 700}, {1440, 900}};
    for (const Orvane::ivec2 size : sizes)
    {
        SCOPED_TRACE(testing::Message() << "window " << size.x << " x " << size.y);
        window.Set(size.x, size.y);
        const ImGuiWindow& panel = Panel();
        EXPECT_TRUE(panel.Active);
        EXPECT_GE(panel.Pos.x, 0.0f);
        EXPECT_GE(panel.Pos.y, 0.0f);
        EXPECT_LE(panel.Pos.x + panel.Size.x, static_cast<float>(size.x));
        EXPECT_LE(panel.Pos.y + panel.Size.y, static_cast<float>(size.y));
        // Where there is room it has its full size again, not a sliver.
        EXPECT_EQ(panel.Size.x, std::min(400.0f, static_cast<float>(size.x)));
        EXPECT_EQ(panel.Size.y, std::min(400.0f, static_cast<float>(size.y)));
    }
    VelmTest::Tap(Orvane::Input::Keys::Tilde, 1e-6f);
    Frame(1e-6f);
}

// The player drags the panel's corner and its title bar, even partly off the window: it stays
// where it was put, frame after frame, until the window shrinks past it.
TEST(DebugPanel, KeepsThePlaceAndSizeThePlayerGivesIt)
{
    ShowFreshPanel();
    WindowSize window;
    ImGui::SetWindowSize("Debug##Default", ImVec2(700.0f, 600.0f));
    ImGui::SetWindowPos("Debug##Default", ImVec2(1200.0f, 700.0f));
    for (int frame = 0; frame < 5; ++frame)
        Frame(1e-6f);
    EXPECT_EQ(V(Panel().Size), Orvane::vec2(700.0f, 600.0f));
    EXPECT_EQ(V(Panel().Pos), Orvane::vec2(1200.0f, 700.0f));

    // Dragged almost wholly off to the left, it comes back far enough to be grabbed.
    ImGui::SetWindowPos("Debug##Default", ImVec2(-690.0f, 100.0f));
    Frame(1e-6f);
    Frame(1e-6f);
    EXPECT_EQ(V(Panel().Pos), Orvane::vec2(DebugPanelPlacement::grip - 700.0f, 100.0f));

    window.Set(1000, 500);
    EXPECT_EQ(V(Panel().Size), Orvane::vec2(700.0f, 500.0f));
    EXPECT_EQ(V(Panel().Pos), Orvane::vec2(0.0f, 0.0f)) << "whole inside again";
    window.Set(1440, 900);
    EXPECT_EQ(V(Panel().Size), Orvane::vec2(700.0f, 600.0f)) << "the player's size back where it fits";
    VelmTest::Tap(Orvane::Input::Keys::Tilde, 1e-6f);
    Frame(1e-6f);
}

// The rules without the GUI: a display of 1440 x 900, a title bar 19 high.
TEST(DebugPanel, PlacementMovesThePanelOnlyWhenItWouldBeLost)
{
    using Box = DebugPanelPlacement::Box;
    const Orvane::vec2 display(1440.0f, 900.0f);
    const struct
    {
        const char* what;
        Box now;
        Box placed;
    } cases[] = {
        {"partly off to the right and below", {{1200, 700}, {700, 600}}, {{1200, 700}, {700, 600}}},
        {"all but the grip off to the right", {{1380, 10}, {400, 400}}, {{1380, 10}, {400, 400}}},
        {"wholly off to the right", {{1500, 10}, {400, 400}}, {{1380, 10}, {400, 400}}},
        {"wholly off to the left", {{-500, 10}, {400, 400}}, {{-340, 10}, {400, 400}}},
        {"title bar above the window", {{100, -30}, {400, 400}}, {{100, 0}, {400, 400}}},
        {"title bar below the window", {{100, 890}, {400, 400}}, {{100, 881}, {400, 400}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DebugPanelPlacement placement;
        // The first frame fits the library's first window inside; after it, the player moves it.
        placement.Follow({{60, 60}, {400, 400}}, display, 19.0f);
        const Box placed = placement.Follow(c.now, display, 19.0f);
        EXPECT_EQ(placed.position, c.placed.position);
        EXPECT_EQ(placed.size, c.placed.size);
    }
}

} // namespace
