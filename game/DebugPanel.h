#pragma once

#include <string>
#include <vector>

class Tovrin;
class Camera;
class Timer;

// The play state's read-only debug panel, as plain text so it can be checked without a GUI.
struct DebugPanelSection
{
    std::string treeNode; // empty: the lines stand outside any tree node
    std::vector<std::string> lines;
    bool separatorAfter = false;
};

// The panel's content at this moment, top to bottom.
std::vector<DebugPanelSection> DebugPanelLines(const Tovrin& player, const Camera& camera,
                                               const Timer& timer);

// Emits the panel into the GUI library's default window, kept inside the display; tree nodes
// start open.
void DrawDebugPanel(const std::vector<DebugPanelSection>& sections);
