/*
 * Drives the collision overlay's switch through key changes set directly on the engine's shared
 * input, checking its state after each update.
 */
#include "tests/support/TestSupport.h"

#include "engine/Engine.h"
#include "objects/ShowCollision.h"

#include <gtest/gtest.h>

namespace
{
using Keys = Orvane::Input::Keys;

TEST(ShowCollision, TogglesOnEachReleaseOfItsKeyOnly)
{
    VelmTest::EnsureWindow();
    Orvane::Input& input = Orvane::Engine::GetInput();
    ShowCollision show(Keys::Tilde);
    EXPECT_FALSE(show.IsEnabled());

    input.SetKeyDown(Keys::Tilde, true);
    show.Update(0.01f);
    EXPECT_FALSE(show.IsEnabled()) << "holding the key does nothing";

    input.SetKeyDown(Keys::Tilde, false);
    show.Update(0.01f);
    EXPECT_TRUE(show.IsEnabled());
    // No EndFrame has run since the release, so this second update meets the same input and must
    // not toggle back.
    show.Update(0.01f);
    EXPECT_TRUE(show.IsEnabled()) << "one release toggles once";

    input.SetKeyDown(Keys::P, true);
    input.SetKeyDown(Keys::P, false);
    show.Update(0.01f);
    EXPECT_TRUE(show.IsEnabled()) << "another key's release";

    input.SetKeyDown(Keys::Tilde, true);
    input.SetKeyDown(Keys::Tilde, false);
    show.Update(0.01f);
    EXPECT_FALSE(show.IsEnabled());
    // The input belongs to the engine and outlives this test, so its frame is ended here.
    input.EndFrame();
}
} // namespace
