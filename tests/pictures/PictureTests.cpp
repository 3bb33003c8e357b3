// Whole pictures of the play state, compared pixel for pixel with the references. A change
// beneath the draw calls must not move a single pixel: blending makes the order of every
// quad part of the picture. The first references were drawn before the draws were gathered
// into batches; what the match shows of its events (a hurt, a hit, a puff, a crowd, the HUD's
// readout) is caused here by a real contact, hit or key in an update of the match.
//
// The references are in tests/pictures/reference. After a change that is meant to alter
// the picture, VELM_RECORD_PICTURES=1 writes them anew; look at them before committing.

#include "support/GameSupport.h"
#include "support/Picture.h"
#include "support/TestSupport.h"

#include "engine/Engine.h"
#include "game/Attack.h"
#include "game/Enemy.h"
#include "game/GameMode.h"
#include "game/Timer.h"
#include "game/Tovrin.h"
#include "game/Velm.h"
#include "objects/Camera.h"
#include "objects/GameObjectManager.h"
#include "objects/ShowCollision.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace VelmTest;
using Orvane::vec2;

const std::filesystem::path referenceFolder =
    std::filesystem::path(VELM_SOURCE_DIR) / "tests/pictures/reference";

Picture Load(const std::filesystem::path& path)
{
    stbi_set_flip_vertically_on_load(0);
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 3),
                                                     &stbi_image_free);
    if (!pixels)
        return {};
    Picture picture{width, height, {}};
    picture.rgb.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width * height * 3));
    return picture;
}

void Save(const Picture& picture, const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    ASSERT_NE(
        stbi_write_png(path.c_str(), picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3),
        0)
        << path;
}

// Empty when the two are the same picture; otherwise how they differ.
std::string Differences(const Picture& actual, const Picture& expected)
{
    if (actual.width != expected.width || actual.height != expected.height)
        return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + ", expected " +
               std::to_string(expected.width) + "x" + std::to_string(expected.height);
    std::size_t differing = 0;
    std::size_t first = 0;
    int largest = 0;
    for (std::size_t i = 0; i < actual.rgb.size(); i += 3)
    {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(actual.rgb[i + c] - expected.rgb[i + c]));
        if (worst == 0)
            continue;
        if (differing++ == 0)
            first = i / 3;
        largest = std::max(largest, worst);
    }
    if (differing == 0)
        return "";
    std::ostringstream text;
    text << differing << " pixels differ, by up to " << largest << "; the first at ("
         << first % static_cast<std::size_t>(actual.width) << ", "
         << first / static_cast<std::size_t>(actual.width) << ") from the top left";
    return text.str();
}

// Everything but the Tovrin and its aura goes; the Tovrin stays where the match put it,
// under the camera, facing right with full health.
void Clear(GameMode& match)
{
    Orvane::GameObjectManager& objects = *Orvane::GetGSComponent<Orvane::GameObjectManager>();
    for (Orvane::GameObject* object : objects.GetObjects())
        if (object != match.GetPlayer() && object->Type() != Orvane::GameObjectTypes::Aura)
            object->Destroy();
    objects.UpdateAll(0.0f, match.WorldToNDC());
}

Orvane::GameObjectManager& Objects()
{
    return *Orvane::GetGSComponent<Orvane::GameObjectManager>();
}

// A busy field: slimes of every kind (each with its health bar), a Velm of every element,
// and an attack of every element in flight, none touching another or the Tovrin.
void Crowd(GameMode& match)
{
    Tovrin& player = *match.GetPlayer();
    const vec2 at = player.GetPosition();
    const vec2 slimes[] = {{-520, 300},  {-260, 340}, {260, 320},  {540, 260}, {-560, -240},
                           {-300, -330}, {320, -300}, {560, -220}, {0, 380}};
    for (std::size_t i = 0; i < std::size(slimes); ++i)
    {
        const auto kind = static_cast<EnemyType>(1 + i % 3);
        Objects().Add(new Enemy(match.Services(), at + slimes[i], &player, StatsOf(kind), kind));
    }
    const vec2 velms[] = {{-420, 60}, {420, 80}, {-200, -180}, {220, -160}};
    for (int element = 1; element <= 4; ++element)
        Objects().Add(new Velm(match.Services(), at + velms[element - 1], element));
    // Fire, ice, lightning and wind, one in each direction.
    const struct
    {
        Orvane::ivec2 direction;
        int kind;
    } attacks[] = {{{1, 0}, 1}, {{-1, 0}, 2}, {{0, 1}, 3}, {{0, -1}, 5}};
    for (const auto& attack : attacks)
    {
        player.attackDirection = attack.direction;
        player.SpawnAttack(at, attack.kind);
    }
    player.attackDirection = {1, 0};
}

// A slime of `kind` put on the Tovrin's spot plus `offset`.
Enemy& SlimeAt(GameMode& match, vec2 offset, EnemyType kind = EnemyType::SlimeStrong)
{
    auto* slime = new Enemy(match.Services(), match.GetPlayer()->GetPosition() + offset, match.GetPlayer(),
                            StatsOf(kind), kind);
    Objects().Add(slime);
    return *slime;
}

// An ice attack fired to the right, with a slime standing in it: the next collision pass
// hits the slime.
Enemy& SlimeInAnAttack(GameMode& match)
{
    Tovrin& player = *match.GetPlayer();
    player.attackDirection = {1, 0};
    player.SpawnAttack(player.GetPosition(), 2);
    const vec2 attack = ObjectsOf<Attack>().front()->GetPosition();
    return SlimeAt(match, attack - player.GetPosition());
}

// A Velm of `element` on the Tovrin: one update of the match gives the Tovrin its element,
// and the Velm leaves its sparkle.
void TouchVelm(GameMode& match, int element);

// One update of the match itself, as a frame runs it: spawners, objects and their
// collision pass, the effects that look at them, the camera, the clock.
void MatchFrame(GameMode& match, float dt)
{
    match.Update(dt);
}

void TouchVelm(GameMode& match, int element)
{
    Objects().Add(new Velm(match.Services(), match.GetPlayer()->GetPosition(), element));
    MatchFrame(match, 1.0f / 60.0f);
    ASSERT_EQ(static_cast<int>(match.GetPlayer()->element), element);
}

const struct PictureCase
{
    const char* name;
    std::function<void(GameMode&)> set;
} pictureCases[] = {
    // The field as a match shows it at its busiest, with the HUD over it.
    {"scene", [](GameMode& match) { Crowd(match); }},
    // Both bars part full: the fills are drawn narrower than their frames.
    {"hud",
     [](GameMode& match)
     {
         match.GetPlayer()->health = 40.0f;
         match.GetComponent<Timer>()->Update(21.0f);
     }},
    // A Tovrin carrying fire (its aura tinted) beside an ice attack fired to the right.
    {"attack",
     [](GameMode& match)
     {
         Tovrin& player = *match.GetPlayer();
         player.element = Element::Fire;
         player.SpawnAttack(player.GetPosition(), 2);
     }},
    // The Tovrin facing left, its frame mirrored.
    {"flipped", [](GameMode& match) { match.GetPlayer()->GetSpriteManager()->SetFlipX(true); }},
    // The busy field with every collision rectangle outlined.
    {"overlay",
     [](GameMode& match)
     {
         Crowd(match);
         Press(Orvane::Input::Keys::Tilde);
         Release(Orvane::Input::Keys::Tilde);
         match.GetComponent<ShowCollision>()->Update(0.0f);
         ASSERT_TRUE(match.GetComponent<ShowCollision>()->IsEnabled());
     }},
    // A slime touching the Tovrin's side: the contact hurts, and the Tovrin flashes in that
    // frame.
    {"hurt-flash",
     [](GameMode& match)
     {
         SlimeAt(match, {60, 0}, EnemyType::SlimeNormal);
         Objects().UpdateAll(0.0f, match.WorldToNDC());
         ASSERT_EQ(Tovrin::HurtLookAt(match.GetPlayer()->hurtCooldown), Tovrin::HurtLook::Flash);
     }},
    // 0.15 s into the immunity, the slime gone: the Tovrin has blinked out.
    {"hurt-blink",
     [](GameMode& match)
     {
         SlimeAt(match, {0, 0});
         Objects().UpdateAll(0.0f, match.WorldToNDC());
         ObjectsOf<Enemy>().front()->Destroy();
         Objects().UpdateAll(0.15f, match.WorldToNDC());
         ASSERT_EQ(Tovrin::HurtLookAt(match.GetPlayer()->hurtCooldown), Tovrin::HurtLook::Hidden);
     }},
    // A strong slime standing in an ice attack flashes as the hit takes its health.
    {"slime-flash", [](GameMode& match) { SlimeInAnAttack(match); }},
    // A slime with 1 health left standing in the attack: one update of the match defeats
    // it, and the next removes it, leaving its puff.
    {"puff",
     [](GameMode& match)
     {
         SlimeInAnAttack(match).health = 1.0f;
         MatchFrame(match, 1.0f / 60.0f);
         ASSERT_TRUE(ObjectsOf<Enemy>().empty() || ObjectsOf<Enemy>().front()->IsDestroyed());
     }},
    // Slimes heaped on the Tovrin a quarter second after they hurt it, its blink over: its
    // silhouette shows through them.
    {"crowd-silhouette",
     [](GameMode& match)
     {
         for (const vec2 offset : {vec2{-30, 10}, vec2{25, -20}, vec2{5, 35}, vec2{-10, -40}})
             SlimeAt(match, offset, EnemyType::SlimeNormal);
         Objects().UpdateAll(0.0f, match.WorldToNDC());
         Objects().UpdateAll(0.25f, match.WorldToNDC());
         ASSERT_EQ(Tovrin::HurtLookAt(match.GetPlayer()->hurtCooldown), Tovrin::HurtLook::Plain);
     }},
    // The Tovrin at the field's top left, under the portrait and the health bar, both of
    // which fade; the camera follows it there.
    {"hud-faded",
     [](GameMode& match)
     {
         Tovrin& player = *match.GetPlayer();
         player.SetPosition({match.GetField().Left(), match.GetField().Top()});
         Objects().UpdateAll(0.0f, match.WorldToNDC());
         match.GetComponent<Camera>()->Update(player.GetPosition());
     }},
    // The last seconds: 9.5 left reads 10, 0.2 left reads 1.
    {"digits-10", [](GameMode& match) { match.GetComponent<Timer>()->Update(50.5f); }},
    {"digits-1", [](GameMode& match) { match.GetComponent<Timer>()->Update(59.8f); }},
    // Each element taken from a Velm shows as its icon beside the health bar, and the
    // Velm's sparkle in its colour over the Tovrin.
    {"icon-fire", [](GameMode& match) { TouchVelm(match, 1); }},
    {"icon-ice", [](GameMode& match) { TouchVelm(match, 2); }},
    {"icon-electric", [](GameMode& match) { TouchVelm(match, 3); }},
    {"icon-air", [](GameMode& match) { TouchVelm(match, 4); }},
    // M mutes the sound: the mark shows in the top right corner.
    {"muted",
     [](GameMode& match)
     {
         Press(Orvane::Input::Keys::M);
         Release(Orvane::Input::Keys::M);
         match.Update(0.0f);
         ASSERT_TRUE(Orvane::Engine::GetSoundManager().IsMuted());
     }},
};

TEST(Pictures, EachSceneIsDrawnExactlyAsBefore)
{
    const bool record = std::getenv("VELM_RECORD_PICTURES") != nullptr;
    for (const PictureCase& c : pictureCases)
    {
        SCOPED_TRACE(c.name);
        Orvane::Engine::GetSoundManager().SetMuted(false);
        GameMode& match = FreshMatch();
        // A Velm's step in a match update is drawn from the shared generator.
        Orvane::RandomGenerator().seed(1);
        Clear(match);
        c.set(match);
        // Places every object and builds its matrices without moving anything.
        Objects().UpdateAll(0.0f, match.WorldToNDC());
        match.Draw();
        const Picture actual = ReadBackBuffer();
        const std::filesystem::path reference = referenceFolder / (std::string(c.name) + ".png");
        if (record)
        {
            Save(actual, reference);
            continue;
        }
        const Picture expected = Load(reference);
        ASSERT_FALSE(expected.rgb.empty()) << "no reference picture " << reference;
        const std::string differences = Differences(actual, expected);
        if (!differences.empty())
        {
            // Kept for a look beside the reference.
            const std::filesystem::path drawn =
                std::filesystem::temp_directory_path() / "velm-pictures" / (std::string(c.name) + ".png");
            Save(actual, drawn);
            ADD_FAILURE() << differences << "; drawn now: " << drawn << ", before: " << reference;
        }
    }
}

} // namespace
