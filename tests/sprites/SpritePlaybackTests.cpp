/*
 * Checks how a sprite steps through its animations, restarts them and is copied. The fixture
 * writes its files afresh and loads one sprite for each test, which then advances it or its copies
 * with Update and reads the frame on show through Shown.
 */
#include "tests/sprites/SpriteTestSupport.h"
#include "tests/support/TestSupport.h"

#include "sprites/Sprite.h"

#include <gtest/gtest.h>

using Orvane::Sprite;

namespace
{

// A loaded sprite with two animations of 0.1 s frames: 0 shows frames 0, 1; 1 shows 2, 3.
class TwoAnimations : public testing::Test
{
protected:
    void SetUp() override
    {
        VelmTest::EnsureShaders();
        // Four 32 x 32 frames side by side fill the sheet, matching NumFrames 4 below.
        const auto sheet =
            VelmTest::WriteSheet(dir, "s.png", 128, 32, [](int, int) { return VelmTest::Pixel{}; });
        const auto first = dir.Write("0.anm", "PlayFrame 0 0.1 PlayFrame 1 0.1 Loop 0");
        const auto second = dir.Write("1.anm", "PlayFrame 2 0.1 PlayFrame 3 0.1 Loop 0");
        sprite.Load(dir.Write("s.spt", sheet.generic_string() + " FrameSize 32 32 NumFrames 4 Anim " +
                                           first.generic_string() + " Anim " + second.generic_string()));
    }

    static int Shown(const Sprite& sprite)
    {
        return sprite.GetAnimation(sprite.GetCurrentAnimation()).GetDisplayFrame();
    }

    // Members are destroyed in reverse order, so the sprite goes before the folder its files are
    // in.
    VelmTest::TempDir dir;
    Sprite sprite;
};

TEST_F(TwoAnimations, PlayAnimationRestartsOrFallsBackToZeroAsItStands)
{
    sprite.Update(0.2f);
    ASSERT_EQ(Shown(sprite), 1);
    // With two animations, 2 is the first index past the end. Each of these must select animation
    // 0 but leave it on frame 1, without a restart.
    for (const int index : {2, 3, -1})
    {
        sprite.PlayAnimation(index);
        EXPECT_EQ(sprite.GetCurrentAnimation(), 0) << index;
        EXPECT_EQ(Shown(sprite), 1) << index;
    }
    sprite.PlayAnimation(1);
    sprite.Update(0.2f);
    EXPECT_EQ(Shown(sprite), 3);
    // Asking for the animation already playing starts it over, from frame 3 back to 2.
    sprite.PlayAnimation(1);
    EXPECT_EQ(Shown(sprite), 2);
}

TEST_F(TwoAnimations, CopyStartsAtAnimationZeroWithTheSourcesPictures)
{
    sprite.PlayAnimation(1);
    sprite.SetFlipX(true);
    const Sprite copy(sprite);
    EXPECT_EQ(copy.GetCurrentAnimation(), 0);
    EXPECT_EQ(copy.AnimationCount(), 2);
    EXPECT_EQ(copy.GetTexture(), sprite.GetTexture());
    EXPECT_EQ(copy.GetFrames(), sprite.GetFrames());
    EXPECT_EQ(copy.GetFrameSize(), sprite.GetFrameSize());
    EXPECT_TRUE(copy.IsFlipped());
}

// Slimes of one kind are copies of one prototype; each must keep to the frame durations
// however many of them are updated in a game frame.
TEST_F(TwoAnimations, CopiesUpdatedInTheSameFrameEachShowAFrameForItsFullDuration)
{
    Sprite first(sprite);
    Sprite second(sprite);
    // The copies share one command list, so only a playback position of their own keeps them from
    // advancing each other.
    ASSERT_EQ(&first.GetAnimation(0).GetCommands(), &second.GetAnimation(0).GetCommands());

    std::vector<int> firstShown, secondShown;
    for (int frame = 0; frame < 4; ++frame)
    {
        first.Update(0.06f);
        second.Update(0.06f);
        firstShown.push_back(Shown(first));
        secondShown.push_back(Shown(second));
    }
    // The time totals 0.06, 0.12, 0.18 and 0.24 s: frame 1 starts after 0.1 s and the loop returns
    // to 0 after 0.2 s.
    EXPECT_EQ(firstShown, (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(secondShown, firstShown);
    EXPECT_EQ(Shown(sprite), 0);
}

} // namespace
