#include "support/GameSupport.h"
#include "support/TestSupport.h"

#include "game/Attack.h"
#include "game/Element.h"
#include "game/Tovrin.h"

#include <SFML/Audio.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace VelmTest;
using Keys = Orvane::Input::Keys;

constexpr float pi = 3.14159265f;

// Holds an arrow key for two frames (one to enter the attacking state, one to charge) and
// lets go; the attack comes out in the frame after the release.
Attack* Strike(Keys key)
{
    Press(key);
    Frame(frame60);
    Frame(frame60);
    Release(key);
    Frame(frame60);
    const std::vector<Attack*> attacks = ObjectsOf<Attack>();
    return attacks.empty() ? nullptr : attacks.back();
}

// The attack sprite's frame: the Tovrin shows it from the release on.
Orvane::ivec2 AttackFrame()
{
    return Player().GetSpriteManager()->GetFrameSize();
}

TEST(TovrinAttack, NormalStrikeToTheRight)
{
    FreshMatch();
    Attack* attack = Strike(Keys::Right);
    ASSERT_NE(attack, nullptr);
    const Orvane::ivec2 frame = AttackFrame();
    ASSERT_GT(frame.x, 0);
    EXPECT_FLOAT_EQ(attack->GetPosition().x,
                    static_cast<float>(frame.x / 2) + 125.0f); // 16 + 125 for 32 wide
    EXPECT_FLOAT_EQ(attack->GetPosition().y, 0.0f);
    EXPECT_EQ(attack->GetScale(), Orvane::vec2(-250.0f, 249.0f));
    EXPECT_FLOAT_EQ(attack->GetDamage(), 30.0f);
    EXPECT_EQ(attack->GetRotation(), 0.0f);
    EXPECT_EQ(attack->GetColorKey(), 0);
    EXPECT_EQ(Player().attackDirection, Orvane::ivec2(1, 0));
    EXPECT_EQ(Player().GetSpriteManager()->GetCurrentKey(), TovrinAnim::Attack);
    EXPECT_FALSE(Player().GetSpriteManager()->GetCurrentSprite()->IsFlipped());

    // 0.1 s at 60 frames per second: about 0.1 / dt + 1 updates, then gone.
    int updates = 1;
    while (!ObjectsOf<Attack>().empty() && updates < 30)
    {
        Frame(frame60);
        ++updates;
    }
    EXPECT_GE(updates, 7);
    EXPECT_LE(updates, 8);
}

TEST(TovrinAttack, WindFliesUpwards)
{
    FreshMatch();
    Player().element = Element::Air;
    Attack* attack = Strike(Keys::Up);
    ASSERT_NE(attack, nullptr);
    const float offsetY = static_cast<float>(AttackFrame().y) + 200.0f - 100.0f;
    EXPECT_EQ(attack->GetVelocity(), Orvane::vec2(0.0f, 1800.0f));
    EXPECT_NEAR(attack->GetRotation(), pi / 2.0f, 1e-6f);
    // It moved once already, in the pass that spawned it.
    EXPECT_FLOAT_EQ(attack->GetPosition().y, offsetY + 1800.0f * frame60);
    EXPECT_FLOAT_EQ(attack->GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(attack->GetDamage(), 90.0f);
    EXPECT_EQ(attack->GetColorKey(), 4);
    EXPECT_EQ(Player().element, Element::None) << "the element is spent";

    VelmTest::Run(0.5f);
    ASSERT_EQ(ObjectsOf<Attack>().size(), 1u);
    EXPECT_NEAR(attack->GetPosition().y, offsetY + 1800.0f * 31.0f * frame60, 1.0f);
    VelmTest::Run(0.55f);
    EXPECT_TRUE(ObjectsOf<Attack>().empty()) << "it lives about a second";
}

TEST(TovrinAttack, FireToTheLeftIsUntintedAndMirrorsTheTovrin)
{
    FreshMatch();
    Player().element = Element::Fire;
    Attack* attack = Strike(Keys::Left);
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->GetPosition().x, -(static_cast<float>(AttackFrame().x / 2) + 300.0f - 325.0f));
    EXPECT_NEAR(attack->GetRotation(), pi, 1e-6f);
    EXPECT_EQ(attack->GetScale(), Orvane::vec2(-600.0f, 599.0f));
    EXPECT_EQ(attack->GetColorKey(), 6);
    EXPECT_EQ(ElementColor(attack->GetColorKey()), Orvane::vec3(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(Player().GetSpriteManager()->GetCurrentSprite()->IsFlipped());
}

// The effect file the shared voice holds, told apart by its samples.
bool VoiceHolds(const std::string& file)
{
    const sf::SoundBuffer* playing = Orvane::Engine::GetSoundManager().GetVoice().getBuffer();
    sf::SoundBuffer expected;
    if (playing == nullptr || !expected.loadFromFile("Assets/Sound/SFX/" + file))
        return false;
    return playing->getSampleCount() == expected.getSampleCount() &&
           std::equal(expected.getSamples(), expected.getSamples() + expected.getSampleCount(),
                      playing->getSamples());
}

TEST(TovrinAttack, TheElementChoosesKindAndSound)
{
    const struct
    {
        Element element;
        float damage; // tells the kind: 30, 150, 200, 100 and 90 at attack power 100
        Orvane::vec2 scale;
        const char* sound; // null: none played
    } cases[] = {
        {Element::None, 30.0f, {-250.0f, 249.0f}, "normalAttack.wav"},
        {Element::Fire, 150.0f, {-600.0f, 599.0f}, "Fire.wav"},
        {Element::Ice, 200.0f, {-500.0f, 499.0f}, "Ice.wav"},
        {Element::Electric, 100.0f, {-1200.0f, 299.0f}, "Electric.wav"},
        {Element::Air, 90.0f, {-400.0f, 199.0f}, "Wind.wav"},
        {Element::Nature, 0.0f, {}, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ElementName(static_cast<int>(c.element)));
        FreshMatch();
        Player().element = c.element;
        const sf::SoundBuffer* before = Orvane::Engine::GetSoundManager().GetVoice().getBuffer();
        Attack* attack = Strike(Keys::Down);
        if (c.sound == nullptr)
        {
            EXPECT_EQ(attack, nullptr) << "a kind without a record spawns nothing";
            EXPECT_EQ(Orvane::Engine::GetSoundManager().GetVoice().getBuffer(), before);
            continue;
        }
        ASSERT_NE(attack, nullptr);
        EXPECT_FLOAT_EQ(attack->GetDamage(), c.damage);
        EXPECT_EQ(attack->GetScale(), c.scale);
        EXPECT_NEAR(attack->GetRotation(), -pi / 2.0f, 1e-6f);
        EXPECT_LT(attack->GetPosition().y, Player().GetPosition().y);
        EXPECT_TRUE(VoiceHolds(c.sound));
    }
}

TEST(TovrinAttack, AReleaseWithoutChargeLosesTheElement)
{
    FreshMatch();
    Player().element = Element::Ice;
    Tap(Keys::Right, frame60); // down for the frame that enters the attacking state, up before the next
    ASSERT_EQ(Player().GetCurrentState()->GetName(), "Attacking");
    Frame(frame60);
    EXPECT_TRUE(ObjectsOf<Attack>().empty());
    EXPECT_EQ(Player().element, Element::None);
    EXPECT_TRUE(Player().attackDone);
    VelmTest::Run(0.25f);
    EXPECT_EQ(Player().GetCurrentState()->GetName(), "Attacking") << "the 0.3 s delay still applies";
    VelmTest::Run(0.1f);
    EXPECT_EQ(Player().GetCurrentState()->GetName(), "Idle");
}

TEST(TovrinAttack, NothingFiresUntilEveryArrowKeyIsUp)
{
    FreshMatch();
    Press(Keys::Right);
    Press(Keys::Up);
    Frame(frame60);
    Frame(frame60);
    Release(Keys::Right);
    Frame(frame60);
    Frame(frame60);
    EXPECT_TRUE(ObjectsOf<Attack>().empty());
    Release(Keys::Up);
    Frame(frame60);
    const std::vector<Attack*> attacks = ObjectsOf<Attack>();
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks[0]->GetDirection(), Orvane::ivec2(0, 1)) << "the release still latched wins";
}
} // namespace
