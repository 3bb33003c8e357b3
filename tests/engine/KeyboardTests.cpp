#include "engine/Input.h"
#include "engine/Keyboard.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace
{
using Keys = Orvane::Input::Keys;

SDL_KeyboardEvent KeyAt(Uint32 type, SDL_Keycode label, SDL_Scancode place)
{
    SDL_KeyboardEvent event{};
    event.type = type;
    event.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.keysym.sym = label;
    event.keysym.scancode = place;
    return event;
}

// An AZERTY Z, in W's place, holds W by its place and nothing by its label; a P holds P by
// its label. However they are let go, both come up; only a release the player made is a
// command, for either holder.
TEST(Keyboard, ALetGoNotThePlayersFreesTheLabelAndThePlaceWithoutACommand)
{
    const struct
    {
        const char* how;
        bool byPlayer; // false: SDL's releases as the focus goes, or the engine's LetGo
        bool letGo;    // through Keyboard::LetGo rather than key-up events
    } cases[] = {
        {"released by the player", true, false},
        {"released as the focus went", false, false},
        {"let go of by the keyboard", false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        Orvane::Keyboard keyboard;
        Orvane::Input input;
        keyboard.HandleKey(KeyAt(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_W), input, true);
        keyboard.HandleKey(KeyAt(SDL_KEYDOWN, SDLK_p, SDL_SCANCODE_P), input, true);
        ASSERT_TRUE(input.IsKeyDown(Keys::W));
        ASSERT_FALSE(input.IsKeyDown(Keys::Z)) << "one key, one control";
        ASSERT_TRUE(input.IsKeyDown(Keys::P));
        if (c.letGo)
            keyboard.LetGo(input);
        else
        {
            keyboard.HandleKey(KeyAt(SDL_KEYUP, SDLK_z, SDL_SCANCODE_W), input, c.byPlayer);
            keyboard.HandleKey(KeyAt(SDL_KEYUP, SDLK_p, SDL_SCANCODE_P), input, c.byPlayer);
        }
        for (const Keys key : {Keys::W, Keys::P})
        {
            EXPECT_FALSE(input.IsKeyDown(key)) << static_cast<int>(key);
            EXPECT_EQ(input.IsKeyReleased(key), c.byPlayer) << static_cast<int>(key);
        }
    }
}

} // namespace
