#include "support/GameSupport.h"
#include "support/TestSupport.h"

#include "game/Tovrin.h"
#include "objects/RectCollision.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace VelmTest;
using Keys = Orvane::Input::Keys;

std::string StateName()
{
    return Player().GetCurrentState()->GetName();
}

TEST(TovrinMovement, AcceleratesToTopSpeedThenDragsToAStandstill)
{
    FreshMatch();
    TraceTail trace;
    Press(Keys::D);
    Frame(frame60);
    EXPECT_TRUE(Contains(trace.Take(), "Event\tTovrin State Changed Idle to Moving"));
    EXPECT_EQ(Player().GetVelocity().x, 0.0f) << "the first frame only changes the state";

    for (int i = 0; i < 12; ++i)
        Frame(frame60);
    EXPECT_NEAR(Player().GetVelocity().x, 400.0f, 1e-3f) << "2000 x 12 / 60";
    Frame(frame60);
    EXPECT_LE(Player().GetVelocity().x, 400.0f + 2000.0f * frame60 + 1e-3f) << "at most one step over";
    Frame(frame60);
    EXPECT_EQ(Player().GetVelocity().x, 400.0f) << "the overshoot is clamped the next frame";
    Frame(frame60);
    EXPECT_EQ(Player().GetVelocity().x, 400.0f);
    EXPECT_EQ(Player().GetVelocity().y, 0.0f);
    EXPECT_EQ(Player().facing, 2);
    EXPECT_FALSE(Player().GetSpriteManager()->GetCurrentSprite()->IsFlipped());

    Release(Keys::D);
    float before = Player().GetVelocity().x;
    int frames = 0;
    while (before != 0.0f && frames < 30)
    {
        Frame(frame60);
        ++frames;
        const float now = Player().GetVelocity().x;
        if (before > 30.0f)
        {
            EXPECT_NEAR(now, before - 2500.0f * frame60, 1e-3f);
            EXPECT_EQ(StateName(), "Moving");
        }
        else
        {
            EXPECT_EQ(now, 0.0f) << "within 30 of 0 the speed drops to exactly 0";
            EXPECT_EQ(StateName(), "Idle") << "in the same frame";
        }
        before = now;
    }
    EXPECT_EQ(frames, 10); // 400 - 9 x 41.67 = 25, then 0
    EXPECT_TRUE(Contains(trace.Take(), "Event\tTovrin State Changed Moving to Idle"));
}

TEST(TovrinMovement, LeftAndRightTogetherMoveLeftFacingRight)
{
    FreshMatch();
    Press(Keys::A);
    Press(Keys::D);
    VelmTest::Run(0.5f);
    EXPECT_LT(Player().GetVelocity().x, -300.0f);
    EXPECT_LT(Player().GetPosition().x, -50.0f);
    EXPECT_EQ(Player().facing, 2);
    EXPECT_FALSE(Player().GetSpriteManager()->GetCurrentSprite()->IsFlipped());
    EXPECT_EQ(StateName(), "Moving") << "the right key does not skid while left is held";
}

TEST(TovrinMovement, UpAgainstADownwardMotionSkidsBackToMoving)
{
    FreshMatch();
    Press(Keys::S);
    Frame(frame60);
    ASSERT_EQ(StateName(), "Moving");
    Release(Keys::S);
    Press(Keys::W);
    Player().SetVelocity({0.0f, -300.0f});
    TraceTail trace;
    Frame(frame60);
    EXPECT_EQ(StateName(), "Skidding");
    EXPECT_EQ(Player().GetVelocity().y, -300.0f) << "moving does not brake against the motion";

    float before = -300.0f;
    while (StateName() == "Skidding")
    {
        Frame(frame60);
        const float now = Player().GetVelocity().y;
        EXPECT_NEAR(now, before + 5000.0f * frame60, 1e-3f);
        EXPECT_EQ(StateName(), now >= 0.0f ? "Moving" : "Skidding");
        before = now;
        ASSERT_LT(before, 100.0f);
    }
    const std::vector<std::string> lines = trace.Take();
    EXPECT_TRUE(Contains(lines, "Event\tTovrin State Changed Moving to Skidding"));
    EXPECT_TRUE(Contains(lines, "Event\tTovrin State Changed Skidding to Moving"));
}

TEST(TovrinMovement, DashesForATenthOfASecondThenRechargesForTwo)
{
    FreshMatch();
    Press(Keys::D);
    Press(Keys::W);
    Frame(frame60);
    Press(Keys::LShift);
    Frame(frame60);
    EXPECT_EQ(Player().GetVelocity(), Orvane::vec2(2800.0f, 2800.0f));
    EXPECT_EQ(Player().maxSpeed, 2800.0f);

    int frames = 0;
    while (Player().maxSpeed != 400.0f && frames < 20)
    {
        Frame(frame60);
        ++frames;
    }
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);
    EXPECT_NEAR(Player().GetVelocity().x, 282.84f, 0.01f);
    EXPECT_NEAR(Player().GetVelocity().y, 282.84f, 0.01f);
    EXPECT_EQ(Player().acceleration, 2000.0f);
    EXPECT_EQ(Player().drag, 2500.0f);

    // The shift stays held: no second dash until two seconds after the first.
    float since = (frames + 1) * frame60;
    while (since < 1.95f)
    {
        Frame(frame60);
        since += frame60;
        ASSERT_EQ(Player().maxSpeed, 400.0f) << "dashed again after " << since << " s";
    }
    bool dashedAgain = false;
    for (int i = 0; i < 12 && !dashedAgain; ++i)
    {
        Frame(frame60);
        dashedAgain = Player().maxSpeed == 2800.0f;
    }
    EXPECT_TRUE(dashedAgain) << "a dash is allowed again after 2 s";
}

// Letting go stops the Tovrin where it is going, never past 0: in long frames (a slow
// machine, a stall) one frame's drag is more than the whole speed, walking from 0.172 s a
// frame on and dashing from far shorter frames. Each case walks or dashes to the right, lets
// every key go, and runs on: the Tovrin must come to rest in Idle without a step back, and
// stay there.
TEST(TovrinMovement, LettingGoStopsWithoutTurningBackWhateverTheFrame)
{
    const struct
    {
        float dt;
        bool dashing; // let go in the dash's first frame, at seven times the speed
        float speed;  // just before letting go
    } cases[] = {
        {frame60, false, 400.0f}, {0.16f, false, 400.0f},   {0.2f, false, 400.0f},  {0.25f, false, 400.0f},
        {1.0f, false, 400.0f},    {frame60, true, 2800.0f}, {0.05f, true, 2800.0f}, {0.2f, true, 2800.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dt << " s a frame" << (c.dashing ? ", in a dash" : ""));
        FreshMatch();
        Player().health = 1e9f;
        Press(Keys::D);
        Frame(frame60);
        // At top speed, which the held key keeps.
        Player().SetVelocity({400.0f, 0.0f});
        Frame(frame60);
        if (c.dashing)
        {
            Press(Keys::LShift);
            Frame(frame60);
        }
        ASSERT_EQ(Player().GetVelocity(), Orvane::vec2(c.speed, 0.0f));
        ReleaseAllKeys();
        float x = Player().GetPosition().x;
        int frames = 0;
        for (; frames < 40 && StateName() != "Idle"; ++frames)
        {
            Frame(c.dt);
            ASSERT_GE(Player().GetVelocity().x, 0.0f) << "turned back in frame " << frames;
            ASSERT_GE(Player().GetPosition().x, x) << "stepped back in frame " << frames;
            x = Player().GetPosition().x;
        }
        ASSERT_EQ(StateName(), "Idle") << "still moving after " << frames << " frames";
        EXPECT_EQ(Player().GetVelocity(), Orvane::vec2(0.0f, 0.0f));
        for (int frame = 0; frame < 10; ++frame)
            Frame(c.dt);
        EXPECT_EQ(Player().GetPosition().x, x) << "wandered off at rest";
        EXPECT_EQ(StateName(), "Idle");
    }
}

// A solid block of the obstacle kind. The game makes none, but one that is added stops the
// Tovrin: size and centre in world units.
class Block : public Orvane::GameObject
{
public:
    explicit Block(const Orvane::Rect& area)
        : GameObject({(area.Left() + area.Right()) * 0.5f, (area.Bottom() + area.Top()) * 0.5f}, 0.0f,
                     {area.Right() - area.Left(), area.Top() - area.Bottom()})
    {
        AddComponent(new Orvane::RectCollision({{-0.5f, -0.5f}, {0.5f, 0.5f}}, this));
        Update(0.0f); // builds the matrix its rectangle follows
    }
    Orvane::GameObjectTypes Type() override { return Orvane::GameObjectTypes::Wall; }
    std::string TypeName() override { return "Wall"; }
};

// Each side of a block, reached by a Tovrin moving into it at walking speed: the side it
// came through decides where it is put and which speed it loses.
TEST(TovrinMovement, ABlockStopsTheTovrinAtTheSideItCameThrough)
{
    FreshMatch();
    Frame(frame60);
    const Orvane::Rect p = Player().GetComponent<Orvane::RectCollision>()->WorldBoundary();
    const float width = p.Right() - p.Left();
    const float height = p.Top() - p.Bottom();
    const struct
    {
        const char* line;
        Orvane::vec2 velocity;
        Orvane::Rect block; // 5 units into the Tovrin's rectangle on one side
        float x, y;         // where the Tovrin's position is put (NaN: unchanged)
        Orvane::vec2 after; // its velocity then
    } cases[] = {
        {"Wall Top Touch",
         {0, -400},
         {{p.Left() - 100, p.Bottom() - 200}, {p.Right() + 100, p.Bottom() + 5}},
         NAN,
         p.Bottom() + 5,
         {0, -400}},
        {"Wall Bottom Touch",
         {0, 400},
         {{p.Left() - 100, p.Top() - 5}, {p.Right() + 100, p.Top() + 200}},
         NAN,
         p.Top() - 5 - height,
         {0, 0}},
        {"Wall Left Touch",
         {400, 0},
         {{p.Right() - 5, p.Bottom() - 300}, {p.Right() + 200, p.Top() + 300}},
         p.Right() - 5 - width,
         NAN,
         {0, 0}},
        {"Wall Right Touch",
         {-400, 0},
         {{p.Left() - 200, p.Bottom() - 300}, {p.Left() + 5, p.Top() + 300}},
         p.Left() + 5,
         NAN,
         {0, 0}},
    };
    const Orvane::vec2 start = Player().GetPosition();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        Player().SetPosition(start);
        Player().SetVelocity(c.velocity);
        Block block(c.block);
        TraceTail trace;
        Player().ResolveCollision(&block, frame60);
        // The block's sides come out of its matrix, a rounding away from the numbers above.
        EXPECT_NEAR(Player().GetPosition().x, std::isnan(c.x) ? start.x : c.x, 1e-3f);
        EXPECT_NEAR(Player().GetPosition().y, std::isnan(c.y) ? start.y : c.y, 1e-3f);
        EXPECT_EQ(Player().GetVelocity(), c.after);
        EXPECT_TRUE(Contains(trace.Take(), std::string("Event\t") + c.line));
    }
}
} // namespace
