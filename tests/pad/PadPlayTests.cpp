// A pad that exists only in this process plays matches through the engine's own event poll:
// what it holds must act exactly as the keys a keyboard player would hold.

#include "support/GameSupport.h"
#include "support/TestSupport.h"
#include "support/VirtualPad.h"

#include "game/Attack.h"
#include "game/Enemy.h"
#include "game/GameMode.h"
#include "game/MatchEffects.h"
#include "game/Tovrin.h"
#include "objects/GameObjectManager.h"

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

    static GameMode& Match()
    {
        return dynamic_cast<GameMode&>(*Orvane::Engine::GetGameStateManager().GetGameState());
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

// In a match Start pauses and resumes, acting when let go; from the pause, Y plays again; at
// the end screen Start plays again.
TEST_F(PadPlay, StartPausesAndResumesAndPlaysAgainFromTheEndScreen)
{
    const Control start = Button("Start", SDL_CONTROLLER_BUTTON_START);
    TraceTail trace;
    Use(start, true);
    EXPECT_FALSE(Match().IsPaused()) << "held, nothing yet";
    Use(start, false);
    EXPECT_TRUE(Match().IsPaused());
    EXPECT_TRUE(Contains(trace.Take(), "Event\tPaused: pad"));
    Use(start, true);
    Use(start, false);
    EXPECT_FALSE(Match().IsPaused());
    EXPECT_TRUE(Contains(trace.Take(), "Event\tCounting in: pad"));

    Use(start, true);
    Use(start, false);
    ASSERT_TRUE(Match().IsPaused());
    const Control y = Button("Y", SDL_CONTROLLER_BUTTON_Y);
    Use(y, true);
    Use(y, false);
    ASSERT_TRUE(RunUntilState("GameMode", 1e-6f, 8));
    EXPECT_TRUE(Contains(trace.Take(), "Event\tLoad GameMode"));
    EXPECT_FALSE(Match().IsPaused());

    Player().health = 0.0f;
    ASSERT_TRUE(RunUntilState("GameOver", 1e-6f, 8));
    Use(start, true);
    Use(start, false);
    EXPECT_TRUE(RunUntilState("GameMode", 1e-6f, 8)) << "Start plays again from the end screen";
}

// A pad pulled out with a button held lets go of the button, but that is no press of the
// player's: Start does not resume, Back does not quit, Y does not play again from the pause.
// The pad played with is gone, so the match pauses, or stays paused.
TEST_F(PadPlay, UnpluggedWithAButtonHeldPausesAndNothingActs)
{
    struct Case
    {
        const char* name;
        SDL_GameControllerButton button;
        bool paused;
    };
    const Case cases[] = {
        {"Start in play", SDL_CONTROLLER_BUTTON_START, false},
        {"Start while paused", SDL_CONTROLLER_BUTTON_START, true},
        {"Back in play", SDL_CONTROLLER_BUTTON_BACK, false},
        {"Y while paused", SDL_CONTROLLER_BUTTON_Y, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FreshMatch();
        if (!pad)
        {
            pad = std::make_unique<VirtualPad>();
            PollEvents();
        }
        if (c.paused)
            Match().Pause("key");
        Use(Button(c.name, c.button), true);
        TraceTail trace;
        pad->Unplug();
        PollEvents();
        VelmTest::Run(0.1f);
        EXPECT_EQ(RunningState(), "GameMode");
        EXPECT_TRUE(Match().IsPaused());
        for (const std::string& line : trace.Take())
            EXPECT_TRUE(line == "Event\tGame pad disconnected: Velm test pad" ||
                        (!c.paused && line == "Event\tPaused: focus") || line.rfind("Event\tFPS:", 0) == 0)
                << line;
        EXPECT_FALSE(Orvane::Engine::GetInput().IsKeyDown(Keys::Start));
        pad.reset();
    }
}

// Unplugged mid-charge: what it held is let go, the match pauses, and the charge is dropped,
// not struck, when the keyboard player goes on.
TEST_F(PadPlay, UnpluggingThePadPlayedWithLetsGoOfWhatItHeldAndPauses)
{
    Use(Stick("right stick left", SDL_CONTROLLER_AXIS_RIGHTX, fullBack, SDL_CONTROLLER_AXIS_RIGHTY, 0), true);
    Use(Button("d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP), true);
    VelmTest::Run(0.2f);
    ASSERT_EQ(Player().GetCurrentState()->GetName(), "Attacking");

    const SDL_JoystickID id = pad->Id();
    ASSERT_NE(SDL_GameControllerFromInstanceID(id), nullptr) << "the game did not open the pad";
    TraceTail trace;
    pad->Unplug();
    PollEvents();
    Frame(frame60);
    // A pad the game kept open would stay in SDL's list of open pads until the process ends;
    // that is no leak the leak check could see, since SDL's globals still reach it.
    EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr) << "the game did not close the pad";
    EXPECT_FALSE(Orvane::Engine::GetInput().IsKeyDown(Keys::Left));
    EXPECT_FALSE(Orvane::Engine::GetInput().IsKeyDown(Keys::W));
    EXPECT_TRUE(Match().IsPaused());
    EXPECT_TRUE(Contains(trace.Take(), "Event\tPaused: focus"));
    Match().Resume("key");
    VelmTest::Run(0.5f);
    EXPECT_TRUE(ObjectsOf<Attack>().empty()) << "the charge let go by the cable struck";
}

// A second pad nobody played with comes and goes without a pause; the one played with, last
// of two, pauses as it goes.
TEST_F(PadPlay, OnlyThePadPlayedWithPausesAsItGoes)
{
    auto idle = std::make_unique<VirtualPad>();
    PollEvents();
    Use(Button("d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT), true);
    Use(Button("d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT), false);
    idle->Unplug();
    PollEvents();
    VelmTest::Run(0.1f);
    EXPECT_FALSE(Match().IsPaused()) << "a pad nobody played with paused the match";
    pad->Unplug();
    PollEvents();
    VelmTest::Run(0.1f);
    EXPECT_TRUE(Match().IsPaused());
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

namespace
{
SDL_Event KeyboardKey(Uint32 type, SDL_Keycode code, SDL_Scancode place)
{
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = code;
    event.key.keysym.scancode = place;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    event.window.windowID = SDL_GetWindowID(Orvane::Engine::GetWindow().GetSDLWindow());
    return event;
}

// Turns the engine's following of the focus on for one test, and off again however it ends.
struct FollowingFocus
{
    FollowingFocus() { Orvane::Engine::Instance().FollowFocus(true); }
    ~FollowingFocus() { Orvane::Engine::Instance().FollowFocus(false); }
};

// Losing the window's focus, or being minimised, lets go of the keyboard's keys and the pads'
// controls, whose releases will not reach the game while it is away, and pauses the match.
// None of it acts: Escape and P held do not quit or play again, neither when they are let go
// nor when their real release comes later. Coming back does not resume.
TEST_F(PadPlay, LosingTheFocusLetsGoOfEverythingAndPausesWithoutActing)
{
    for (SDL_WindowEventID lost : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED})
    {
        SCOPED_TRACE(lost == SDL_WINDOWEVENT_FOCUS_LOST ? "focus lost" : "minimised");
        FreshMatch();
        Orvane::Engine& engine = Orvane::Engine::Instance();
        engine.HandleEvent(KeyboardKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
        engine.HandleEvent(KeyboardKey(SDL_KEYDOWN, SDLK_p, SDL_SCANCODE_P));
        const Control walk =
            Stick("left stick right", SDL_CONTROLLER_AXIS_LEFTX, full, SDL_CONTROLLER_AXIS_LEFTY, 0);
        Use(walk, true);
        VelmTest::Run(0.2f);
        ASSERT_GT(Player().GetVelocity().x, 0.0f);

        FollowingFocus following;
        TraceTail trace;
        engine.HandleEvent(WindowEvent(lost));
        Frame(frame60);
        EXPECT_TRUE(Match().IsPaused());
        EXPECT_TRUE(Contains(trace.Take(), "Event\tPaused: focus"));
        Orvane::Input& input = Orvane::Engine::GetInput();
        for (Keys key : {Keys::Escape, Keys::P, Keys::D})
            EXPECT_FALSE(input.IsKeyDown(key)) << static_cast<int>(key);

        engine.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        engine.HandleEvent(KeyboardKey(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
        engine.HandleEvent(KeyboardKey(SDL_KEYUP, SDLK_p, SDL_SCANCODE_P));
        VelmTest::Run(0.5f);
        EXPECT_EQ(RunningState(), "GameMode");
        EXPECT_TRUE(Match().IsPaused()) << "coming back does not resume";
        for (const std::string& line : trace.Take())
            EXPECT_EQ(line.rfind("Event\tFPS:", 0), 0u) << line;

        // The stick still leans, but the game let go of it: resumed, the Tovrin comes to rest.
        Match().Resume("key");
        VelmTest::Run(0.5f);
        EXPECT_EQ(Player().GetVelocity(), Orvane::vec2(0.0f, 0.0f));
        Use(walk, false);
    }
}

// Without following the focus (the tests' and the scripted player's engine), a focus loss
// changes nothing: another program's window taking the focus must not pause them.
TEST_F(PadPlay, AnEngineThatDoesNotFollowTheFocusPlaysOn)
{
    Orvane::Engine& engine = Orvane::Engine::Instance();
    engine.HandleEvent(KeyboardKey(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D));
    engine.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    VelmTest::Run(0.2f);
    EXPECT_FALSE(Match().IsPaused());
    EXPECT_GT(Player().GetVelocity().x, 0.0f);
    engine.HandleEvent(KeyboardKey(SDL_KEYUP, SDLK_d, SDL_SCANCODE_D));
}

} // namespace

namespace
{
// Each pad motor request that is not the stop.
std::vector<VirtualPad::Rumble> Shakes(const VirtualPad& pad)
{
    std::vector<VirtualPad::Rumble> shakes;
    for (const VirtualPad::Rumble& r : pad.Rumbles())
        if (r.low != 0 || r.high != 0)
            shakes.push_back(r);
    return shakes;
}
} // namespace

TEST_F(PadPlay, TheTovrinHurtShakesThePadOnceAndStopsIt)
{
    // The stick moved last: this is the pad in use.
    Use(Stick("left stick left", SDL_CONTROLLER_AXIS_LEFTX, fullBack, SDL_CONTROLLER_AXIS_LEFTY, 0), true);
    Use(Stick("left stick left", SDL_CONTROLLER_AXIS_LEFTX, fullBack, SDL_CONTROLLER_AXIS_LEFTY, 0), false);
    VelmTest::Run(0.2f);
    EXPECT_TRUE(Shakes(*pad).empty()) << "nothing hurt yet";

    // A slime that stays on the Tovrin: one hurt, then its immunity; then another hurt.
    const Orvane::vec2 at = Player().GetPosition();
    Match().Services().objects->Add(new Enemy(Match().Services(), at, &Player(),
                                              StatsOf(EnemyType::SlimeStrong), EnemyType::SlimeStrong));
    const float health = Player().health;
    Frame(frame60);
    ASSERT_LT(Player().health, health);
    PollEvents();
    ASSERT_EQ(Shakes(*pad).size(), 1u) << "the hurt frame rumbles the pad";
    EXPECT_EQ(Shakes(*pad)[0].low, MatchEffects::rumbleLow);
    EXPECT_EQ(Shakes(*pad)[0].high, MatchEffects::rumbleHigh);

    // Through the immunity the slime hurts no more.
    VelmTest::Run(0.4f);
    PollEvents();
    EXPECT_EQ(Shakes(*pad).size(), 1u) << "no second rumble inside the immunity";
    // The rumble's time runs out on SDL's clock, seen at a poll: waited for, 10 s at most.
    for (int wait = 0; wait < 1000 && pad->Rumbles().back().low != 0; ++wait)
    {
        SDL_Delay(10);
        PollEvents();
    }
    EXPECT_EQ(pad->Rumbles().back().low, 0) << "the rumble stops by itself";
    EXPECT_EQ(pad->Rumbles().back().high, 0);

    const float afterFirst = Player().health;
    VelmTest::Run(0.2f);
    PollEvents();
    ASSERT_LT(Player().health, afterFirst) << "the immunity is over: the slime hurts again";
    EXPECT_EQ(Shakes(*pad).size(), 2u) << "and the pad rumbles again";
}
