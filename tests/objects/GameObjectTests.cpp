/*
 * Checks against hand-worked numbers how a GameObject turns its position, rotation and scale into
 * matrices, runs its states and draws its collision outline. Each test calls FreshScene, then
 * updates a Probe directly, or through a GameObjectManager where the camera's matrix matters.
 * Results are read back from the matrices, the log, the records kept by the states, or one pixel
 * of the framebuffer. The log also reveals rebuilds: a non-Tovrin with a sprite manager and no
 * sprite writes one error line for each.
 */
#include "tests/objects/ObjectsTestSupport.h"
#include "tests/support/TestSupport.h"

#include "engine/Engine.h"
#include "objects/Camera.h"
#include "objects/CameraView.h"
#include "objects/GameObjectManager.h"
#include "objects/RectCollision.h"
#include "objects/SpriteManagerInterface.h"
#include "sprites/Sprite.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Orvane::GameObjectTypes;
using Orvane::mat3;
using Orvane::vec2;
using VelmTest::Probe;
using VelmTest::TraceTail;

// The whole log line, level and tab included, because Count compares complete lines.
const char* const spriteManagerError =
    "Error\tObject SpriteManager Error : No corresponding object type matching";

struct FixedSizeManager : SpriteManagerInterface
{
    Orvane::ivec2 GetFrameSize() override { return {16, 16}; }
};

// A real sprite drawn at size: a one-texel sheet and an info file that sizes its frame.
Orvane::Sprite* SpriteOfSize(Orvane::ivec2 size)
{
    // Static, so the folder and the sheets in it outlive the call and serve every test. Files are
    // named by size, so asking for 64 x 32 twice writes the same two files again.
    static const VelmTest::TempDir dir;
    const std::string name = std::to_string(size.x) + "x" + std::to_string(size.y);
    const std::string sheet =
        VelmTest::WritePng(dir.Path() / (name + ".png"), 1, 1, 4, {255, 255, 255, 255}).string();
    auto* sprite = new Orvane::Sprite();
    // The info file names the sheet by its full path, then gives the frame size; the frame is
    // larger than the one-texel image, so the drawn size can only come from here.
    sprite->Load(dir.Write(name + ".spt",
                           sheet + " FrameSize " + std::to_string(size.x) + " " + std::to_string(size.y)));
    return sprite;
}

// A matrix from its top two rows, written out by hand; the bottom row is 0 0 1.
mat3 Rows(float a, float b, float c, float d, float e, float f)
{
    // Elements run down the columns, so the top row is 0, 3, 6 and a translation sits in 6 and 7.
    // The bottom row is never written here: it relies on a new mat3 already holding 0 0 1 there.
    mat3 m;
    m[0] = a;
    m[3] = b;
    m[6] = c;
    m[1] = d;
    m[4] = e;
    m[7] = f;
    return m;
}

void ExpectMatrixNear(const mat3& actual, const mat3& expected)
{
    // The index in a failure message counts down the columns too: element 6 is the x translation,
    // element 4 the y scale of an unrotated matrix.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "element " << i;
}

long Count(const std::vector<std::string>& lines, const std::string& line)
{
    return std::count(lines.begin(), lines.end(), line);
}

TEST(GameObject, MovesOnlyWithVelocityAndRebuildsOnlyThen)
{
    VelmTest::FreshScene();
    // A non-Tovrin with a sprite manager logs an error on every rebuild: a rebuild counter.
    Probe probe("p", GameObjectTypes::Enemy, nullptr, {10.0f, 20.0f});
    probe.AddComponent(new FixedSizeManager());

    TraceTail first;
    // The first update builds the matrices even without velocity, hence one error line.
    probe.Update(0.5f);
    EXPECT_EQ(Count(first.Take(), spriteManagerError), 1);
    ExpectMatrixNear(probe.GetObjectMatrix(), Rows(1, 0, 10, 0, 1, 20));

    // A new tail for each step keeps the lines of the step before out of its count.
    TraceTail still;
    probe.Update(0.5f);
    EXPECT_EQ(probe.GetPosition(), vec2(10.0f, 20.0f));
    EXPECT_EQ(Count(still.Take(), spriteManagerError), 0) << "no change, no rebuild";

    TraceTail moving;
    probe.SetVelocity({0.0f, -4.0f});
    probe.Update(0.5f);
    // 20 + (-4 x 0.5) = 18.
    EXPECT_EQ(probe.GetPosition(), vec2(10.0f, 18.0f));
    EXPECT_EQ(Count(moving.Take(), spriteManagerError), 1);
    ExpectMatrixNear(probe.GetObjectMatrix(), Rows(1, 0, 10, 0, 1, 18));
}

struct SpriteMatrixCase
{
    const char* name;
    GameObjectTypes kind;
    bool sprite;
    bool spriteManager;
    // Where the sprite matrix should come from. Unchanged means that the rebuild leaves it at the
    // identity it started with.
    enum
    {
        DrawFrameSize,
        ObjectMatrix,
        Unchanged
    } expected;
};

TEST(GameObject, SpriteMatrixFollowsTheSpriteOrTheObject)
{
    VelmTest::FreshScene();
    const vec2 position(10.0f, 20.0f);
    const float quarterTurn = 1.5707964f;
    const SpriteMatrixCase cases[] = {
        {"sprite: its draw frame size, not the scale", GameObjectTypes::Enemy, true, false,
         SpriteMatrixCase::DrawFrameSize},
        {"sprite wins over a sprite manager", GameObjectTypes::Enemy, true, true,
         SpriteMatrixCase::DrawFrameSize},
        {"neither: copy of the object matrix", GameObjectTypes::Velm, false, false,
         SpriteMatrixCase::ObjectMatrix},
        {"Tovrin with a sprite manager", GameObjectTypes::Tovrin, false, true,
         SpriteMatrixCase::ObjectMatrix},
        {"others with a sprite manager", GameObjectTypes::Enemy, false, true, SpriteMatrixCase::Unchanged},
    };
    for (const SpriteMatrixCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The 5 x 5 scale differs from the sprite's 64 x 32, so the result shows which of the two
        // sized the matrix.
        Probe probe("p", c.kind, nullptr, position, {5.0f, 5.0f});
        probe.SetRotation(quarterTurn);
        if (c.spriteManager)
            probe.AddComponent(new FixedSizeManager());
        if (c.sprite)
            probe.AddComponent(SpriteOfSize({64, 32}));
        // Opened after the setup, so only lines written by the update are counted.
        TraceTail trace;
        // Zero time is enough, since a new object builds its matrices on its first update.
        probe.Update(0.0f);

        // A quarter turn takes x to y and y to -x: the columns are the scaled axes turned.
        ExpectMatrixNear(probe.GetObjectMatrix(), Rows(0, -5, 10, 5, 0, 20));
        switch (c.expected)
        {
        case SpriteMatrixCase::DrawFrameSize:
            // The x axis (64, 0) turns to (0, 64) and the y axis (0, 32) to (-32, 0); the scale of
            // 5 appears nowhere.
            ExpectMatrixNear(probe.GetSpriteMatrix(), Rows(0, -32, 10, 64, 0, 20));
            break;
        case SpriteMatrixCase::ObjectMatrix:
            ExpectMatrixNear(probe.GetSpriteMatrix(), probe.GetObjectMatrix());
            break;
        case SpriteMatrixCase::Unchanged:
            ExpectMatrixNear(probe.GetSpriteMatrix(), Orvane::Identity());
            break;
        }
        // The sprite that wins over a sprite manager must also keep the error out of the log, so
        // only the Unchanged case expects a line.
        EXPECT_EQ(Count(trace.Take(), spriteManagerError), c.expected == SpriteMatrixCase::Unchanged ? 1 : 0);
    }
}

TEST(GameObject, NDCMatricesFollowTheCameraEvenWhenTheObjectStandsStill)
{
    VelmTest::FreshScene();
    Camera camera(Orvane::Rect{{-360.0f, -270.0f}, {360.0f, 270.0f}});
    camera.SetExtent(Orvane::Rect{{-1250.0f, -1500.0f}, {1250.0f, 1500.0f}});
    CameraView view;
    view.SetFramebufferSize({1440.0f, 900.0f});
    view.SetZoom(0.7f);

    Orvane::GameObjectManager manager;
    auto* probe = new Probe("p", GameObjectTypes::Enemy, nullptr, {100.0f, 50.0f}, {2.0f, 2.0f});
    probe->AddComponent(SpriteOfSize({64, 32}));
    manager.Add(probe);
    manager.UpdateAll(0.0f, view.GetWorldToNDC(camera));
    // At zoom 0.7 the 1440 x 900 picture shows 1440 / 0.7 x 900 / 0.7 world units: a unit is
    // 1.4 / 1440 = 0.000972222 of NDC across and 1.4 / 900 = 0.00155556 up.
    ExpectMatrixNear(probe->GetModelToNDC(), Rows(0.00194444f, 0, 0.0972222f, 0, 0.00311111f, 0.0777778f));

    // The target leaves the camera's 360 x 270 margin: the camera follows to (640, 130).
    camera.Update({1000.0f, 400.0f});
    // The numbers below hold only for this camera position, so the test stops here if it is wrong.
    ASSERT_EQ(camera.GetPosition(), vec2(640.0f, 130.0f));
    manager.UpdateAll(0.0f, view.GetWorldToNDC(camera)); // the object itself did not move
    // (100 - 640) x 0.000972222 and (50 - 130) x 0.00155556; the sprite is drawn 64 x 32.
    ExpectMatrixNear(probe->GetModelToNDC(), Rows(0.00194444f, 0, -0.525f, 0, 0.00311111f, -0.1244444f));
    // 64 x 0.000972222 = 0.0622222 and 32 x 0.00155556 = 0.0497778; the translation is the
    // object's own.
    ExpectMatrixNear(probe->GetSpriteToNDC(), Rows(0.0622222f, 0, -0.525f, 0, 0.0497778f, -0.1244444f));
}

// Counts its Enter calls and records, at Update and CheckExit, the position and the object
// matrix's x translation it saw; switches to next from CheckExit when set.
struct NamedState : Orvane::GameObject::State
{
    explicit NamedState(std::string name_) : name(std::move(name_)) {}
    void Enter(Orvane::GameObject*) override { ++enters; }
    void Update(Orvane::GameObject* object, float) override { seen.push_back("update at " + Where(object)); }
    void CheckExit(Orvane::GameObject* object) override
    {
        seen.push_back("check at " + Where(object));
        if (next != nullptr)
            object->ChangeState(next);
    }
    std::string GetName() override { return name; }
    static std::string Where(Orvane::GameObject* object)
    {
        // Position first, then matrix, both cut to whole numbers: "10/0" would mean the object had
        // moved but its matrix was stale.
        return std::to_string(static_cast<int>(object->GetPosition().x)) + "/" +
               std::to_string(static_cast<int>(object->GetObjectMatrix()(0, 2)));
    }

    std::string name;
    int enters = 0;
    std::vector<std::string> seen;
    NamedState* next = nullptr;
};

TEST(GameObject, ChangeStateLogsAndEntersEvenTheSameState)
{
    VelmTest::FreshScene();
    Probe tovrin("t", GameObjectTypes::Tovrin);
    tovrin.typeName = "Tovrin";
    NamedState idle("Idle");
    NamedState moving("Moving");
    EXPECT_EQ(tovrin.GetCurrentState()->GetName(), "");

    TraceTail trace;
    // Setting the start state enters it, as the count of 1 below shows, but logs no change.
    tovrin.SetStartState(&idle);
    tovrin.ChangeState(&moving);
    tovrin.ChangeState(&moving);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"Event\tTovrin State Changed Idle to Moving",
                                                      "Event\tTovrin State Changed Moving to Moving"}));
    EXPECT_EQ(idle.enters, 1);
    EXPECT_EQ(moving.enters, 2);
    EXPECT_EQ(tovrin.GetCurrentState(), &moving);
}

TEST(GameObject, StateRunsBeforeMotionAndChecksExitAfterTheRebuild)
{
    VelmTest::FreshScene();
    Probe probe("p", GameObjectTypes::Enemy);
    NamedState first("First");
    NamedState second("Second");
    // Only first has a successor, so second stays current through its own exit check.
    first.next = &second;
    probe.SetStartState(&first);
    probe.SetVelocity({10.0f, 0.0f});

    probe.Update(1.0f);
    // The state's update still sees the old place. Motion then adds 10 x 1 and the matrix is
    // rebuilt, so the exit check reads 10 in both.
    EXPECT_EQ(first.seen, (std::vector<std::string>{"update at 0/0", "check at 10/10"}));
    EXPECT_EQ(probe.GetCurrentState(), &second);
    EXPECT_TRUE(second.seen.empty()) << "the new state first runs in the next update";
    probe.Update(1.0f);
    EXPECT_EQ(second.seen, (std::vector<std::string>{"update at 10/10", "check at 20/20"}));
}

TEST(GameObject, DrawShowsTheOutlineOnlyWhenAsked)
{
    VelmTest::FreshScene();
    // World units as NDC: the unit rectangle spans the middle half of the viewport and its
    // left edge is a quarter in.
    Probe probe("p", GameObjectTypes::Enemy);
    probe.WithUnitRect().Update(0.0f);
    // Comes after Update, which builds the object matrix that is placed in view here.
    probe.PlaceInView(Orvane::Identity());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The left edge is at NDC x = -0.5, and (-0.5 + 1) / 2 = 0.25 of the width.
    const int edgeX = viewport[0] + viewport[2] / 4;
    const int middleY = viewport[1] + viewport[3] / 2;

    for (const bool showShapes : {false, true})
    {
        SCOPED_TRACE(showShapes ? "shown" : "hidden");
        // The blue background has no red, so red at the edge can only come from the outline.
        // Clearing in each round removes what the last one drew.
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        probe.Draw(Orvane::Identity(), showShapes);
        glFinish();
        const auto red = VelmTest::ReadPixel(edgeX, middleY).r;
        if (showShapes)
            EXPECT_GT(red, 200);
        else
            EXPECT_LT(red, 50);
    }
}
} // namespace
