// What the match shows of its events: the Tovrin's hurt look, the effects started by what
// the collision pass did, the readout's seconds and what counts as covering. None of it may
// touch the match: the effects take nothing from the shared generator.

#include "support/GameSupport.h"
#include "support/TestSupport.h"

#include "engine/Engine.h"
#include "game/Attack.h"
#include "game/Element.h"
#include "game/Enemy.h"
#include "game/GameMode.h"
#include "game/HudReadout.h"
#include "game/MatchEffects.h"
#include "game/ScreenCover.h"
#include "game/Tovrin.h"
#include "game/Velm.h"
#include "objects/GameObjectManager.h"
#include "rendering/SpriteBatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace VelmTest;
using Look = Tovrin::HurtLook;
using Kind = MatchEffects::Kind;
using Orvane::vec2;

TEST(HurtLook, FlashesThenBlinksOutAndInUntilTheImmunityEnds)
{
    const struct
    {
        float since; // seconds since the hurt
        Look look;
    } cases[] = {
        {0.0f, Look::Flash},   {0.09f, Look::Flash},   {0.11f, Look::Hidden}, {0.17f, Look::Hidden},
        {0.19f, Look::Plain},  {0.25f, Look::Plain},   {0.27f, Look::Hidden}, {0.35f, Look::Plain},
        {0.43f, Look::Hidden}, {0.499f, Look::Hidden}, {0.5f, Look::Plain},   {0.7f, Look::Plain},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tovrin::HurtLookAt(Tovrin::hurtImmunity - c.since), c.look) << c.since << " s after";
}

TEST(HudReadout, ShowsTheSecondsLeftRoundedUp)
{
    const struct
    {
        float left;
        int shown;
    } cases[] = {{60.0f, 60}, {59.99f, 60}, {59.0f, 59}, {9.5f, 10}, {0.2f, 1}, {0.0f, 0}, {-0.3f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(HudReadout::SecondsShown(c.left), c.shown) << c.left << " s left";
}

TEST(ScreenCover, BoxesOverlapOnlyWhereBothHaveArea)
{
    const Orvane::Rect unit{{0, 0}, {1, 1}};
    const struct
    {
        const char* name;
        Orvane::Rect other;
        bool overlaps;
    } cases[] = {
        {"inside", {{0.2f, 0.2f}, {0.4f, 0.4f}}, true},
        {"across a corner", {{0.9f, 0.9f}, {2, 2}}, true},
        {"sharing an edge only", {{1, 0}, {2, 1}}, false},
        {"beside", {{1.5f, 0}, {2, 1}}, false},
        {"a point inside", {{0.5f, 0.5f}, {0.5f, 0.5f}}, false},
        {"a line through", {{0.5f, -1}, {0.5f, 2}}, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Overlap(unit, c.other), c.overlaps) << c.name;
        EXPECT_EQ(Overlap(c.other, unit), c.overlaps) << c.name << ", the other way round";
    }
    // A quad turned a quarter keeps its box.
    const Orvane::Rect turned =
        ScreenBox(Orvane::Translate(1, 2) * Orvane::Rotate(1.5707964f) * Orvane::Scale(4, 2));
    EXPECT_NEAR(turned.Left(), 0.0f, 1e-5f);
    EXPECT_NEAR(turned.Right(), 2.0f, 1e-5f);
    EXPECT_NEAR(turned.Bottom(), 0.0f, 1e-5f);
    EXPECT_NEAR(turned.Top(), 4.0f, 1e-5f);
}

const MatchServices& Services()
{
    return dynamic_cast<GameMode&>(*Orvane::Engine::GetGameStateManager().GetGameState()).Services();
}

Orvane::GameObjectManager& Objects()
{
    return *Services().objects;
}

std::vector<Kind> KindsOf(const MatchEffects& effects)
{
    std::vector<Kind> kinds;
    for (const MatchEffects::Effect& effect : effects.GetEffects())
        kinds.push_back(effect.kind);
    return kinds;
}

// Each event of a match starts its effect in the frame the pass made it, and only that
// frame; the effects play out and are gone, and the shared generator never moves for them.
TEST(MatchEffects, EachEventOfThePassStartsItsEffectOnce)
{
    const struct
    {
        const char* name;
        std::function<void(Tovrin&)> set;
        std::vector<Kind> started;
    } cases[] = {
        {"a slime appears",
         [](Tovrin& player)
         {
             Objects().Add(new Enemy(Services(), player.GetPosition() + vec2{500, 0}, &player,
                                     StatsOf(EnemyType::SlimeNormal), EnemyType::SlimeNormal));
         },
         {Kind::SpawnMark}},
        {"a slime with 1 health left stands in an attack",
         [](Tovrin& player)
         {
             player.attackDirection = {1, 0};
             player.SpawnAttack(player.GetPosition(), 2);
             auto* slime = new Enemy(Services(), ObjectsOf<Attack>().front()->GetPosition(), &player,
                                     StatsOf(EnemyType::SlimeStrong), EnemyType::SlimeStrong);
             slime->health = 1.0f;
             Objects().Add(slime);
         },
         {Kind::SpawnMark, Kind::Puff}},
        {"the Tovrin touches a Velm",
         [](Tovrin& player) { Objects().Add(new Velm(Services(), player.GetPosition(), 3)); },
         {Kind::Sparkle}},
        {"a Velm's time runs out",
         [](Tovrin& player)
         {
             auto* velm = new Velm(Services(), player.GetPosition() + vec2{400, 0}, 3);
             velm->lifeTime = 0.001f;
             Objects().Add(velm);
         },
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameMode& match = FreshMatch();
        MatchEffects& effects = *Services().effects;
        Tovrin& player = *match.GetPlayer();
        ASSERT_TRUE(effects.GetEffects().empty());
        c.set(player);
        // The match's frame as the play state runs it: the pass, then the effects look.
        Objects().UpdateAll(1.0f / 60.0f, match.WorldToNDC());
        const std::mt19937_64 shared = Orvane::RandomGenerator();
        effects.Update(1.0f / 60.0f);
        effects.Observe(Objects().GetObjects(), player);
        // One quad a running effect, handed to the sprite batch.
        Orvane::SpriteBatch& batch = Orvane::Engine::GetSpriteBatch();
        batch.Flush();
        effects.Draw(Orvane::Identity());
        EXPECT_EQ(batch.Pending().size(), c.started.size());
        batch.Flush();
        EXPECT_EQ(KindsOf(effects), c.started);
        EXPECT_TRUE(Orvane::RandomGenerator() == shared) << "the effects drew from the shared generator";
        if (!c.started.empty() && c.started.back() == Kind::Sparkle)
        {
            EXPECT_EQ(effects.GetEffects().back().tint, ElementColor(3))
                << "the sparkle takes the Velm's colour";
        }

        // The next frame starts nothing more; within a second every effect is over.
        match.Update(1.0f / 60.0f);
        EXPECT_EQ(KindsOf(effects), c.started) << "one event, one effect";
        VelmTest::Run(1.0f);
        EXPECT_TRUE(effects.GetEffects().empty()) << "the effects are over";
    }
}

} // namespace
