#include "KeyProbe.h"

#include "engine/Clock.h"
#include "engine/Engine.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>

namespace
{
using Orvane::Clock;
using Orvane::Engine;
using Orvane::Ticks;

// A pass of the loop runs a frame once more than 1/144 s (69,444.4 ticks) has passed since
// the last frame; a pass before that only polls. The frame's dt counts from the last frame,
// not from the last pass, and the state gets at most maxStep of it.
TEST(EngineLoop, RunsAFrameOnlyOnceItsIntervalHasPassedSinceTheLastFrame)
{
    VelmTest::KeyProbe& probe = VelmTest::RunningProbe();
    Engine& engine = Engine::Instance();
    // Far ahead of every frame the program ran before, so this pass runs one: the frames
    // below count from it. Later tests run their frames with RunFrame, which sets the time.
    const Clock::time_point start = Clock::now() + std::chrono::hours(1);
    engine.Update(start);
    struct Case
    {
        Ticks at; // since start
        bool runs;
        float step; // seconds, what the state is given when the frame runs
    };
    const Case cases[] = {
        {Ticks(69444), false, 0.0f},
        {Ticks(69445), true, 0.0069445f},
        {Ticks(69445 + 30000), false, 0.0f},
        {Ticks(69445 + 69445), true, 0.0069445f},
        {Ticks(69445 + 69445 + 100000), true, 0.01f},
        {Ticks(69445 + 69445 + 100000 + 30000000), true, Engine::maxStep},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.at.count());
        const int updates = probe.updates;
        probe.lastStep = -1.0f;
        engine.Update(start + c.at);
        EXPECT_EQ(probe.updates, updates + (c.runs ? 1 : 0));
        if (c.runs)
        {
            EXPECT_FLOAT_EQ(probe.lastStep, c.step);
        }
    }
}

SDL_Event KeyDown(SDL_Keycode code, Uint16 modifiers, Uint8 repeat)
{
    SDL_Event event{};
    event.type = event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat;
    event.key.keysym.sym = code;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    event.key.keysym.mod = modifiers;
    return event;
}

// F11, or either Alt key with either Enter key, switches to fullscreen; a key held down
// repeats without switching again.
TEST(EngineEvents, F11OrAltWithEnterSwitchesFullscreen)
{
    VelmTest::RunningProbe();
    Orvane::Window& window = Engine::GetWindow();
    struct Case
    {
        const char* name;
        SDL_Keycode code;
        Uint16 modifiers;
        Uint8 repeat;
        bool switches;
    };
    const Case cases[] = {
        {"F11", SDLK_F11, KMOD_NONE, 0, true},
        {"left Alt and Enter", SDLK_RETURN, KMOD_LALT, 0, true},
        {"right Alt and Enter", SDLK_RETURN, KMOD_RALT, 0, true},
        {"right Alt and the keypad's Enter", SDLK_KP_ENTER, KMOD_RALT, 0, true},
        {"left Alt and the keypad's Enter", SDLK_KP_ENTER, KMOD_LALT, 0, true},
        {"Enter alone", SDLK_RETURN, KMOD_NONE, 0, false},
        {"Ctrl and Enter", SDLK_RETURN, KMOD_LCTRL, 0, false},
        {"Alt and another key", SDLK_a, KMOD_LALT, 0, false},
        {"F11 repeating", SDLK_F11, KMOD_NONE, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(window.SetFullscreen(false));
        Engine::Instance().HandleEvent(KeyDown(c.code, c.modifiers, c.repeat));
        EXPECT_EQ(window.IsFullscreen(), c.switches);
        SDL_Event up = KeyDown(c.code, c.modifiers, 0);
        up.type = up.key.type = SDL_KEYUP;
        up.key.state = SDL_RELEASED;
        Engine::Instance().HandleEvent(up);
    }
    EXPECT_TRUE(window.SetFullscreen(false));
}

} // namespace
