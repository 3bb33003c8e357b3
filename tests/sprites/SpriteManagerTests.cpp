#include "tests/sprites/SpriteTestSupport.h"
#include "tests/support/TestSupport.h"

#include "game/AttackSpriteManager.h"
#include "game/EnemySpriteManager.h"
#include "game/SpriteManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

using Orvane::ivec2;

namespace
{

// Sprite info files for the managers: a sheet and a two-animation file of 0.1 s frames.
class SpriteFiles
{
public:
    SpriteFiles()
    {
        sheet = VelmTest::WriteSheet(dir, "sheet.png", 64, 32,
                                     [](int, int) {
                                         return VelmTest::Pixel{9, 9, 9, 255};
                                     })
                    .generic_string();
        anm = dir.Write("a.anm", "PlayFrame 0 0.1 PlayFrame 1 0.1 Loop 0").generic_string();
    }

    // A sprite with the given number of animations, drawn at size x size.
    std::filesystem::path Spt(const std::string& name, int animations, int size = 16)
    {
        std::string text = sheet + " FrameSize 32 32 NumFrames 2 DrawFrameSize " + std::to_string(size) +
                           " " + std::to_string(size);
        for (int i = 0; i < animations; ++i)
            text += " Anim " + anm;
        return dir.Write(name, text);
    }

private:
    VelmTest::TempDir dir;
    std::string sheet;
    std::string anm;
};

// The Tovrin's set: idle (one animation), walk (two), attack (three), with distinct sizes.
class TovrinSprites : public testing::Test
{
protected:
    void SetUp() override
    {
        VelmTest::EnsureShaders();
        manager.AddSprite(TovrinAnim::Idle, files.Spt("idle.spt", 1, 10));
        manager.AddSprite(TovrinAnim::Walk, files.Spt("walk.spt", 2, 20));
        manager.AddSprite(TovrinAnim::Attack, files.Spt("attack.spt", 3, 30));
    }

    // Moves the current sprite's animation onto its second frame.
    void Advance() { manager.Update(0.2f); }
    int Shown() const
    {
        const Orvane::Sprite& sprite = *manager.GetCurrentSprite();
        return sprite.GetAnimation(sprite.GetCurrentAnimation()).GetDisplayFrame();
    }

    SpriteFiles files;
    SpriteManager<TovrinAnim> manager{nullptr};
};

TEST_F(TovrinSprites, FirstSpriteAddedIsCurrentWithNoAnimationAskedYet)
{
    EXPECT_EQ(manager.GetCurrentKey(), TovrinAnim::Idle);
    EXPECT_EQ(manager.GetCurrentAnimation(), -1);
    EXPECT_EQ(manager.GetFrameSize(), ivec2(10, 10));
    Advance();
    ASSERT_EQ(Shown(), 1);
    // -1 differs from 0, so this restarts the idle sprite's animation.
    manager.SetAnimation(TovrinAnim::Idle, 0);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(TovrinSprites, FallbackIsRememberedAsTheAskedIndex)
{
    manager.SetAnimation(TovrinAnim::Walk, 2);
    EXPECT_EQ(manager.GetFrameSize(), ivec2(20, 20));
    EXPECT_EQ(manager.GetCurrentSprite()->GetCurrentAnimation(), 0);
    EXPECT_EQ(manager.GetCurrentAnimation(), 2);

    Advance();
    manager.SetAnimation(TovrinAnim::Walk, 2);
    EXPECT_EQ(Shown(), 1) << "asking again restarted the animation";

    manager.SetAnimation(TovrinAnim::Walk, 1);
    EXPECT_EQ(manager.GetCurrentSprite()->GetCurrentAnimation(), 1);
    Advance();
    manager.SetAnimation(TovrinAnim::Walk, 0);
    manager.SetAnimation(TovrinAnim::Walk, 1);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(TovrinSprites, UpdateMovesOnlyTheCurrentSprite)
{
    manager.SetAnimation(TovrinAnim::Idle, 0);
    Advance();
    // An index past the list selects animation 0 as it stands, so these peek without a restart.
    manager.SetAnimation(TovrinAnim::Attack, 5);
    EXPECT_EQ(Shown(), 0);
    manager.SetAnimation(TovrinAnim::Idle, 5);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(TovrinSprites, FlipMirrorsEverySpriteAndAnotherFileForAKeyIsNotKept)
{
    manager.AddSprite(TovrinAnim::Walk, files.Spt("other.spt", 1, 99));
    manager.SetFlipX(true);
    for (const TovrinAnim key : {TovrinAnim::Idle, TovrinAnim::Walk, TovrinAnim::Attack})
    {
        manager.SetAnimation(key, 0);
        EXPECT_TRUE(manager.GetCurrentSprite()->IsFlipped()) << static_cast<int>(key);
    }
    manager.SetAnimation(TovrinAnim::Walk, 0);
    EXPECT_EQ(manager.GetFrameSize(), ivec2(20, 20));
}

TEST(SpriteManager, WithoutSpritesHasNothingToUpdateOrMeasure)
{
    SpriteManager<TovrinAnim> manager(nullptr);
    manager.Update(1.0f);
    EXPECT_EQ(manager.GetCurrentSprite(), nullptr);
    EXPECT_EQ(manager.GetFrameSize(), ivec2(0, 0));
    EXPECT_THROW(manager.SetAnimation(TovrinAnim::Walk, 0), std::out_of_range);
}

// The key a manager files its prototypes under: the enemies' by their kind, the attacks' by
// number.
template <typename Manager> auto KeyOf(int n)
{
    if constexpr (std::is_same_v<Manager, EnemySpriteManager>)
        return static_cast<EnemyType>(n);
    else
        return n;
}

template <typename Manager> class Prototypes : public testing::Test
{
};
using PrototypeManagers = testing::Types<EnemySpriteManager, AttackSpriteManager>;
// The empty name-generator argument keeps clang's pedantic check of variadic macros quiet.
TYPED_TEST_SUITE(Prototypes, PrototypeManagers, );

TYPED_TEST(Prototypes, KeepTheFirstSpriteOfAKeyAndRefuseMissingKeys)
{
    VelmTest::EnsureShaders();
    SpriteFiles files;
    TypeParam manager;
    manager.AddSprite(KeyOf<TypeParam>(1), files.Spt("first.spt", 1, 40));
    manager.AddSprite(KeyOf<TypeParam>(1), files.Spt("second.spt", 1, 50));
    manager.AddSprite(KeyOf<TypeParam>(3), files.Spt("third.spt", 2, 60));

    EXPECT_EQ(manager.GetPrototype(KeyOf<TypeParam>(1)).GetDrawFrameSize(), ivec2(40, 40));
    EXPECT_EQ(manager.GetPrototype(KeyOf<TypeParam>(3)).AnimationCount(), 2);
    EXPECT_THROW(manager.GetPrototype(KeyOf<TypeParam>(7)), std::out_of_range);
    EXPECT_EQ(manager.GetFrameSize(), ivec2(0, 0));
}

} // namespace
