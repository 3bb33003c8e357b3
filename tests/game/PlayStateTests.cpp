#include "support/GameSupport.h"
#include "support/TestSupport.h"

#include "game/AttackSpriteManager.h"
#include "game/Aura.h"
#include "game/Background.h"
#include "game/Enemy.h"
#include "game/EnemySpawner.h"
#include "game/EnemySpriteManager.h"
#include "game/GameMode.h"
#include "game/HPBar.h"
#include "game/HudReadout.h"
#include "game/InterfaceManager.h"
#include "game/MatchEffects.h"
#include "game/PausePanel.h"
#include "game/Timer.h"
#include "game/Tovrin.h"
#include "game/Velm.h"
#include "game/VelmSpawner.h"
#include "objects/Camera.h"
#include "objects/CameraView.h"
#include "objects/ShowCollision.h"
#include "sprites/Sprite.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <typeinfo>

namespace
{
using namespace VelmTest;
using Orvane::Engine;
using Status = Orvane::GameStateManager::Status;
using Keys = Orvane::Input::Keys;

Orvane::GameStateManager& States()
{
    return Engine::GetGameStateManager();
}

TEST(PlayState, LoadBuildsTheMatchInOrder)
{
    GameMode& mode = FreshMatch();
    const auto& components = mode.GetGSComponents().All();
    const std::vector<std::function<bool(Orvane::Component*)>> expected = {
        [](auto* c) { return dynamic_cast<Orvane::GameObjectManager*>(c) != nullptr; },
        [](auto* c) { return dynamic_cast<Camera*>(c) != nullptr; },
        [](auto* c) { return dynamic_cast<CameraView*>(c) != nullptr; },
        [](auto* c) { return dynamic_cast<ShowCollision*>(c) != nullptr; },
        [](auto* c) { return dynamic_cast<AttackSpriteManager*>(c) != nullptr; },
        [](auto* c) { return dynamic_cast<EnemySpriteManager*>(c) != nullptr; },
        [](auto* c) { return dynamic_cast<MatchEffects*>(c) != nullptr; },
        [](auto* c) { return dynamic_cast<VelmSpawner*>(c) != nullptr; },
        [](auto* c) { return dynamic_cast<EnemySpawner*>(c) != nullptr; },
        [](auto* c) { return dynamic_cast<Background*>(c) != nullptr; },
        [](auto* c) { return dynamic_cast<InterfaceManager*>(c) != nullptr; },
        [](auto* c) { return dynamic_cast<HPBar*>(c) != nullptr; },
        [](auto* c) { return dynamic_cast<Timer*>(c) != nullptr; },
        [](auto* c) { return dynamic_cast<HudReadout*>(c) != nullptr; },
        [](auto* c) { return dynamic_cast<PausePanel*>(c) != nullptr; },
    };
    ASSERT_EQ(components.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const auto& component = *components[i];
        EXPECT_TRUE(expected[i](components[i].get()))
            << "component " << i + 1 << " is a " << typeid(component).name();
    }

    // The aura is drawn under the Tovrin, so it stands first in the object list. The field's
    // edge is no object: the play state holds the Tovrin inside it.
    const auto& objects = mode.GetComponent<Orvane::GameObjectManager>()->GetObjects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_NE(dynamic_cast<Aura*>(objects.front()), nullptr);
    EXPECT_EQ(objects.back(), mode.GetPlayer());

    const Camera* camera = mode.GetComponent<Camera>();
    EXPECT_EQ(camera->GetPosition(), Orvane::vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera->GetMovableRange().Left(), -360.0f);
    EXPECT_FLOAT_EQ(camera->GetMovableRange().Top(), 270.0f);
    EXPECT_FLOAT_EQ(camera->GetExtent().Left(), -1250.0f);
    EXPECT_FLOAT_EQ(camera->GetExtent().Top(), 1500.0f);
    EXPECT_FLOAT_EQ(mode.GetComponent<CameraView>()->GetZoom(), 0.7f);
    EXPECT_FALSE(mode.GetComponent<ShowCollision>()->IsEnabled());
    EXPECT_FLOAT_EQ(mode.GetComponent<Timer>()->GetTimeLeft(), 60.0f);
}

TEST(PlayState, ReleasingPRebuildsTheMatchButKeepsTheTextures)
{
    GameMode& mode = FreshMatch();
    const Orvane::Texture* background = mode.GetComponent<Background>()->GetTexture();
    const Orvane::Texture* frame = mode.GetComponent<InterfaceManager>()->GetElements().at(0).image.texture;

    // Walk away and let the first waves come, so there is something to throw away.
    Press(Keys::D);
    VelmTest::Run(3.0f);
    Release(Keys::D);
    ASSERT_FALSE(ObjectsOf<Enemy>().empty());
    ASSERT_GT(Player().GetPosition().x, 100.0f);
    const std::size_t cached = Engine::GetTextureManager().Count();

    TraceTail trace;
    Tap(Keys::P, frame60);
    Frame(frame60); // the release is seen: reload requested
    Frame(frame60); // unload
    Frame(frame60); // load
    const std::vector<std::string> lines = trace.Take();
    EXPECT_TRUE(Contains(lines, "Event\tUnload GameMode"));
    EXPECT_TRUE(Contains(lines, "Event\tLoad GameMode"));
    EXPECT_TRUE(Contains(lines, "Event\tLoad Complete"));
    EXPECT_FALSE(Contains(lines, "Event\tClear Textures"));
    ASSERT_EQ(States().GetStatus(), Status::Running);

    EXPECT_EQ(mode.GetComponent<Background>()->GetTexture(), background);
    EXPECT_EQ(mode.GetComponent<InterfaceManager>()->GetElements().at(0).image.texture, frame);
    EXPECT_EQ(Engine::GetTextureManager().Count(), cached);
    EXPECT_FLOAT_EQ(mode.GetComponent<Timer>()->GetTimeLeft(), 60.0f);
    EXPECT_EQ(Player().GetPosition(), Orvane::vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Player().health, 100.0f);
    EXPECT_TRUE(ObjectsOf<Enemy>().empty());
    EXPECT_TRUE(ObjectsOf<Velm>().empty());
}

// Frames 1 and 2 after the one whose update asked to leave the play state: it runs once
// more, then unloads and empties the texture cache.
// afterFrame1 looks at the match in frame 1, the last whose objects still exist.
void ExpectPlayStateLeaves(Status afterUnload, const std::function<void()>& afterFrame1 = {})
{
    TraceTail trace;
    Frame(frame60);
    EXPECT_EQ(States().GetStatus(), Status::Unloading) << "frame 1 still runs the match";
    if (afterFrame1)
        afterFrame1();
    EXPECT_FALSE(Contains(trace.Take(), "Event\tUnload GameMode"));

    Frame(frame60);
    const std::vector<std::string> unload = trace.Take();
    EXPECT_TRUE(Contains(unload, "Event\tUnload GameMode"));
    EXPECT_TRUE(Contains(unload, "Event\tClear Textures"));
    EXPECT_FALSE(Contains(unload, "Event\tLoad GameOver"));
    EXPECT_EQ(States().GetStatus(), afterUnload);
}

// Frames 1 to 3 after the one whose update decided the match.
void ExpectEndScreenComesNext(bool won, const std::function<void()>& afterFrame1 = {})
{
    EXPECT_EQ(gameWon, won);
    ExpectPlayStateLeaves(Status::Loading, afterFrame1);

    TraceTail trace;
    Frame(frame60);
    const std::vector<std::string> load = trace.Take();
    EXPECT_TRUE(Contains(load, "Event\tLoad GameOver"));
    EXPECT_TRUE(Contains(load, "Event\tLoad Complete"));
    EXPECT_EQ(States().GetStatus(), Status::Running);
    EXPECT_EQ(States().GetGameState()->GetName(), "GameOver");
    EXPECT_EQ(gameWon, won);
}

TEST(PlayState, EndsInAWinOrALoss)
{
    // A quarter second per frame keeps the clock exact: 240 frames are 60.000 seconds.
    constexpr float step = 0.25f;
    struct Case
    {
        const char* name;
        int framesBefore; // frames with the Tovrin made unkillable
        bool dieInLastFrame;
        bool won;
    };
    const Case cases[] = {
        {"the clock runs out", 240, false, true},
        {"health reaches 0", 1, true, false},
        {"health and clock reach 0 together", 240, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameMode& mode = FreshMatch();
        gameWon = !c.won;
        Player().health = 1e9f;
        const Timer* timer = mode.GetComponent<Timer>();
        for (int i = 0; i < c.framesBefore - 1; ++i)
        {
            Frame(step);
            ASSERT_EQ(States().GetStatus(), Status::Running) << "ended early, frame " << i;
        }
        if (c.dieInLastFrame)
            Player().health = 0.0f;
        TraceTail trace;
        Frame(step); // frame 0: the update that decides
        if (c.framesBefore == 240)
        {
            EXPECT_FLOAT_EQ(timer->GetTimeLeft(), 0.0f);
        }
        EXPECT_EQ(States().GetStatus(), Status::Running);
        EXPECT_FALSE(Contains(trace.Take(), "Event\tUnload GameMode"));
        ExpectEndScreenComesNext(c.won);
    }
}

// The state manager updates the play state once more after the update that decided the
// match. What happens in that update does not turn the outcome round: a slime that takes the
// last health just after the clock ran out, or the clock running out after the Tovrin died.
TEST(PlayState, ADecidedOutcomeStandsThroughTheUpdateAfterIt)
{
    struct Case
    {
        const char* name;
        bool won;
    };
    const Case cases[] = {
        {"a slime takes the last health after time ran out", true},
        {"time runs out after the Tovrin died", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameMode& mode = FreshMatch();
        Timer* timer = mode.GetComponent<Timer>();
        if (c.won)
            timer->Update(timer->GetTimeLeft() - 0.5f * frame60);
        else
            Player().health = 0.0f;
        Frame(frame60); // frame 0: the update that decides
        ASSERT_EQ(gameWon, c.won);

        TraceTail trace;
        std::function<void()> afterFrame1;
        if (c.won)
        {
            // A strong slime right on the Tovrin, which has one point of health left.
            Tovrin& tovrin = Player();
            tovrin.health = 1.0f;
            tovrin.hurtCooldown = 0.0f;
            Orvane::GetGSComponent<Orvane::GameObjectManager>()->Add(
                new Enemy(VelmTest::PlayState().Services(), tovrin.GetPosition(), &tovrin,
                          StatsOf(EnemyType::SlimeStrong), EnemyType::SlimeStrong));
            afterFrame1 = [&tovrin] { EXPECT_LE(tovrin.health, 0.0f) << "the slime did reach the Tovrin"; };
        }
        else
        {
            timer->Update(timer->GetTimeLeft());
        }
        ExpectEndScreenComesNext(c.won, afterFrame1);
        // The Tovrin was alive when the clock ran out: a won match has no death to log.
        EXPECT_FALSE(Contains(trace.Take(), "Error\tPlayer Died"));
    }
}

// Quitting ends the engine for good, so the quit runs in a process of its own: the test
// program starts itself again with only this test.
TEST(PlayState, ReleasingEscapeEndsTheGame)
{
    if (std::getenv("VELM_QUIT_CHILD") == nullptr)
    {
        ExpectToPassInAProcessOfItsOwn("VELM_QUIT_CHILD=1");
        return;
    }
    FreshMatch();
    Tap(Keys::Escape, frame60);
    Frame(frame60); // frame 0: the release is seen, the end requested
    EXPECT_EQ(States().GetStatus(), Status::Running);
    ExpectPlayStateLeaves(Status::ShuttingDown);
    Frame(frame60);
    EXPECT_EQ(States().GetStatus(), Status::Exit);
    EXPECT_TRUE(States().HasGameEnded());
}

bool IsClearColour(Pixel p)
{
    return p.r == 77 && p.g == 255 && p.b == 77;
}

// The camera stops at its extent; the Tovrin stops where the camera still shows all of it.
// Each case starts the Tovrin a short run from one edge and keeps it running into it: at an
// even frame rate, at a slow one with dashes, and in frames far longer than any the engine
// hands on whole (a stopped process coming back), walking and dashing.
TEST(PlayState, TheTovrinStaysWhereTheCameraShowsAllOfIt)
{
    // What the camera shows either side of its position at zoom 0.7, less half the
    // Tovrin's drawn size (160).
    const Orvane::vec2 reach(1440.0f / 1.4f - 80.0f, 900.0f / 1.4f - 80.0f);
    const Orvane::vec2 edge(1250.0f + reach.x, 1500.0f + reach.y);
    const struct
    {
        Keys key;
        Orvane::vec2 direction;
        float dt;
        bool dash;
    } cases[] = {
        {Keys::D, {1, 0}, frame60, false}, {Keys::A, {-1, 0}, frame60, false},
        {Keys::W, {0, 1}, frame60, false}, {Keys::S, {0, -1}, frame60, false},
        {Keys::D, {1, 0}, 0.04f, true},    {Keys::A, {-1, 0}, 0.04f, true},
        {Keys::W, {0, 1}, 0.04f, true},    {Keys::S, {0, -1}, 0.04f, true},
        {Keys::D, {1, 0}, 13.0f, false},   {Keys::S, {0, -1}, 13.0f, false},
        {Keys::A, {-1, 0}, 5.0f, true},    {Keys::W, {0, 1}, 2.0f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "towards (" << c.direction.x << ", " << c.direction.y << ") at "
                                        << c.dt << " s a frame" << (c.dash ? " with dashes" : ""));
        const GameMode& mode = FreshMatch();
        const Orvane::Rect field = mode.GetField();
        ASSERT_FLOAT_EQ(field.Right(), edge.x);
        ASSERT_FLOAT_EQ(field.Bottom(), -edge.y);
        Player().health = 1e9f; // the slimes must not end the run
        // 200 units short of the edge: the first dash reaches it on its way.
        Player().SetPosition({c.direction.x * (edge.x - 200.0f), c.direction.y * (edge.y - 200.0f)});
        Press(c.key);
        if (c.dash)
            Press(Keys::LShift);
        Frame(c.dt); // the camera catches up
        float nearest = 1e9f;
        const float step = std::min(c.dt, Engine::maxStep);
        for (int frame = 0; static_cast<float>(frame) * step < 1.0f; ++frame)
        {
            Frame(c.dt);
            const Orvane::vec2 position = Player().GetPosition();
            const Orvane::vec2 fromCamera = position - Orvane::GetGSComponent<Camera>()->GetPosition();
            ASSERT_LE(std::abs(fromCamera.x), reach.x + 0.01f) << "after frame " << frame;
            ASSERT_LE(std::abs(fromCamera.y), reach.y + 0.01f) << "after frame " << frame;
            const float along = position.x * c.direction.x + position.y * c.direction.y;
            const float limit = edge.x * std::abs(c.direction.x) + edge.y * std::abs(c.direction.y);
            nearest = std::min(nearest, limit - along);
        }
        EXPECT_NEAR(nearest, 0.0f, 0.01f) << "the Tovrin never reached the edge";
        ReleaseAllKeys();
    }
}

// Held against an edge the Tovrin walks on the spot as it walks on open ground: it stays
// in Moving with the walk cycle running, writes nothing to the log, and the other axis
// still carries it along the edge.
TEST(PlayState, HeldAgainstAnEdgeTheTovrinWalksOnTheSpot)
{
    const struct
    {
        Keys into;
        Orvane::ivec2 direction;
        Keys along; // moves it along that edge
    } cases[] = {
        {Keys::D, {1, 0}, Keys::W},
        {Keys::A, {-1, 0}, Keys::S},
        {Keys::W, {0, 1}, Keys::A},
        {Keys::S, {0, -1}, Keys::D},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "towards (" << c.direction.x << ", " << c.direction.y << ")");
        const Orvane::Rect field = FreshMatch().GetField();
        Player().health = 1e9f;
        const Orvane::vec2 edge(c.direction.x > 0 ? field.Right() : field.Left(),
                                c.direction.y > 0 ? field.Top() : field.Bottom());
        const auto atEdge = [&]
        {
            const Orvane::vec2 p = Player().GetPosition();
            return c.direction.x != 0 ? p.x == edge.x : p.y == edge.y;
        };
        // 20 units short of the edge, in the middle of it.
        Player().SetPosition(
            {c.direction.x != 0 ? edge.x - static_cast<float>(c.direction.x) * 20.0f : 0.0f,
             c.direction.y != 0 ? edge.y - static_cast<float>(c.direction.y) * 20.0f : 0.0f});
        Press(c.into);
        VelmTest::Run(0.5f, frame60);
        ASSERT_TRUE(atEdge());

        TraceTail trace;
        std::vector<int> shown;
        for (int frame = 0; frame < 120; ++frame)
        {
            Frame(frame60);
            ASSERT_TRUE(atEdge()) << "frame " << frame;
            ASSERT_EQ(Player().GetCurrentState()->GetName(), "Moving") << "frame " << frame;
            const Orvane::Sprite* sprite = Player().GetSpriteManager()->GetCurrentSprite();
            shown.push_back(sprite->GetAnimation(sprite->GetCurrentAnimation()).GetDisplayFrame());
        }
        for (const std::string& line : trace.Take())
            EXPECT_NE(line.find("\tFPS:"), std::string::npos) << line;
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(std::unique(shown.begin(), shown.end()) - shown.begin(), 4)
            << "the four frames of the walk";

        const Orvane::vec2 before = Player().GetPosition();
        Press(c.along);
        VelmTest::Run(0.5f, frame60);
        EXPECT_TRUE(atEdge());
        EXPECT_GT((Player().GetPosition() - before).Length(), 100.0f) << "it did not move along the edge";
        ReleaseAllKeys();
    }
}

// A frame as long as a stall (a stopped process, a slow load) moves the match on by at most
// a quarter second, drawn or not; a shorter frame passes whole.
TEST(PlayState, AStallMovesTheMatchOnByAtMostAQuarterSecond)
{
    const struct
    {
        float dt;
        bool drawn;
        float passed;
    } cases[] = {
        {80.0f, true, 0.25f},
        {80.0f, false, 0.25f},
        {5.0f, false, 0.25f},
        {0.1f, true, 0.1f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dt << " s " << (c.drawn ? "drawn" : "without a picture"));
        FreshMatch();
        const float before = Orvane::GetGSComponent<Timer>()->GetTimeLeft();
        if (c.drawn)
            Frame(c.dt);
        else
            Engine::Instance().StepFrame(c.dt);
        EXPECT_NEAR(before - Orvane::GetGSComponent<Timer>()->GetTimeLeft(), c.passed, 1e-5f);
        Frame(1e-6f);
        EXPECT_EQ(RunningState(), "GameMode") << "the stall ended the match";
    }
}

// With the camera held at each corner of its extent the ground still fills the window.
TEST(PlayState, TheBackgroundReachesPastWhatTheCameraShows)
{
    GameMode& mode = FreshMatch();
    for (const Orvane::vec2 corner :
         {Orvane::vec2(1, 1), Orvane::vec2(-1, 1), Orvane::vec2(-1, -1), Orvane::vec2(1, -1)})
    {
        mode.GetComponent<Camera>()->Update(corner * 1e5f);
        glClear(GL_COLOR_BUFFER_BIT);
        mode.GetComponent<Background>()->Draw(mode.WorldToNDC(), 6);
        for (const auto& [x, y] : {std::pair{0, 0}, {1439, 0}, {0, 899}, {1439, 899}})
            EXPECT_FALSE(IsClearColour(ReadPixel(x, y)))
                << "camera at (" << corner.x << ", " << corner.y << ") x 1e5, pixel " << x << ", " << y;
    }
}

bool Same(Pixel a, Pixel b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST(PlayState, DrawShowsTheWorldThroughTheCameraAndTheHudOnTop)
{
    GameMode& mode = FreshMatch();
    VelmTest::Run(0.5f);
    // The world alone, then the whole picture, each read before any swap.
    glClear(GL_COLOR_BUFFER_BIT);
    mode.GetComponent<Background>()->Draw(mode.WorldToNDC(), 6);
    mode.GetComponent<Orvane::GameObjectManager>()->DrawAll(mode.WorldToNDC(), false);
    const struct
    {
        const char* what;
        int x, y; // window pixels from the bottom-left; HUD centres from its NDC placement
    } hud[] = {
        {"frame picture", 129, 774}, // (-0.8208, 0.72)
        {"health fill", 460, 794},   // (-0.36, 0.765)
        {"timer fill", 720, 45},     // (0, -0.9)
    };
    std::vector<Pixel> world;
    for (const auto& place : hud)
        world.push_back(ReadPixel(place.x, place.y));

    mode.Draw();
    // Away from the HUD and the Tovrin the background fills the window: no clear colour.
    for (const auto& [x, y] : {std::pair{40, 450}, {1400, 450}, {720, 600}, {300, 150}, {1200, 820}})
        EXPECT_FALSE(IsClearColour(ReadPixel(x, y))) << x << ", " << y;
    for (std::size_t i = 0; i < std::size(hud); ++i)
        EXPECT_FALSE(Same(ReadPixel(hud[i].x, hud[i].y), world[i])) << hud[i].what << " not drawn";
}
} // namespace
