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

// The attack the last strike made; null when it made none.
Attack* LastAttack()
{
    const std::vector<Attack*> attacks = ObjectsOf<Attack>();
    return attacks.empty() ? nullptr : attacks.back();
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

// Each element's attack, released in each direction from the Tovrin at the origin. The
// distances are worked out from the attack records and the Tovrin's 32 x 32 attack frame:
// half the length plus half the offset adjustment, plus half the frame's width to the side
// or its whole height up and down. The wind has flown one frame (1800 / 60) by the time it
// is seen.
TEST(TovrinAttack, EachElementStrikesInEachDirection)
{
    const struct
    {
        Element element;
        float sideways; // from the Tovrin's centre to the attack's, to the left or right
        float upright;  // the same, up or down
        Orvane::vec2 scale;
        float damage; // at attack power 100
        int colorKey;
        float speed;
        const char* sound;
    } elements[] = {
        {Element::None, 141.0f, 157.0f, {-250.0f, 249.0f}, 30.0f, 0, 0.0f, "normalAttack.wav"},
        {Element::Fire, -9.0f, 7.0f, {-600.0f, 599.0f}, 150.0f, 6, 0.0f, "Fire.wav"},
        {Element::Ice, 116.0f, 132.0f, {-500.0f, 499.0f}, 200.0f, 2, 0.0f, "Ice.wav"},
        {Element::Electric, 516.0f, 532.0f, {-1200.0f, 299.0f}, 100.0f, 3, 0.0f, "Electric.wav"},
        {Element::Air, 146.0f, 162.0f, {-400.0f, 199.0f}, 90.0f, 4, 1800.0f, "Wind.wav"},
    };
    const struct
    {
        Keys key;
        Orvane::ivec2 direction;
        float rotation;
        bool flipped; // the Tovrin's picture turns left and right only
    } directions[] = {
        {Keys::Right, {1, 0}, 0.0f, false},
        {Keys::Up, {0, 1}, pi / 2.0f, false},
        {Keys::Left, {-1, 0}, pi, true},
        {Keys::Down, {0, -1}, -pi / 2.0f, false},
    };
    for (const auto& e : elements)
        for (const auto& d : directions)
        {
            SCOPED_TRACE(std::string(ElementName(static_cast<int>(e.element))) + " towards " +
                         std::to_string(d.direction.x) + ", " + std::to_string(d.direction.y));
            FreshMatch();
            Player().element = e.element;
            Strike(d.key);
            Attack* attack = LastAttack();
            ASSERT_NE(attack, nullptr);
            const float distance = d.direction.x != 0 ? e.sideways : e.upright;
            EXPECT_FLOAT_EQ(attack->GetPosition().x, distance * static_cast<float>(d.direction.x));
            EXPECT_FLOAT_EQ(attack->GetPosition().y, distance * static_cast<float>(d.direction.y));
            EXPECT_NEAR(attack->GetRotation(), d.rotation, 1e-6f);
            EXPECT_EQ(attack->GetScale(), e.scale);
            EXPECT_EQ(attack->GetVelocity(), Orvane::vec2(e.speed * static_cast<float>(d.direction.x),
                                                          e.speed * static_cast<float>(d.direction.y)));
            EXPECT_FLOAT_EQ(attack->GetDamage(), e.damage);
            EXPECT_EQ(attack->GetColorKey(), e.colorKey);
            if (e.element == Element::Fire)
            {
                EXPECT_EQ(ElementColor(attack->GetColorKey()), Orvane::vec3(1.0f, 1.0f, 1.0f)) << "untinted";
            }
            EXPECT_EQ(attack->GetDirection(), d.direction);
            EXPECT_TRUE(VoiceHolds(e.sound));
            EXPECT_EQ(Player().attackDirection, d.direction);
            EXPECT_EQ(Player().element, Element::None) << "the element is spent";
            EXPECT_EQ(Player().GetSpriteManager()->GetCurrentKey(), TovrinAnim::Attack);
            EXPECT_EQ(Player().GetSpriteManager()->GetCurrentSprite()->IsFlipped(), d.flipped);
        }
}

// A kind without a record (Nature's) spawns nothing and plays nothing.
TEST(TovrinAttack, AnElementWithoutAnAttackStrikesNothing)
{
    FreshMatch();
    Player().element = Element::Nature;
    const sf::SoundBuffer* before = Orvane::Engine::GetSoundManager().GetVoice().getBuffer();
    Strike(Keys::Down);
    EXPECT_EQ(LastAttack(), nullptr);
    EXPECT_EQ(Orvane::Engine::GetSoundManager().GetVoice().getBuffer(), before);
}

// The plain strike lasts a tenth of a second; the wind flies on for a second.
TEST(TovrinAttack, EachAttackLivesItsTime)
{
    FreshMatch();
    Strike(Keys::Right);
    ASSERT_NE(LastAttack(), nullptr);
    // 0.1 s at 60 frames per second: about 0.1 / dt + 1 updates, then gone.
    int updates = 1;
    while (!ObjectsOf<Attack>().empty() && updates < 30)
    {
        Frame(frame60);
        ++updates;
    }
    EXPECT_GE(updates, 7);
    EXPECT_LE(updates, 8);

    FreshMatch();
    Player().element = Element::Air;
    Strike(Keys::Up);
    Attack* wind = LastAttack();
    ASSERT_NE(wind, nullptr);
    VelmTest::Run(0.5f);
    ASSERT_EQ(ObjectsOf<Attack>().size(), 1u);
    // 132 from the Tovrin, and 31 frames of flight at 30 a frame.
    EXPECT_NEAR(wind->GetPosition().y, 132.0f + 930.0f, 1.0f);
    EXPECT_FLOAT_EQ(wind->GetPosition().x, 0.0f);
    VelmTest::Run(0.55f);
    EXPECT_TRUE(ObjectsOf<Attack>().empty()) << "it lives about a second";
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
