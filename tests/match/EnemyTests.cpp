// Slimes against the running match: the chase, attack damage and death, the waves and the
// cap, and the Tovrin's side of a contact.

#include "MatchSupport.h"

#include "engine/Engine.h"
#include "game/Attack.h"
#include "game/Element.h"
#include "game/EnemySpawner.h"
#include "game/EnemySpriteManager.h"
#include "game/GameMode.h"
#include "game/Timer.h"
#include "game/Tovrin.h"
#include "objects/GameObjectManager.h"
#include "objects/RectCollision.h"
#include "tests/support/GameSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

using VelmTest::Frame;
using VelmTest::FreshMatch;
using VelmTest::Player;

// Far enough from the Tovrin at the origin that nothing touches it during a test.
const Orvane::vec2 away{600.0f, 500.0f};

struct ChaseCase
{
    const char* name;
    EnemyType kind;
    Orvane::vec2 offset; // from the Tovrin
    float dt;
    Orvane::vec2 velocity;
    Orvane::vec2 position; // right after the update, as an offset from the Tovrin
};

TEST(EnemyChase, HeadsForTheTovrinAxisByAxisAndSnapsOntoItsCoordinates)
{
    const ChaseCase cases[] = {
        // Exactly on the Tovrin's y: heads down first, then snaps back at once.
        {"normal to the right", EnemyType::SlimeNormal, {100, 0}, 0.1f, {-100, 0}, {100, 0}},
        {"normal one short step away", EnemyType::SlimeNormal, {5, 0}, 0.1f, {0, 0}, {0, 0}},
        {"normal up and to the left", EnemyType::SlimeNormal, {-100, 30}, 0.1f, {100, -100}, {-100, 30}},
        {"normal short of y only", EnemyType::SlimeNormal, {-100, -9.5f}, 0.1f, {100, 0}, {-100, 0}},
        {"fast on the diagonal", EnemyType::SlimeFast, {-500, -500}, 0.1f, {250, 250}, {-500, -500}},
        {"strong below", EnemyType::SlimeStrong, {0, -300}, 0.1f, {0, 50}, {0, -300}},
    };
    for (const ChaseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameMode& mode = FreshMatch();
        const Orvane::vec2 tovrin = Player().GetPosition();
        const EnemyStats& stats = StatsOf(c.kind);
        Enemy enemy(mode.Services(), tovrin + c.offset, &Player(), stats, c.kind);
        enemy.Update(c.dt);
        EXPECT_FLOAT_EQ(enemy.GetVelocity().x, c.velocity.x);
        EXPECT_FLOAT_EQ(enemy.GetVelocity().y, c.velocity.y);
        EXPECT_FLOAT_EQ(enemy.GetPosition().x, tovrin.x + c.position.x);
        EXPECT_FLOAT_EQ(enemy.GetPosition().y, tovrin.y + c.position.y);
        // The velocity moves it at the start of the next update.
        const Orvane::vec2 before = enemy.GetPosition();
        enemy.Update(c.dt);
        if (c.velocity.x != 0.0f && std::abs(c.offset.x) > 2 * stats.speed * c.dt)
        {
            EXPECT_NEAR(enemy.GetPosition().x, before.x + c.velocity.x * c.dt, 1e-3);
        }
    }
}

// Each kind's row in the stats table and its sprite, found by the kind: a sprite filed under
// another kind shows in its size, and a kind with no row fails instead of reading zeros.
TEST(EnemyKinds, EachKindHasItsStatsAndItsSpriteAndAnUnknownKindFails)
{
    const struct
    {
        EnemyType kind;
        EnemyStats stats;
        Orvane::ivec2 drawSize; // five times the frame
    } kinds[] = {
        {EnemyType::SlimeNormal, {200.0f, 100.0f, 10.0f}, {120, 120}},
        {EnemyType::SlimeFast, {150.0f, 250.0f, 15.0f}, {100, 110}},
        {EnemyType::SlimeStrong, {400.0f, 50.0f, 25.0f}, {160, 170}},
    };
    FreshMatch();
    const auto* sprites = Orvane::GetGSComponent<EnemySpriteManager>();
    ASSERT_NE(sprites, nullptr);
    EXPECT_EQ(enemyStatsTable.size(), std::size(kinds));
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(static_cast<int>(k.kind));
        const EnemyStats& stats = StatsOf(k.kind);
        EXPECT_EQ(stats.maxHealth, k.stats.maxHealth);
        EXPECT_EQ(stats.speed, k.stats.speed);
        EXPECT_EQ(stats.contactDamage, k.stats.contactDamage);
        EXPECT_EQ(sprites->GetPrototype(k.kind).GetDrawFrameSize(), k.drawSize);
    }

    const auto unknown = static_cast<EnemyType>(4);
    EXPECT_THROW(sprites->GetPrototype(unknown), std::out_of_range);
    try
    {
        StatsOf(unknown);
        ADD_FAILURE() << "a kind without stats was read";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "No stats for enemy kind 4");
    }
}

TEST(EnemyDamage, AnAttackHurtsEachSlimeOnceHoweverLongItStaysOnIt)
{
    FreshMatch();
    Enemy& slime = VelmTest::SpawnSlime(EnemyType::SlimeNormal, away);
    VelmTest::PlaceAttack(away, 50.0f);
    for (int i = 0; i < 30; ++i)
        Frame(0.01f);
    EXPECT_FLOAT_EQ(slime.health, 150.0f);

    VelmTest::PlaceAttack(slime.GetPosition(), 50.0f);
    for (int i = 0; i < 30; ++i)
        Frame(0.01f);
    EXPECT_FLOAT_EQ(slime.health, 100.0f);
}

TEST(EnemyDamage, SlimesMadeInTheSameInstantAreTwoTargets)
{
    FreshMatch();
    VelmTest::Enemies().SpawnEnemies(2, EnemyType::SlimeNormal);
    const std::vector<Enemy*> slimes = VelmTest::ObjectsOf<Enemy>();
    ASSERT_EQ(slimes.size(), 2u);
    EXPECT_NE(slimes[0]->hitId, slimes[1]->hitId);
    for (Enemy* slime : slimes)
        slime->SetPosition(away);
    Attack& attack = VelmTest::PlaceAttack(away, 30.0f);
    Frame(0.01f);
    EXPECT_FLOAT_EQ(slimes[0]->health, 170.0f);
    EXPECT_FLOAT_EQ(slimes[1]->health, 170.0f);
    EXPECT_EQ(attack.GetComponent<Orvane::RectCollision>()->GetHitList().size(), 2u);
}

TEST(EnemyDamage, DiesAtExactlyZeroAndIsRemovedInTheNextFrame)
{
    FreshMatch();
    Enemy& slime = VelmTest::SpawnSlime(EnemyType::SlimeNormal, away);
    ASSERT_EQ(VelmTest::Enemies().count, 1);
    VelmTest::PlaceAttack(away, 200.0f);

    Frame(0.01f);
    EXPECT_EQ(slime.health, 0.0f);
    EXPECT_TRUE(slime.IsDestroyed());
    EXPECT_EQ(VelmTest::Enemies().count, 0);
    EXPECT_EQ(VelmTest::ObjectsOf<Enemy>().size(), 1u) << "still drawn in the frame of the killing hit";

    Frame(0.01f);
    EXPECT_TRUE(VelmTest::ObjectsOf<Enemy>().empty());
    EXPECT_EQ(VelmTest::Enemies().count, 0) << "counted once, however many frames it lingers";
}

// A strike hits the slimes its box reaches, in whichever direction it goes: one that
// overlaps the far corner of the box by 10 units in each axis, and neither one 10 units past
// its far end nor one 10 units beside it. The reach (from the Tovrin's centre to the box's
// far end) and the box's half breadth are worked out from the attack records: the centre's
// distance plus 0.35 of the length, and 0.35 of the breadth less one. The slimes stand still
// (speed 0) so the places are exact; strong ones, so that no strike kills.
TEST(EnemyDamage, AStrikeHitsWhatItsBoxReachesInEachDirection)
{
    const struct
    {
        Element element;
        float damage;
        float reachSideways, reachUpright; // to the left or right, up or down
        float halfBreadth;
    } attacks[] = {
        {Element::None, 30.0f, 228.5f, 244.5f, 87.15f},
        {Element::Fire, 150.0f, 201.0f, 217.0f, 209.65f},
        {Element::Ice, 200.0f, 291.0f, 307.0f, 174.65f},
        {Element::Electric, 100.0f, 936.0f, 952.0f, 104.65f}, // the long box
        {Element::Air, 90.0f, 286.0f, 302.0f, 69.65f},        // after one frame of flight
    };
    const struct
    {
        Orvane::Input::Keys key;
        Orvane::vec2 along, across;
    } directions[] = {
        {Orvane::Input::Keys::Right, {1.0f, 0.0f}, {0.0f, 1.0f}},
        {Orvane::Input::Keys::Up, {0.0f, 1.0f}, {-1.0f, 0.0f}},
        {Orvane::Input::Keys::Left, {-1.0f, 0.0f}, {0.0f, -1.0f}},
        {Orvane::Input::Keys::Down, {0.0f, -1.0f}, {1.0f, 0.0f}},
    };
    for (const auto& a : attacks)
        for (const auto& d : directions)
        {
            SCOPED_TRACE(std::string(ElementName(static_cast<int>(a.element))) + " towards " +
                         std::to_string(d.along.x) + ", " + std::to_string(d.along.y));
            FreshMatch();
            const bool sideways = d.along.x != 0.0f;
            const float reach = sideways ? a.reachSideways : a.reachUpright;
            // Half the slime's 60 x 50 box along the strike and across it.
            const float halfAlong = sideways ? 30.0f : 25.0f;
            const float halfAcross = sideways ? 25.0f : 30.0f;
            const auto place = [&](float along, float across)
            {
                Enemy& slime =
                    VelmTest::SpawnSlime(EnemyType::SlimeStrong, d.along * along + d.across * across);
                slime.speed = 0.0f;
                return &slime;
            };
            Enemy* corner = place(reach + halfAlong - 10.0f, a.halfBreadth + halfAcross - 10.0f);
            Enemy* beyond = place(reach + halfAlong + 10.0f, a.halfBreadth + halfAcross - 10.0f);
            Enemy* beside = place(reach - halfAlong, a.halfBreadth + halfAcross + 10.0f);
            Player().element = a.element;
            VelmTest::Strike(d.key);
            ASSERT_EQ(VelmTest::ObjectsOf<Attack>().size(), 1u);
            EXPECT_FLOAT_EQ(corner->health, 400.0f - a.damage) << "the far corner was not hit";
            EXPECT_FLOAT_EQ(beyond->health, 400.0f) << "hit past the far end";
            EXPECT_FLOAT_EQ(beside->health, 400.0f) << "hit beside the box";
        }
}

// The wind flies on at 1800 a second and hits a slime its first box did not reach, once.
TEST(EnemyDamage, TheWindHitsASlimeOnItsFlight)
{
    FreshMatch();
    Enemy& slime = VelmTest::SpawnSlime(EnemyType::SlimeStrong, {900.0f, 0.0f});
    slime.speed = 0.0f;
    Player().element = Element::Air;
    VelmTest::Strike(Orvane::Input::Keys::Right);
    ASSERT_EQ(VelmTest::ObjectsOf<Attack>().size(), 1u);
    EXPECT_FLOAT_EQ(slime.health, 400.0f) << "hit before the wind got there";
    // From 146 it needs (900 - 30 - 140 - 146) / 1800, about a third of a second, to touch.
    VelmTest::Run(0.25f);
    EXPECT_FLOAT_EQ(slime.health, 400.0f) << "hit before the wind got there";
    VelmTest::Run(0.25f);
    EXPECT_FLOAT_EQ(slime.health, 310.0f);
    VelmTest::Run(0.3f);
    EXPECT_FLOAT_EQ(slime.health, 310.0f) << "hit twice";
}

// Brings the match's clock to `left` seconds and the spawner to the edge of its next wave.
void PrepareWave(float left)
{
    Timer* timer = Orvane::GetGSComponent<Timer>();
    timer->Update(timer->GetTimeLeft() - left);
    VelmTest::Enemies().spawnTimer = 0.001f;
}

char KindLetter(const Enemy& enemy)
{
    // The stats tell the kinds apart: each has its own health.
    if (enemy.maxHealth == 200.0f)
        return 'N';
    if (enemy.maxHealth == 400.0f)
        return 'S';
    if (enemy.maxHealth == 150.0f)
        return 'F';
    return '?';
}

// "NNSN" -> runs {N 2, S 1, N 1}.
std::vector<std::pair<char, int>> Runs(const std::string& kinds)
{
    std::vector<std::pair<char, int>> runs;
    for (char kind : kinds)
    {
        if (runs.empty() || runs.back().first != kind)
            runs.push_back({kind, 0});
        ++runs.back().second;
    }
    return runs;
}

struct WaveBand
{
    float timeLeft;
    // Each group: its kind and the largest count it may have (the least is 1).
    std::vector<std::pair<char, int>> groups;
};

TEST(EnemySpawner, EachWaveHoldsTheGroupsOfItsTimeBandOnTheRing)
{
    const WaveBand bands[] = {
        {60.0f, {{'N', 3}}},
        {45.0f, {{'N', 3}}},
        {44.9f, {{'N', 3}, {'S', 2}, {'N', 3}}},
        {30.0f, {{'N', 3}, {'S', 2}, {'N', 3}}},
        {29.9f, {{'N', 3}, {'S', 2}, {'F', 2}}},
        {1.0f, {{'N', 3}, {'S', 2}, {'F', 2}}},
    };
    for (const WaveBand& band : bands)
    {
        for (std::uint64_t seed : {1u, 7u, 2024u, 99991u})
        {
            SCOPED_TRACE(testing::Message() << band.timeLeft << " s left, seed " << seed);
            FreshMatch();
            PrepareWave(band.timeLeft);
            Orvane::RandomGenerator().seed(seed);
            VelmTest::Enemies().Update(0.01f);

            std::string kinds;
            for (Enemy* enemy : VelmTest::ObjectsOf<Enemy>())
            {
                kinds += KindLetter(*enemy);
                const float distance = (enemy->GetPosition() - Player().GetPosition()).Length();
                EXPECT_GE(distance, 399.99f);
                EXPECT_LT(distance, 800.01f);
            }
            const auto runs = Runs(kinds);
            ASSERT_EQ(runs.size(), band.groups.size()) << kinds;
            for (std::size_t i = 0; i < runs.size(); ++i)
            {
                EXPECT_EQ(runs[i].first, band.groups[i].first) << kinds;
                EXPECT_LE(runs[i].second, band.groups[i].second) << kinds;
            }
            EXPECT_EQ(VelmTest::Enemies().count, static_cast<int>(kinds.size()));
            EXPECT_GE(VelmTest::Enemies().spawnTimer, 3.0f);
            EXPECT_LT(VelmTest::Enemies().spawnTimer, 4.5f);
        }
    }
}

TEST(EnemySpawner, TheFirstWaveComesAfterTwoSeconds)
{
    FreshMatch();
    const float first = VelmTest::Enemies().spawnTimer;
    EXPECT_GE(first, 2.0f);
    EXPECT_LT(first, 2.1f);
    // Short of the first wave by one frame, then over it.
    VelmTest::Run(first - 0.02f, 0.01f);
    EXPECT_TRUE(VelmTest::ObjectsOf<Enemy>().empty());
    VelmTest::Run(0.03f, 0.01f);
    EXPECT_FALSE(VelmTest::ObjectsOf<Enemy>().empty());
}

TEST(EnemySpawner, TheCapStopsAWaveAtExactlyAHundredAndHoldsTheClock)
{
    FreshMatch();
    EnemySpawner& spawner = VelmTest::Enemies();
    PrepareWave(10.0f); // a wave of at least three slimes
    spawner.count = spawner.maxCount - 1;
    spawner.Update(0.01f);
    EXPECT_EQ(spawner.count, 100);
    EXPECT_EQ(VelmTest::ObjectsOf<Enemy>().size(), 1u);

    const float held = spawner.spawnTimer;
    spawner.Update(1.0f);
    EXPECT_EQ(spawner.spawnTimer, held) << "the clock runs at the cap";
    EXPECT_EQ(VelmTest::ObjectsOf<Enemy>().size(), 1u);

    // One kill frees a place: the clock resumes where it stood.
    spawner.count -= 1;
    spawner.Update(0.5f);
    EXPECT_FLOAT_EQ(spawner.spawnTimer, held - 0.5f);
}

TEST(EnemyContact, TheTovrinLosesTheContactDamageThenIsImmuneForHalfASecond)
{
    FreshMatch();
    Tovrin& tovrin = Player();
    // Two at once: only the first contact of the frame counts.
    VelmTest::SpawnSlime(EnemyType::SlimeStrong, tovrin.GetPosition());
    VelmTest::SpawnSlime(EnemyType::SlimeNormal, tovrin.GetPosition());
    Frame(0.01f);
    EXPECT_FLOAT_EQ(tovrin.health, 75.0f);

    // Still touching: nothing for the rest of the half second.
    VelmTest::Run(0.45f, 0.01f);
    EXPECT_FLOAT_EQ(tovrin.health, 75.0f);
    VelmTest::Run(0.1f, 0.01f);
    EXPECT_LT(tovrin.health, 75.0f);
}

TEST(EnemyContact, TheContactThatTakesTheLastHealthLogsTheDeath)
{
    FreshMatch();
    Tovrin& tovrin = Player();
    tovrin.health = 10.0f;
    VelmTest::TraceTail log;
    VelmTest::SpawnSlime(EnemyType::SlimeNormal, tovrin.GetPosition());
    Frame(0.01f);
    EXPECT_EQ(tovrin.health, 0.0f);
    const std::vector<std::string> lines = log.Take();
    EXPECT_TRUE(VelmTest::Contains(lines, "Error\tPlayer Died"));
    EXPECT_TRUE(VelmTest::RunUntilState("GameOver")) << "the match is lost";
}

} // namespace
