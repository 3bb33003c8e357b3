#include "engine/Engine.h"
#include "engine/Gamepads.h"
#include "support/TestSupport.h"
#include "support/VirtualPad.h"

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

SDL_Event PadEvent(Uint32 type, Sint32 which)
{
    SDL_Event event{};
    event.type = event.cdevice.type = type;
    event.cdevice.which = which;
    return event;
}

int DeviceIndexOf(SDL_JoystickID id)
{
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id)
            return i;
    return -1;
}

// Each pad the game opened is closed once: when it goes, or else at exit. The test holds a
// handle of its own to each pad, so a pad closed twice is closed for the test too, and one
// never closed is still open when the test lets go of its own.
TEST(Gamepads, ClosesEachPadOnceWhenItGoesOrAtExit)
{
    VelmTest::EnsureWindow();
    VelmTest::VirtualPad unplugged;
    VelmTest::VirtualPad leftIn;
    const SDL_JoystickID ids[2] = {unplugged.Id(), leftIn.Id()};
    SDL_GameController* held[2] = {};
    {
        Orvane::Gamepads pads(Orvane::Engine::GetLogger());
        pads.Start();
        Orvane::Input input;
        for (int i = 0; i < 2; ++i)
        {
            held[i] = SDL_GameControllerOpen(DeviceIndexOf(ids[i]));
            ASSERT_NE(held[i], nullptr) << SDL_GetError();
            EXPECT_TRUE(pads.HandleEvent(PadEvent(SDL_CONTROLLERDEVICEADDED, DeviceIndexOf(ids[i])), input));
        }
        EXPECT_TRUE(pads.HandleEvent(PadEvent(SDL_CONTROLLERDEVICEREMOVED, unplugged.Id()), input));
    }
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i == 0 ? "unplugged" : "left in at exit");
        // Closed twice, the pad is gone, and the test's handle with it.
        if (SDL_GameControllerFromInstanceID(ids[i]) != held[i])
        {
            ADD_FAILURE() << "closed more than once";
            continue;
        }
        SDL_GameControllerClose(held[i]);
        EXPECT_EQ(SDL_GameControllerFromInstanceID(ids[i]), nullptr) << "left open";
    }
    // The engine's own pads must not find these in the queue at a later poll.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED);
}

} // namespace
