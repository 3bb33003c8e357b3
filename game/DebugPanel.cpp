#include "game/DebugPanel.h"

#include "game/Element.h"
#include "game/Timer.h"
#include "game/Tovrin.h"
#include "objects/Camera.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
std::string Decimal(float value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    return text;
}

std::string Pair(float x, float y)
{
    return Decimal(x) + ", " + Decimal(y);
}

std::string Range(float low, float high)
{
    return Decimal(low) + " ~ " + Decimal(high);
}

Orvane::vec2 Min(Orvane::vec2 a, Orvane::vec2 b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

// The default window is begun by the library before the panel runs, so a change made here
// shows from the next GUI frame.
void PlacePanel()
{
    static DebugPanelPlacement placement;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // A size of 0 would ask the library to fit the window to its content. A collapsed
    // panel reports the title bar's size, which is not the size the player chose.
    if (display.x < 1.0f || display.y < 1.0f || ImGui::IsWindowCollapsed())
        return;
    const ImVec2 position = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    const DebugPanelPlacement::Box now{{position.x, position.y}, {size.x, size.y}};
    const DebugPanelPlacement::Box wanted =
        placement.Follow(now, {display.x, display.y}, ImGui::GetFrameHeight());
    // Set only on a change: setting them every frame would undo the player's drag.
    if (wanted.size != now.size)
        ImGui::SetWindowSize(ImVec2(wanted.size.x, wanted.size.y));
    if (wanted.position != now.position)
        ImGui::SetWindowPos(ImVec2(wanted.position.x, wanted.position.y));
}
} // namespace

std::vector<DebugPanelSection> DebugPanelLines(const Tovrin& player, const Camera& camera, const Timer& timer)
{
    const Orvane::vec2 position = player.GetPosition();
    const Orvane::vec2 velocity = player.GetVelocity();
    const Orvane::vec2 scale = player.GetScale();
    const Orvane::vec2 cam = camera.GetPosition();
    const Orvane::Rect range = camera.GetMovableRange();
    const Orvane::Rect extent = camera.GetExtent();
    return {
        {"State & Moving",
         {"State : " + player.GetCurrentState()->GetName(), "Position : " + Pair(position.x, position.y),
          "Velocity : " + Pair(velocity.x, velocity.y), "Scale : " + Pair(scale.x, scale.y),
          "Move Direction : " + std::to_string(player.moveDirection.x) + ", " +
              std::to_string(player.moveDirection.y),
          "Dash Cooldown : " + Decimal(player.dashCooldown)},
         true},
        {"Attack",
         {"Direction : " + std::to_string(player.attackDirection.x) + ", " +
              std::to_string(player.attackDirection.y),
          "Charge Time : " + Decimal(player.chargeTime), "Attack Delay : " + Decimal(player.attackDelay)},
         true},
        {"Camera",
         {"Camera Position : " + Pair(cam.x, cam.y),
          "Camera Movable X Range : " + Range(cam.x - range.Right(), cam.x - range.Left()),
          "Camera Movable Y Range : " + Range(cam.y - range.Top(), cam.y - range.Bottom()),
          "Camera Extent X Range : " + Range(extent.Left(), extent.Right()),
          "Camera Extent Y Range : " + Range(extent.Bottom(), extent.Top())},
         true},
        {"",
         {"Health : " + Decimal(player.health) + " / " + Decimal(player.maxHealth),
          "Current Velm Element : " + ElementName(static_cast<int>(player.element))},
         true},
        {"", {"Timer : " + Decimal(timer.GetTimeLeft())}, false},
    };
}

DebugPanelPlacement::Box DebugPanelPlacement::Follow(const Box& now, Orvane::vec2 display, float titleHeight)
{
    if (!placed || now.size != given.size)
        chosenSize = now.size;
    Box next = now;
    if (!placed || display != lastDisplay)
    {
        // The text keeps its size and scrolls when the display is smaller than the panel.
        next.size = Min(chosenSize, display);
        next.position = {std::clamp(now.position.x, 0.0f, display.x - next.size.x),
                         std::clamp(now.position.y, 0.0f, display.y - next.size.y)};
    }
    else
    {
        const float reach = std::min(grip, next.size.x);
        const float left = reach - next.size.x;
        next.position = {std::clamp(now.position.x, left, std::max(left, display.x - reach)),
                         std::clamp(now.position.y, 0.0f, std::max(0.0f, display.y - titleHeight))};
    }
    // The library keeps whole points; so does the comparison with the next frame's box.
    next.position = {std::floor(next.position.x), std::floor(next.position.y)};
    next.size = {std::floor(next.size.x), std::floor(next.size.y)};
    placed = true;
    lastDisplay = display;
    given = next;
    return next;
}

void DrawDebugPanel(const std::vector<DebugPanelSection>& sections)
{
    PlacePanel();
    for (const DebugPanelSection& section : sections)
    {
        const bool inNode = !section.treeNode.empty();
        // State names could hold a '%', so the lines go out unformatted.
        if (!inNode || ImGui::TreeNodeEx(section.treeNode.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
        {
            for (const std::string& line : section.lines)
                ImGui::TextUnformatted(line.c_str());
            if (inNode)
                ImGui::TreePop();
        }
        if (section.separatorAfter)
            ImGui::Separator();
    }
}
