#include "engine/Engine.h"
#include "engine/Input.h"

#include "KeyProbe.h"
#include "support/TestSupport.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
using Orvane::Engine;
using Keys = Orvane::Input::Keys;

TEST(KeyFromSDL, MapsTheGameKeysAndNothingElse)
{
    struct Case
    {
        SDL_Keycode code;
        Keys key;
    };
    const Case cases[] = {
        {SDLK_RETURN, Keys::Enter},  {SDLK_ESCAPE, Keys::Escape},
        {SDLK_SPACE, Keys::Space},   {SDLK_LEFT, Keys::Left},
        {SDLK_UP, Keys::Up},         {SDLK_RIGHT, Keys::Right},
        {SDLK_DOWN, Keys::Down},     {SDLK_a, Keys::A},
        {SDLK_d, Keys::D},           {SDLK_p, Keys::P},
        {SDLK_s, Keys::S},           {SDLK_w, Keys::W},
        {SDLK_z, Keys::Z},           {SDLK_BACKQUOTE, Keys::Tilde}, // the code just below 'a'
        {SDLK_LSHIFT, Keys::LShift}, {SDLK_RSHIFT, Keys::None},
        {SDLK_KP_ENTER, Keys::None}, {SDLK_KP_4, Keys::None},
        {SDLK_0, Keys::None},        {SDLK_9, Keys::None},
        {SDLK_F1, Keys::None},       {SDLK_z + 1, Keys::None},
        {'A', Keys::None}, // letters come as lower-case codes whatever shift or caps lock say
    };
    for (const Case& c : cases)
        EXPECT_EQ(Orvane::KeyFromSDL(c.code), c.key) << "key code " << c.code;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0, Uint16 modifiers = KMOD_NONE)
{
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = code;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    event.key.keysym.mod = modifiers;
    return event;
}
// A key of a keyboard whose layout prints `code` on the key in the place of `place`: on an
// AZERTY keyboard, Z sits where a QWERTY keyboard has W.
SDL_Event KeyAt(Uint32 type, SDL_Keycode code, SDL_Scancode place)
{
    SDL_Event event = KeyEvent(type, code);
    event.key.keysym.scancode = place;
    return event;
}
SDL_Event RepeatAt(SDL_Keycode code, SDL_Scancode place)
{
    SDL_Event event = KeyAt(SDL_KEYDOWN, code, place);
    event.key.repeat = 1;
    return event;
}
SDL_Event Down(SDL_Keycode code)
{
    return KeyEvent(SDL_KEYDOWN, code);
}
SDL_Event Repeat(SDL_Keycode code)
{
    return KeyEvent(SDL_KEYDOWN, code, 1);
}
SDL_Event Up(SDL_Keycode code)
{
    return KeyEvent(SDL_KEYUP, code);
}
SDL_Event MouseMotion()
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = 300;
    event.motion.y = 200;
    event.motion.xrel = 5;
    return event;
}

// The events polled before one frame, and what that frame's probe sees of its key.
struct FrameStep
{
    std::vector<SDL_Event> before;
    bool ask;
    bool released; // the first IsKeyReleased of the frame, when it asks
    bool down;
};

struct KeyCase
{
    const char* name;
    Keys key;
    std::vector<FrameStep> frames;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReleaseRules : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(ReleaseRules, FramesSeeWhatTheEventsBeforeThemDid)
{
    VelmTest::KeyProbe& probe = VelmTest::RunningProbe();
    Engine::GetInput() = Orvane::Input();
    probe.key = GetParam().key;
    for (std::size_t i = 0; i < GetParam().frames.size(); ++i)
    {
        const FrameStep& step = GetParam().frames[i];
        for (const SDL_Event& event : step.before)
            Engine::Instance().HandleEvent(event);
        probe.ask = step.ask;
        probe.released = probe.releasedAgain = false;
        const int updates = probe.updates;
        Engine::Instance().RunFrame(1.0f / 144.0f, Orvane::Clock::now());

        ASSERT_EQ(probe.updates, updates + 1) << "the frame did not reach the probe";
        if (step.ask)
        {
            EXPECT_EQ(probe.released, step.released) << "frame " << i + 1;
            EXPECT_FALSE(probe.releasedAgain) << "frame " << i + 1 << ": reported twice";
        }
        EXPECT_EQ(probe.down, step.down) << "frame " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Input, ReleaseRules,
    ::testing::Values(
        KeyCase{"ReleaseBetweenFramesIsReportedOnce",
                Keys::P,
                {{{Down(SDLK_p), Up(SDLK_p)}, true, true, false}, {{}, true, false, false}}},
        // The one the latch exists for: the release outlives later events of any kind.
        KeyCase{"ReleaseIsReportedEvenAfterMouseMotion",
                Keys::P,
                {{{Down(SDLK_p), Up(SDLK_p), MouseMotion()}, true, true, false}}},
        KeyCase{"ReleaseIsReportedEvenAfterOtherKeysAndRepeats",
                Keys::P,
                {{{Down(SDLK_p), Up(SDLK_p), Down(SDLK_w), Repeat(SDLK_w), Up(SDLK_w), Down(SDLK_RSHIFT)},
                  true,
                  true,
                  false}}},
        KeyCase{"PressAndReleaseInDifferentFrames",
                Keys::Right,
                {{{Down(SDLK_RIGHT)}, true, false, true}, {{Up(SDLK_RIGHT)}, true, true, false}}},
        KeyCase{"ReleaseNobodyAskedForIsDroppedAfterItsFrame",
                Keys::P,
                {{{Down(SDLK_p), Up(SDLK_p)}, false, false, false}, {{MouseMotion()}, true, false, false}}},
        KeyCase{
            "KeyHeldSinceStartUpReportsNoRelease", Keys::Escape, {{{Up(SDLK_ESCAPE)}, true, false, false}}},
        KeyCase{"RepeatsKeepAHeldKeyDownWithoutReleases",
                Keys::W,
                {{{Down(SDLK_w), Repeat(SDLK_w), Repeat(SDLK_w)}, true, false, true},
                 {{Repeat(SDLK_w), MouseMotion()}, true, false, true},
                 {{Up(SDLK_w)}, true, true, false}}},
        KeyCase{"CapsLockLetterIsTheSameKey",
                Keys::A,
                {{{KeyEvent(SDL_KEYDOWN, SDLK_a, 0, KMOD_CAPS)}, true, false, true},
                 {{KeyEvent(SDL_KEYUP, SDLK_a, 0, KMOD_CAPS)}, true, true, false}}},
        KeyCase{"AzertyZWalksUpFromWsPlace",
                Keys::W,
                {{{KeyAt(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_W)}, true, false, true},
                 {{KeyAt(SDL_KEYUP, SDLK_z, SDL_SCANCODE_W)}, true, true, false}}},
        KeyCase{"AzertyWStillWalksUpByItsLabel",
                Keys::W,
                {{{KeyAt(SDL_KEYDOWN, SDLK_w, SDL_SCANCODE_Z)}, true, false, true},
                 {{KeyAt(SDL_KEYUP, SDLK_w, SDL_SCANCODE_Z)}, true, true, false}}},
        // Both AZERTY keys that mean W held: W is let go once, with the second.
        KeyCase{"TwoKeysMeaningWReleaseItWhenBothAreUp",
                Keys::W,
                {{{KeyAt(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_W), KeyAt(SDL_KEYDOWN, SDLK_w, SDL_SCANCODE_Z)},
                  true,
                  false,
                  true},
                 {{KeyAt(SDL_KEYUP, SDLK_z, SDL_SCANCODE_W)}, true, false, true},
                 {{KeyAt(SDL_KEYUP, SDLK_w, SDL_SCANCODE_Z)}, true, true, false}}},
        // The layout switched from QWERTY to AZERTY while the key was held: its release comes
        // under the new label, and lets go of what the press took.
        KeyCase{"LayoutSwitchedWhileAHeldKeyLetsItGoByItsPlace",
                Keys::A,
                {{{KeyAt(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A)}, true, false, true},
                 {{KeyAt(SDL_KEYUP, SDLK_q, SDL_SCANCODE_A)}, true, true, false}}},
        KeyCase{"RepeatsUnderTheNewLayoutTakeNothingMore",
                Keys::Z,
                {{{KeyAt(SDL_KEYDOWN, SDLK_w, SDL_SCANCODE_W), RepeatAt(SDLK_z, SDL_SCANCODE_W)},
                  true,
                  false,
                  false},
                 {{KeyAt(SDL_KEYUP, SDLK_z, SDL_SCANCODE_W)}, true, false, false}}},
        // One key is one control: a key in a walking key's place takes nothing by its label,
        // even when the label is another walking key's.
        KeyCase{"ColemaksSInDsPlaceDoesNotWalkDown",
                Keys::S,
                {{{KeyAt(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_D)}, true, false, false},
                 {{KeyAt(SDL_KEYUP, SDLK_s, SDL_SCANCODE_D)}, true, false, false}}},
        KeyCase{"ColemaksSInDsPlaceWalksRight",
                Keys::D,
                {{{KeyAt(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_D)}, true, false, true},
                 {{KeyAt(SDL_KEYUP, SDLK_s, SDL_SCANCODE_D)}, true, true, false}}},
        KeyCase{"WorkmansDInWsPlaceDoesNotWalkRight",
                Keys::D,
                {{{KeyAt(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_W)}, true, false, false}}},
        KeyCase{"ALabelInAWalkingPlaceIsNoCommand",
                Keys::P,
                {{{KeyAt(SDL_KEYDOWN, SDLK_p, SDL_SCANCODE_S)}, true, false, false},
                 {{KeyAt(SDL_KEYUP, SDLK_p, SDL_SCANCODE_S)}, true, false, false}}},
        KeyCase{"OnlyTheWalkingKeysActByTheirPlace",
                Keys::M,
                {{{KeyAt(SDL_KEYDOWN, SDLK_COMMA, SDL_SCANCODE_M)}, true, false, false}}},
        KeyCase{"RightShiftIsNotTheDashKey",
                Keys::LShift,
                {{{Down(SDLK_RSHIFT)}, true, false, false},
                 {{Up(SDLK_RSHIFT)}, true, false, false},
                 {{Down(SDLK_LSHIFT)}, true, false, true}}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The game's commands ask IsKeyReleased: a release made for the player (the window lost the
// focus, a pad was unplugged) never reaches them, though it lets go of the key and what
// letting go does in play (IsKeyLetGo) still sees it.
TEST(Input, AReleaseThePlayerDidNotMakeIsNoCommand)
{
    struct Case
    {
        const char* name;
        bool byPlayer;
        bool released; // IsKeyReleased
        bool letGo;    // IsKeyLetGo, asked after it
    };
    const Case cases[] = {
        {"the player's release", true, true, false},
        {"a release made for the player", false, false, true},
    };
    for (const Case& c : cases)
    {
        Orvane::Input input;
        input.SetKeyDown(Keys::P, true, Orvane::Input::Holder::Pad);
        input.SetKeyDown(Keys::P, false, Orvane::Input::Holder::Pad, c.byPlayer);
        EXPECT_FALSE(input.IsKeyDown(Keys::P)) << c.name;
        EXPECT_EQ(input.IsKeyReleased(Keys::P), c.released) << c.name;
        EXPECT_EQ(input.IsKeyLetGo(Keys::P), c.letGo) << c.name;
        input.SetKeyDown(Keys::P, true);
        input.SetKeyDown(Keys::P, false);
        EXPECT_TRUE(input.IsKeyReleased(Keys::P)) << c.name << ": the next release is the player's again";
    }
}

// A press is reported once, while it is latched; a key held by a second holder is no new press.
TEST(Input, APressIsReportedOnceInTheFrameAfterIt)
{
    Orvane::Input input;
    input.SetKeyDown(Keys::Left, true);
    input.SetKeyDown(Keys::Left, true, Orvane::Input::Holder::Pad);
    EXPECT_TRUE(input.IsKeyPressed(Keys::Left));
    EXPECT_FALSE(input.IsKeyPressed(Keys::Left));
    input.SetKeyDown(Keys::Right, true);
    input.EndFrame();
    EXPECT_FALSE(input.IsKeyPressed(Keys::Right)) << "dropped with its frame";
    EXPECT_TRUE(input.IsKeyDown(Keys::Right));
}

// Across a suspension (a pause): a key held through it is still held after; a key pressed
// during it and still held is hidden from the game until it is let go, and that release is
// not reported; a key let go during it is up after.
TEST(Input, KeysAcrossASuspension)
{
    struct Case
    {
        const char* name;
        bool heldBefore;
        bool heldAfter;
        bool downAfter;
    };
    const Case cases[] = {
        {"held through", true, true, true},
        {"let go during", true, false, false},
        {"pressed during", false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Orvane::Input input;
        if (c.heldBefore)
            input.SetKeyDown(Keys::D, true);
        input.Suspend();
        input.SetKeyDown(Keys::D, c.heldAfter);
        EXPECT_EQ(input.IsKeyDown(Keys::D), c.heldAfter) << "the pause's controls see every key";
        input.EndFrame();
        input.Resume();
        EXPECT_EQ(input.IsKeyDown(Keys::D), c.downAfter);
        input.SetKeyDown(Keys::D, false);
        EXPECT_EQ(input.IsKeyReleased(Keys::D), c.downAfter);
        input.SetKeyDown(Keys::D, true);
        EXPECT_TRUE(input.IsKeyDown(Keys::D)) << "pressed again, the key is the game's";
    }
    // A key let go and pressed again during the suspension was pressed during it.
    Orvane::Input input;
    input.SetKeyDown(Keys::D, true);
    input.Suspend();
    input.SetKeyDown(Keys::D, false);
    input.SetKeyDown(Keys::D, true);
    input.Resume();
    EXPECT_FALSE(input.IsKeyDown(Keys::D));
}

} // namespace
