// A pad that exists only in this process plays matches through the engine's own event poll:
// what it holds must act exactly as the keys a keyboard player would hold.

#include "support/GameSupport.h"
#include "support/TestSupport.h"
#include "support/VirtualPad.h"

#include "game/Attack.h"
#include "game/Tovrin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace
{
using namespace VelmTest;
using Keys = Orvane::Input::Keys;
using Orvane::ivec2;

constexpr Sint16 full = 32767;
constexpr Sint16 fullBack = -32768;

// One control of the pad, moved and let go.
struct Control
{
    const char* name;
    std::function<void(VirtualPad&, bool)> use;
};

Control Stick(const char* name, SDL_GameControllerAxis x, Sint16 xValue, SDL_GameControllerAxis y,
              Sint16 yValue)
{
    return {name, [=](VirtualPad& pad, bool on)
            {
                pad.Set(x, on ? xValue : 0);
                pad.Set(y, on ? yValue : 0);
            }};
}

Control Button(const char* name, SDL_GameControllerButton button)
{
    return {name, [=](VirtualPad& pad, bool on) { pad.Hold(button, on); }};
}

Control Trigger(const char* name, SDL_GameControllerAxis axis)
{
    return {name, [=](VirtualPad& pad, bool on) { pad.Set(axis, on ? full : 0); }};
}

// A control and the direction it walks or strikes in, in world space (y up).
struct Aimed
{
    Control control;
    ivec2 direction;
};

class PadPlay : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ReadPadsWithoutFocus(); }
    void SetUp() override
    {
        // A pad unplugged by the test before is let go of at this poll; the fresh match then
        // drops the releases that left behind.
        PollEvents();
        FreshMatch();
        pad = std::make_unique<VirtualPad>();
        PollEvents();
    }
    // The control's change reaches the game at the poll, and the frame after acts on it.
    void Use(const Control& control, bool on)
    {
        control.use(*pad, on);
        PollEvents();
        Frame(frame60);
    }

    std::unique_ptr<VirtualPad> pad;
};

TEST_F(PadPlay, TheLeftStickAndTheDPadWalk)
{
    const Aimed cases[] = {
        {Stick("left stick left", SDL_CONTROLLER_AXIS_LEFTX, fullBack, SDL_CONTROLLER_AXIS_LEFTY, 0),
         {-1, 0}},
        {Stick("left stick up", SDL_CONTROLLER_AXIS_LEFTX, 0, SDL_CONTROLLER_AXIS_LEFTY, fullBack), {0, 1}},
        {Stick("left stick down and right", SDL_CONTROLLER_AXIS_LEFTX, 23170, SDL_CONTROLLER_AXIS_LEFTY,
               23170),
         {1, -1}},
        // Mostly right: within the slice of the circle that is right alone.
        {Stick("left stick a little below right", SDL_CONTROLLER_AXIS_LEFTX, full, SDL_CONTROLLER_AXIS_LEFTY,
               12000),
         {1, 0}},
        {Button("d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP), {0, 1}},
        {Button("d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN), {0, -1}},
        {Button("d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT), {-1, 0}},
        {Button("d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT), {1, 0}},
    };
    for (const Aimed& c : cases)
    {
        SCOPED_TRACE(c.control.name);
        FreshMatch();
        const Orvane::vec2 start = Player().GetPosition();
        Use(c.control, true);
        VelmTest::Run(0.3f);
        EXPECT_EQ(Player().moveDirection, c.direction);
        const Orvane::vec2 moved = Player().GetPosition() - start;
        EXPECT_EQ(moved.x > 10.0f ? 1 : moved.x < -10.0f ? -1 : 0, c.direction.x);
        EXPECT_EQ(moved.y > 10.0f ? 1 : moved.y < -10.0f ? -1 : 0, c.direction.y);

        Use(c.control, false);
        EXPECT_EQ(Player().moveDirection, ivec2(0, 0)) << "let go, the walk stops";
    }
}

TEST_F(PadPlay, SticksRestingInsideTheDeadZoneMoveNothing)
{
    // Each stick just inside its dead zone, leaning between two directions; a trigger touched.
    pad->Set(SDL_CONTROLLER_AXIS_LEFTX, -7000);
    pad->Set(SDL_CONTROLLER_AXIS_LEFTY, 7000);
    pad->Set(SDL_CONTROLLER_AXIS_RIGHTX, 7000);
    pad->Set(SDL_CONTROLLER_AXIS_RIGHTY, -7000);
    pad->Set(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 5000);
    PollEvents();
    TraceTail trace;
    VelmTest::Run(0.5f);
    EXPECT_EQ(Player().GetPosition(), Orvane::vec2(0.0f, 0.0f));
    EXPECT_EQ(Player().GetCurrentState()->GetName(), "Idle");
    EXPECT_TRUE(trace.Take().empty()) << "no state change, nothing logged";
}

TEST_F(PadPlay, TheRightStickAndTheFaceButtonsChargeAndStrike)
{
    const Aimed cases[] = {
        {Stick("right stick right", SDL_CONTROLLER_AXIS_RIGHTX, full, SDL_CONTROLLER_AXIS_RIGHTY, 0), {1, 0}},
        {Stick("right stick up, a little left", SDL_CONTROLLER_AXIS_RIGHTX, -20000,
               SDL_CONTROLLER_AXIS_RIGHTY, fullBack),
         {0, 1}},
        {Button("Y, the top button", SDL_CONTROLLER_BUTTON_Y), {0, 1}},
        {Button("A, the bottom button", SDL_CONTROLLER_BUTTON_A), {0, -1}},
        {Button("X, the left button", SDL_CONTROLLER_BUTTON_X), {-1, 0}},
        {Button("B, the right button", SDL_CONTROLLER_BUTTON_B), {1, 0}},
    };
    for (const Aimed& c : cases)
    {
        SCOPED_TRACE(c.control.name);
        FreshMatch();
        Use(c.control, true);
        VelmTest::Run(0.2f);
        EXPECT_EQ(Player().GetCurrentState()->GetName(), "Attacking");
        EXPECT_GT(Player().chargeTime, 0.1f) << "held, it charges";
        EXPECT_TRUE(ObjectsOf<Attack>().empty()) << "nothing strikes while held";

        Use(c.control, false);
        EXPECT_EQ(ObjectsOf<Attack>().size(), 1u) << "let go, it strikes";
        EXPECT_EQ(Player().attackDirection, c.direction);
    }
}

TEST_F(PadPlay, AShoulderButtonOrATriggerDashes)
{
    const Control dashes[] = {
        Button("left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
        Button("right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
        Trigger("left trigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT),
        Trigger("right trigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT),
    };
    const Control walk = Button("d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    for (const Control& dash : dashes)
    {
        SCOPED_TRACE(dash.name);
        FreshMatch();
        Use(walk, true);
        VelmTest::Run(0.1f);
        ASSERT_EQ(Player().dashTime, 0.0f);
        Use(dash, true);
        EXPECT_GT(Player().dashTime, 0.0f);
        EXPECT_GT(Player().dashCooldown, 0.0f);
        Use(dash, false);
        Use(walk, false);
    }
}

TEST_F(PadPlay, StartPlaysAgainWhenLetGo)
{
    const Control start = Button("Start", SDL_CONTROLLER_BUTTON_START);
    TraceTail trace;
    Use(start, true);
    VelmTest::Run(0.1f);
    EXPECT_FALSE(Contains(trace.Take(), "Event\tUnload GameMode")) << "held, nothing yet";
    Use(start, false);
    ASSERT_TRUE(RunUntilState("GameMode", 1e-6f, 8));
    const std::vector<std::string> lines = trace.Take();
    EXPECT_TRUE(Contains(lines, "Event\tUnload GameMode"));
    EXPECT_TRUE(Contains(lines, "Event\tLoad GameMode"));
}

TEST_F(PadPlay, UnpluggingAPadLetsGoOfWhatItHeld)
{
    Use(Stick("right stick left", SDL_CONTROLLER_AXIS_RIGHTX, fullBack, SDL_CONTROLLER_AXIS_RIGHTY, 0), true);
    Use(Button("d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP), true);
    VelmTest::Run(0.2f);
    ASSERT_EQ(Player().GetCurrentState()->GetName(), "Attacking");

    const SDL_JoystickID id = pad->Id();
    ASSERT_NE(SDL_GameControllerFromInstanceID(id), nullptr) << "the game did not open the pad";
    pad->Unplug();
    PollEvents();
    Frame(frame60);
    // A pad the game kept open would stay in SDL's list of open pads until the process ends;
    // that is no leak the leak check could see, since SDL's globals still reach it.
    EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr) << "the game did not close the pad";
    EXPECT_FALSE(Orvane::Engine::GetInput().IsKeyDown(Keys::Left));
    EXPECT_FALSE(Orvane::Engine::GetInput().IsKeyDown(Keys::W));
    EXPECT_EQ(ObjectsOf<Attack>().size(), 1u) << "the charged attack strikes as on a release";
    EXPECT_EQ(Player().attackDirection, ivec2(-1, 0));
}

// The keyboard and two pads hold the same key; it stays held until the last one lets go, and
// only that lets it go.
TEST_F(PadPlay, AKeyIsHeldUntilTheKeyboardAndEveryPadLetGo)
{
    VirtualPad second;
    PollEvents();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_d;
    key.key.keysym.scancode = SDL_SCANCODE_D;
    Orvane::Engine::Instance().HandleEvent(key);
    const Control dPad = Button("d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Use(dPad, true);
    second.Set(SDL_CONTROLLER_AXIS_LEFTX, full);
    PollEvents();
    VelmTest::Run(0.1f);
    ASSERT_EQ(Player().moveDirection, ivec2(1, 0));

    Orvane::Input& input = Orvane::Engine::GetInput();
    key.type = SDL_KEYUP;
    Orvane::Engine::Instance().HandleEvent(key);
    EXPECT_TRUE(input.IsKeyDown(Keys::D)) << "two pads still hold it";
    Use(dPad, false);
    EXPECT_TRUE(input.IsKeyDown(Keys::D)) << "the second pad still holds it";
    EXPECT_EQ(Player().moveDirection, ivec2(1, 0));
    EXPECT_FALSE(input.IsKeyReleased(Keys::D));

    second.Set(SDL_CONTROLLER_AXIS_LEFTX, 0);
    PollEvents();
    EXPECT_FALSE(input.IsKeyDown(Keys::D));
    EXPECT_TRUE(input.IsKeyReleased(Keys::D)) << "one release, when the last holder let go";
    Frame(frame60);
    EXPECT_EQ(Player().moveDirection, ivec2(0, 0));
}

} // namespace
