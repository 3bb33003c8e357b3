#include "game/GameMode.h"
#include "game/StateHash.h"
#include "game/Tovrin.h"
#include "support/GameSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace VelmTest;
using Orvane::vec2;

std::uint64_t HashOf(const GameMode& mode)
{
    StateHash hash;
    hash.Fold(mode);
    return hash.Value();
}

// The hash is the proof that a change kept the game, so it must tell apart what a player
// could see and nothing else: a velocity of -0 is the same standstill as 0, and any NaN is
// the same broken number, but a Tovrin a thousandth further on, or hurt, is another match.
TEST(StateHash, FoldsValuesNotBitPatterns)
{
    GameMode& mode = FreshMatch();
    Tovrin& player = Player();
    const vec2 start = player.GetPosition();
    player.SetVelocity({0.0f, 0.0f});
    const std::uint64_t still = HashOf(mode);

    struct Case
    {
        const char* what;
        vec2 velocity;
        vec2 offset;
        float hurt;
        bool same;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"negative zeros", {-0.0f, -0.0f}, {0.0f, 0.0f}, 0.0f, true},
        {"a step right", {0.0f, 0.0f}, {0.001f, 0.0f}, 0.0f, false},
        {"walking up", {0.0f, 1.0f}, {0.0f, 0.0f}, 0.0f, false},
        {"hurt", {0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f, false},
    };
    for (const Case& c : cases)
    {
        player.SetVelocity(c.velocity);
        player.SetPosition(start + c.offset);
        player.health -= c.hurt;
        EXPECT_EQ(HashOf(mode) == still, c.same) << c.what;
        player.health += c.hurt;
    }

    player.SetVelocity({nan, 0.0f});
    const std::uint64_t quiet = HashOf(mode);
    player.SetVelocity({-std::numeric_limits<float>::signaling_NaN(), 0.0f});
    EXPECT_EQ(HashOf(mode), quiet) << "two NaNs";
    player.SetVelocity({0.0f, 0.0f});
    player.SetPosition(start);
    EXPECT_EQ(HashOf(mode), still);
}

// Every frame counts: folding the same state twice is not folding it once.
TEST(StateHash, FoldsEveryFrameInTurn)
{
    GameMode& mode = FreshMatch();
    StateHash once, twice;
    once.Fold(mode);
    twice.Fold(mode);
    twice.Fold(mode);
    EXPECT_NE(once.Value(), twice.Value());
    EXPECT_NE(once.Value(), StateHash().Value());
}

} // namespace
