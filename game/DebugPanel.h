#pragma once

#include "rendering/Math.h"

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

// Emits the panel into the GUI library's default window; tree nodes start open. The player
// may move and resize the panel (DebugPanelPlacement says when it is moved back).
void DrawDebugPanel(const std::vector<DebugPanelSection>& sections);

// Where the panel goes, in display points from the top left. The panel keeps the place and
// size the player gives it, even partly off the display; it is moved only
// - when the display changes size: it is fitted whole inside again, at the size the player
//   chose where that fits (a display that grows back gives back the size it took away);
// - when less than a grip of its title bar would be left on the display, so that the
//   player can always drag it back: it comes back just far enough.
class DebugPanelPlacement
{
public:
    struct Box
    {
        Orvane::vec2 position;
        Orvane::vec2 size;
    };

    // The place and size the panel should have, given the ones it has now (the player's
    // moves and resizes included), the display's size and the title bar's height.
    Box Follow(const Box& now, Orvane::vec2 display, float titleHeight);

    // How much of the title bar's width stays on the display.
    static constexpr float grip = 60.0f;

private:
    Orvane::vec2 chosenSize; // the size the player last gave the panel
    Orvane::vec2 lastDisplay;
    Box given; // what Follow returned last; a difference is the player's doing
    bool placed = false;
};
