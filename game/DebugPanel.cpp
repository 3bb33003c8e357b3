#include "game/DebugPanel.h"

#include "game/Element.h"
#include "game/Timer.h"
#include "game/Tovrin.h"
#include "objects/Camera.h"

#include <imgui.h>

#include <algorithm>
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

// The size the GUI library gives its default window, in display points.
constexpr float panelSize = 400.0f;

// The default window opens at (60, 60): in a small game window part of the panel would be out
// of sight. It is kept whole inside the display instead, at its full size where that fits;
// the text keeps its size and scrolls when the display is shorter than the panel. The change
// shows from the next GUI frame, as the window was begun before the panel runs.
void KeepPanelInsideDisplay()
{
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // A size of 0 would ask the library to fit the window to its content.
    if (display.x < 1.0f || display.y < 1.0f)
        return;
    const ImVec2 size(std::min(panelSize, display.x), std::min(panelSize, display.y));
    const ImVec2 position = ImGui::GetWindowPos();
    ImGui::SetWindowSize(size);
    ImGui::SetWindowPos(ImVec2(std::clamp(position.x, 0.0f, display.x - size.x),
                               std::clamp(position.y, 0.0f, display.y - size.y)));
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

void DrawDebugPanel(const std::vector<DebugPanelSection>& sections)
{
    KeepPanelInsideDisplay();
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
