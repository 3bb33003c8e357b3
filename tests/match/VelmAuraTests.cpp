// Velms (their drift, life and collection) and the aura that shows the Tovrin's element.

#include "MatchSupport.h"

#include "engine/Engine.h"
#include "game/Aura.h"
#include "game/GameMode.h"
#include "game/RunFigures.h"
#include "game/Tovrin.h"
#include "game/Velm.h"
#include "game/VelmSpawner.h"
#include "objects/GameObjectManager.h"
#include "tests/support/GameSupport.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace
{

using VelmTest::Frame;
using VelmTest::FreshMatch;
using VelmTest::Player;

VelmSpawner& Velms()
{
    return *Orvane::GetGSComponent<VelmSpawner>();
}

TEST(Velm, DriftsExactlyThirtyUnitsASecondAndExpiresAfterTenSeconds)
{
    const MatchServices& match = FreshMatch().Services();
    Velm velm(match, {300.0f, 200.0f}, static_cast<int>(Element::Fire));
    // A power of two: ten seconds are exactly 80 frames of it.
    const float dt = 0.125f;
    for (int frame = 1; frame <= 80; ++frame)
    {
        const Orvane::vec2 before = velm.GetPosition();
        velm.Update(dt);
        ASSERT_NEAR((velm.GetPosition() - before).Length(), 30.0f * dt, 1e-4) << "frame " << frame;
        ASSERT_EQ(velm.IsDestroyed(), frame == 80) << "frame " << frame;
    }

    Velm slow(match, {0.0f, 0.0f}, static_cast<int>(Element::Ice));
    for (int frame = 0; frame < 5; ++frame)
    {
        const Orvane::vec2 before = slow.GetPosition();
        slow.Update(0.016f);
        EXPECT_NEAR((slow.GetPosition() - before).Length(), 0.48f, 1e-5);
    }
}

TEST(Velm, TheFirstComesTwoToThreeSecondsInOnItsRing)
{
    FreshMatch();
    const float first = Velms().spawnTimer;
    EXPECT_GE(first, 2.0f);
    EXPECT_LT(first, 3.0f);
    VelmTest::Run(first + 0.01f, 0.01f);
    const std::vector<Velm*> velms = VelmTest::ObjectsOf<Velm>();
    ASSERT_EQ(velms.size(), 1u);
    EXPECT_EQ(Velms().count, 1);
    const float distance = (velms[0]->GetPosition() - Player().GetPosition()).Length();
    EXPECT_GE(distance, 299.0f);
    EXPECT_LT(distance, 701.0f);
    EXPECT_GE(velms[0]->element, static_cast<int>(Element::Fire));
    EXPECT_LE(velms[0]->element, static_cast<int>(Element::Air));
}

// With the Tovrin in a corner of the field most of the spawn ring lies beyond the edges,
// yet every Velm appears whole inside the field. With the Tovrin in the middle the ring
// lies inside, and each Velm appears on it, 300 to 700 units away. A spawn takes exactly
// three numbers from the shared generator (the angle, the radius and the element), so a
// seed's match only changes where a Velm would have been out of reach.
TEST(VelmSpawner, EveryVelmAppearsInsideTheFieldWhereverTheTovrinStands)
{
    const Orvane::Rect field = FreshMatch().GetField();
    Player().health = 1e9f;
    const Orvane::vec2 places[] = {
        {field.Right(), field.Top()},
        {field.Left(), field.Top()},
        {field.Left(), field.Bottom()},
        {field.Right(), field.Bottom()},
        {0.0f, 0.0f},
    };
    for (const Orvane::vec2 place : places)
    {
        SCOPED_TRACE(testing::Message() << "the Tovrin at (" << place.x << ", " << place.y << ")");
        Player().SetPosition(place);
        const bool corner = place != Orvane::vec2(0.0f, 0.0f);
        int elements[6] = {};
        for (int i = 0; i < 100; ++i)
        {
            const auto seed = static_cast<std::uint64_t>(7000 + i);
            Orvane::RandomGenerator().seed(seed);
            Velms().SpawnVelm();
            const std::uint64_t next = Orvane::RandomGenerator()();
            Orvane::RandomGenerator().seed(seed);
            Orvane::RandomGenerator().discard(3);
            ASSERT_EQ(Orvane::RandomGenerator()(), next) << "the spawn did not take three numbers";

            const Velm& velm = *VelmTest::ObjectsOf<Velm>().back();
            ASSERT_GE(velm.element, 0);
            ASSERT_LE(velm.element, 5);
            ++elements[velm.element];
            const Orvane::vec2 p = velm.GetPosition();
            const Orvane::vec2 half = velm.GetScale() * 0.5f;
            ASSERT_GE(p.x - half.x, field.Left()) << "Velm " << i;
            ASSERT_LE(p.x + half.x, field.Right()) << "Velm " << i;
            ASSERT_GE(p.y - half.y, field.Bottom()) << "Velm " << i;
            ASSERT_LE(p.y + half.y, field.Top()) << "Velm " << i;
            // At a corner three quarters of the ring lie beyond the field, so most Velms
            // there were mirrored back in; the mirror lines stand half a Velm inside the
            // Tovrin's edges, so a mirrored point is at most a Velm's size nearer or farther.
            const float slack = corner ? 2.0f * half.Length() : 0.01f;
            const float distance = (p - place).Length();
            EXPECT_GE(distance, 300.0f - slack) << "Velm " << i;
            EXPECT_LE(distance, 700.0f + slack) << "Velm " << i;
        }
        EXPECT_EQ(elements[0], 0) << "no Velm without an element";
        EXPECT_EQ(elements[5], 0) << "no nature Velm";
        for (int element = 1; element <= 4; ++element)
            EXPECT_GT(elements[element], 10) << "element " << element << " came too seldom";
    }
}

// Where a drawn point goes: mirrored back in at each edge it crossed, kept where it lies
// whole inside.
TEST(VelmSpawner, PlaceInsideMirrorsAPointBeyondAnEdgeBackIn)
{
    const Orvane::Rect field{{-100.0f, -50.0f}, {100.0f, 50.0f}};
    const Orvane::vec2 half(10.0f, 5.0f);
    const struct
    {
        Orvane::vec2 drawn;
        Orvane::vec2 placed;
    } cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{90.0f, -45.0f}, {90.0f, -45.0f}},   // touching two edges from inside
        {{120.0f, 0.0f}, {60.0f, 0.0f}},      // 30 beyond the right limit of 90
        {{-120.0f, 60.0f}, {-60.0f, 30.0f}},  // beyond a corner: both axes
        {{500.0f, -500.0f}, {-90.0f, 45.0f}}, // beyond even the mirror: held at the far limits
    };
    for (const auto& c : cases)
        EXPECT_EQ(VelmSpawner::PlaceInside(c.drawn, half, field), c.placed) << c.drawn.x << ", " << c.drawn.y;
    // A field narrower than the Velm keeps it in the middle of that axis.
    EXPECT_EQ(VelmSpawner::PlaceInside({40.0f, 3.0f}, {10.0f, 10.0f}, {{0.0f, 0.0f}, {100.0f, 8.0f}}),
              Orvane::vec2(40.0f, 4.0f));
}

struct PickUpCase
{
    Element held;
    Element velm;
    Element after;
    int taken; // Velms taken in the run's figures
};

TEST(Velm, TouchingOneGivesItsElementOnlyToAnEmptyHandAndAlwaysTakesIt)
{
    const PickUpCase cases[] = {
        {Element::None, Element::Air, Element::Air, 1},
        {Element::None, Element::Electric, Element::Electric, 1},
        {Element::Fire, Element::Ice, Element::Fire, 0},
    };
    for (const PickUpCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "holding " << static_cast<int>(c.held) << ", Velm " << static_cast<int>(c.velm));
        FreshMatch();
        Player().element = c.held;
        auto* velm =
            new Velm(VelmTest::PlayState().Services(), Player().GetPosition(), static_cast<int>(c.velm));
        VelmTest::Objects().Add(velm);
        Velms().count = 1; // as if the spawner had made it

        Frame(0.001f);
        EXPECT_EQ(Player().element, c.after);
        EXPECT_EQ(lastRun.velmsTaken, c.taken) << "only a Velm whose element is taken counts";
        EXPECT_TRUE(velm->IsDestroyed());
        EXPECT_EQ(Velms().count, 0);
        Frame(0.001f);
        EXPECT_TRUE(VelmTest::ObjectsOf<Velm>().empty());
        EXPECT_EQ(Velms().count, 0);
    }
}

Aura& TheAura()
{
    for (Orvane::GameObject* object : VelmTest::Objects().GetObjects())
        if (auto* aura = dynamic_cast<Aura*>(object))
            return *aura;
    throw std::runtime_error("the match has no aura");
}

TEST(Aura, SitsBelowTheTovrinsCentreOneFrameBehind)
{
    FreshMatch();
    Tovrin& tovrin = Player();
    EXPECT_EQ(VelmTest::Objects().GetObjects().front(), &TheAura()) << "drawn under the Tovrin";
    tovrin.SetScale({60.0f, 100.0f});
    Frame(0.001f);
    EXPECT_FLOAT_EQ(TheAura().GetPosition().x, -1.0f);
    EXPECT_FLOAT_EQ(TheAura().GetPosition().y, -20.0f);

    // The Tovrin moves during its own update, after the aura has read it.
    tovrin.SetVelocity({100.0f, 0.0f});
    Frame(0.1f);
    EXPECT_FLOAT_EQ(tovrin.GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(TheAura().GetPosition().x, -1.0f);
    tovrin.SetVelocity({0.0f, 0.0f});
    Frame(0.1f);
    EXPECT_FLOAT_EQ(TheAura().GetPosition().x, 9.0f);
}

TEST(Aura, CannotBeMadeWithoutATovrin)
{
    FreshMatch();
    try
    {
        Aura orphan(nullptr);
        FAIL() << "an aura without an owner was built";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Aura must follow a Tovrin");
    }
}

// The play state's picture around the Tovrin, drawn now and read back before any swap.
std::vector<unsigned char> PictureAroundTheTovrin(GameMode& mode)
{
    mode.Draw();
    const int size = 300;
    std::vector<unsigned char> pixels(size * size * 4);
    glReadPixels(720 - size / 2, 450 - size / 2, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

TEST(Aura, ShowsTheHeldElementsTintAndNothingWithoutOne)
{
    GameMode& mode = FreshMatch();
    Frame(1e-6f);
    Player().element = Element::None;
    const auto none = PictureAroundTheTovrin(mode);
    Player().element = Element::Fire;
    const auto fire = PictureAroundTheTovrin(mode);
    Player().element = Element::Ice;
    const auto ice = PictureAroundTheTovrin(mode);

    // The same picture with the aura shrunk to nothing.
    TheAura().SetScale({0.0f, 0.0f});
    Frame(1e-6f);
    const auto without = PictureAroundTheTovrin(mode);

    EXPECT_TRUE(none == without) << "an aura is drawn while the Tovrin holds no element";
    EXPECT_FALSE(fire == without);
    EXPECT_FALSE(ice == fire) << "both elements glow in one colour";
}

} // namespace
