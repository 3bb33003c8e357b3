// The debug panel: its text at the start of a match, that it shows only with the debug
// view, and that it stays inside a small window.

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

TEST(DebugPanel, StaysWholeInsideASmallWindow)
{
    FreshMatch();
    SDL_Window* window = Orvane::Engine::GetWindow().GetSDLWindow();
    // The other tests read pixels of a 1440 x 900 window.
    struct RestoreSize
    {
        SDL_Window* window;
        ~RestoreSize()
        {
            SDL_SetWindowSize(window, 1440, 900);
            Orvane::Engine::Instance().PollEvents();
        }
    } restore{window};
    VelmTest::Tap(Orvane::Input::Keys::Tilde, 1e-6f);
    Frame(1e-6f);
    ASSERT_TRUE(Orvane::GetGSComponent<ShowCollision>()->IsEnabled());

    const Orvane::ivec2 sizes[] = {{360, 225}, {1000, 300}, {300, 700}, {1440, 900}};
    for (const Orvane::ivec2 size : sizes)
    {
        SCOPED_TRACE(testing::Message() << "window " << size.x << " x " << size.y);
        SDL_SetWindowSize(window, size.x, size.y);
        Orvane::Engine::Instance().PollEvents();
        // The panel finds the new display size in one GUI frame and shows at its place in the next.
        Frame(1e-6f);
        Frame(1e-6f);
        const ImGuiWindow* panel = ImGui::FindWindowByName("Debug##Default");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->Active);
        EXPECT_GE(panel->Pos.x, 0.0f);
        EXPECT_GE(panel->Pos.y, 0.0f);
        EXPECT_LE(panel->Pos.x + panel->Size.x, static_cast<float>(size.x));
        EXPECT_LE(panel->Pos.y + panel->Size.y, static_cast<float>(size.y));
        // Where there is room it keeps its full size, not a sliver.
        EXPECT_EQ(panel->Size.x, std::min(400.0f, static_cast<float>(size.x)));
        EXPECT_EQ(panel->Size.y, std::min(400.0f, static_cast<float>(size.y)));
    }
    VelmTest::Tap(Orvane::Input::Keys::Tilde, 1e-6f);
    Frame(1e-6f);
}

} // namespace
