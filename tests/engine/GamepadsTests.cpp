/*
 * Checks how a game pad's sticks, triggers and buttons turn into held game keys. A table pairs raw
 * SDL axis values and pressed buttons with the keys they should hold. For each row the test fills
 * a PadControls by hand, passes it to KeysHeldBy and compares the result with a set built by
 * KeySet. No SDL device is opened, so a result depends only on the numbers in its row.
 */
#include "engine/Gamepads.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace
{
using Orvane::KeysHeldBy;
using Orvane::PadControls;
using Keys = Orvane::Input::Keys;

Orvane::Input::KeySet KeySet(std::initializer_list<Keys> keys)
{
    Orvane::Input::KeySet set;
    // The order of the list does not matter and a key named twice counts once, since each key only
    // marks the place of its enum value.
    for (Keys key : keys)
        set.set(static_cast<std::size_t>(key));
    return set;
}

TEST(KeysHeldBy, SticksTriggersAndButtonsHoldTheirKeys)
{
    struct Case
    {
        const char* name;
        // An initializer_list does not own its elements. The arrays behind these members live as
        // long as `cases` because its braces initialise them directly; a Case copied somewhere
        // longer-lived would be left dangling.
        std::initializer_list<std::pair<SDL_GameControllerAxis, Sint16>> axes;
        std::initializer_list<SDL_GameControllerButton> buttons;
        std::initializer_list<Keys> keys;
    };
    // Several rows sit close to a limit, so a shifted threshold shows. Both left axes at 7000 lean
    // about 9899 in all and hold nothing, while 10001 on one axis holds A. SDL's y axes grow
    // downwards, so a negative LEFTY means W.
    const Case cases[] = {
        {"a pad at rest", {}, {}, {}},
        // The dead zone is a circle: either axis alone may lean further than both together.
        {"left stick just inside the dead zone",
         {{SDL_CONTROLLER_AXIS_LEFTX, 7000}, {SDL_CONTROLLER_AXIS_LEFTY, 7000}},
         {},
         {}},
        {"left stick just past it on one axis", {{SDL_CONTROLLER_AXIS_LEFTX, -10001}}, {}, {Keys::A}},
        {"left stick fully up", {{SDL_CONTROLLER_AXIS_LEFTY, -32768}}, {}, {Keys::W}},
        {"left stick down and left",
         {{SDL_CONTROLLER_AXIS_LEFTX, -20000}, {SDL_CONTROLLER_AXIS_LEFTY, 20000}},
         {},
         {Keys::A, Keys::S}},
        // tan 22.5° = 0.414: 13000 / 32767 = 0.397 is still right alone, 14000 is a diagonal.
        {"left stick right, leaning up less than an eighth",
         {{SDL_CONTROLLER_AXIS_LEFTX, 32767}, {SDL_CONTROLLER_AXIS_LEFTY, -13000}},
         {},
         {Keys::D}},
        {"left stick right, leaning up more than an eighth",
         {{SDL_CONTROLLER_AXIS_LEFTX, 32767}, {SDL_CONTROLLER_AXIS_LEFTY, -14000}},
         {},
         {Keys::D, Keys::W}},
        {"right stick inside the dead zone", {{SDL_CONTROLLER_AXIS_RIGHTX, 9999}}, {}, {}},
        // An attack has four directions: the stick's diagonal picks the axis it leans along most.
        {"right stick down, leaning right",
         {{SDL_CONTROLLER_AXIS_RIGHTX, 20000}, {SDL_CONTROLLER_AXIS_RIGHTY, 25000}},
         {},
         {Keys::Down}},
        {"right stick left, leaning up",
         {{SDL_CONTROLLER_AXIS_RIGHTX, -25000}, {SDL_CONTROLLER_AXIS_RIGHTY, -20000}},
         {},
         {Keys::Left}},
        {"left trigger touched", {{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 9999}}, {}, {}},
        {"right trigger a third down", {{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 10000}}, {}, {Keys::LShift}},
        {"d-pad up and left",
         {},
         {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
         {Keys::W, Keys::A}},
        {"d-pad and stick the same way",
         {{SDL_CONTROLLER_AXIS_LEFTX, 32767}},
         {SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
         {Keys::D}},
        {"the four face buttons",
         {},
         {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y},
         {Keys::Down, Keys::Right, Keys::Left, Keys::Up, Keys::Replay}},
        {"both shoulders",
         {},
         {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
         {Keys::LShift}},
        {"Start and Back",
         {},
         {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK},
         {Keys::Start, Keys::Escape}},
        {"buttons the game has no use for",
         {},
         {SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
          SDL_CONTROLLER_BUTTON_MISC1, SDL_CONTROLLER_BUTTON_TOUCHPAD},
         {}},
    };
    for (const Case& c : cases)
    {
        // Built anew for each row, so no axis or button carries over from the row before.
        PadControls controls;
        for (const auto& [axis, value] : c.axes)
            controls.axes[axis] = value;
        for (SDL_GameControllerButton button : c.buttons)
            controls.buttons.set(button);
        // Whole sets are compared, so an extra key fails just as an absent one does.
        EXPECT_EQ(KeysHeldBy(controls), KeySet(c.keys)) << c.name;
    }
}

} // namespace
