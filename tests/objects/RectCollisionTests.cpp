/*
 * Checks a rectangle collision component through the objects that own it: overlap of two objects,
 * points against one rectangle, the boundary in world space, and the outline it draws. Each test
 * starts from a fresh scene and builds its objects through a small fixture that attaches the
 * rectangle and runs one update, because the answers depend on matrices an update builds. Touching
 * edges count as apart throughout. The outline test reads pixels back, so it needs a current GL
 * context.
 */
#include "tests/objects/ObjectsTestSupport.h"
#include "tests/support/TestSupport.h"

#include "objects/RectCollision.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

namespace
{
using Orvane::GameObjectTypes;
using Orvane::Rect;
using Orvane::RectCollision;
using Orvane::vec2;
using VelmTest::Probe;

// A probe at position with one rectangle, its matrices built.
struct Boxed
{
    Boxed(const Rect& rect, vec2 position, vec2 scale = {1.0f, 1.0f})
        : probe("box", GameObjectTypes::Enemy, nullptr, position, scale)
    {
        // The rectangle is given the address of this very probe and reads its matrix, so a Boxed
        // has to stay where it was built.
        probe.AddComponent(new RectCollision(rect, &probe));
        // A step of zero builds the matrices from position and scale without any time passing.
        probe.Update(0.0f);
    }
    RectCollision& Collision() { return *probe.GetComponent<RectCollision>(); }
    Probe probe;
};

const Rect unit{{-0.5f, -0.5f}, {0.5f, 0.5f}};
// The same square as unit with its corners swapped, so both must give the same answers.
const Rect unitReversed{{0.5f, 0.5f}, {-0.5f, -0.5f}};

struct OverlapCase
{
    const char* name;
    Rect a;
    Rect b;
    vec2 bPosition; // a stays at the origin
    bool overlap;
};

// Two unit squares overlap along an axis while their centres are less than 1 apart. At 0.999 b's
// left edge lies at 0.499, inside a's right edge at 0.5; at 1.0 both edges lie at 0.5, which
// floats hold exactly, and the answer is false.
TEST(RectCollision, OverlapIsStrictAndIgnoresCornerOrder)
{
    VelmTest::FreshScene();
    const OverlapCase cases[] = {
        {"same place", unit, unit, {0.0f, 0.0f}, true},
        {"corners given in reverse", unitReversed, unitReversed, {0.9f, 0.9f}, true},
        {"edges shared on the right", unit, unit, {1.0f, 0.0f}, false},
        {"reversed corners, edges shared", unitReversed, unit, {1.0f, 0.0f}, false},
        {"pushed a little into the right", unit, unit, {0.999f, 0.0f}, true},
        {"edges shared on top", unit, unit, {0.0f, 1.0f}, false},
        {"edges shared on the left", unit, unit, {-1.0f, 0.0f}, false},
        {"edges shared at the bottom", unit, unit, {0.0f, -1.0f}, false},
        {"corner to corner", unit, unit, {1.0f, 1.0f}, false},
        {"apart", unit, unit, {3.0f, 0.0f}, false},
    };
    for (const OverlapCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Boxed a(c.a, {0.0f, 0.0f});
        Boxed b(c.b, c.bPosition);
        // Asked from both sides, since the answer must not depend on which object asks, and then
        // through the object itself instead of its component.
        EXPECT_EQ(a.Collision().IsCollidingWith(&b.probe), c.overlap);
        EXPECT_EQ(b.Collision().IsCollidingWith(&a.probe), c.overlap);
        EXPECT_EQ(a.probe.IsCollidingWith(&b.probe), c.overlap);
    }
}

TEST(RectCollision, AnObjectWithoutRectangleNeverOverlaps)
{
    VelmTest::FreshScene();
    Boxed a(unit, {0.0f, 0.0f});
    Probe bare("bare", GameObjectTypes::Enemy);
    // Updated like the boxed probe, so the missing rectangle is what decides the answer, whichever
    // side lacks it.
    bare.Update(0.0f);
    EXPECT_FALSE(a.Collision().IsCollidingWith(&bare));
    EXPECT_FALSE(a.probe.IsCollidingWith(&bare));
    EXPECT_FALSE(bare.IsCollidingWith(&a.probe));
}

// Each edge and corner is outside; a point just within each edge is inside.
TEST(RectCollision, PointsOnTheEdgeAreOutside)
{
    VelmTest::FreshScene();
    Boxed a(unitReversed, {0.0f, 0.0f});
    const struct
    {
        const char* name;
        vec2 point;
        bool inside;
    } cases[] = {
        {"the middle", {0.0f, 0.0f}, true},
        {"within the right edge", {0.49f, 0.0f}, true},
        {"within the left edge", {-0.49f, 0.0f}, true},
        {"within the top edge", {0.0f, 0.49f}, true},
        {"within the bottom edge", {0.0f, -0.49f}, true},
        {"near a corner", {0.49f, -0.49f}, true},
        {"on the right edge", {0.5f, 0.0f}, false},
        {"on the left edge", {-0.5f, 0.0f}, false},
        {"on the top edge", {0.0f, 0.5f}, false},
        {"on the bottom edge", {0.0f, -0.5f}, false},
        {"on a corner", {-0.5f, 0.5f}, false},
        {"beyond the right edge", {0.51f, 0.0f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(a.Collision().IsCollidingWith(c.point), c.inside) << c.name;
}

// Scale acts before position: the half width 0.5 * 2 = 1 gives x from 9 to 11 around 10, and the
// half height 0.5 * 3 = 1.5 gives y from -1.5 to 1.5.
TEST(RectCollision, WorldBoundaryFollowsOwnerScaleAndPosition)
{
    VelmTest::FreshScene();
    Boxed a(unit, {10.0f, 0.0f}, {2.0f, 3.0f});
    Rect world = a.Collision().WorldBoundary();
    EXPECT_FLOAT_EQ(world.point_1.x, 9.0f);
    EXPECT_FLOAT_EQ(world.point_1.y, -1.5f);
    EXPECT_FLOAT_EQ(world.point_2.x, 11.0f);
    EXPECT_FLOAT_EQ(world.point_2.y, 1.5f);

    // The boundary reads the owner's matrix, which a move rebuilds at the next update.
    a.probe.SetPosition({0.0f, 0.0f});
    a.probe.Update(0.0f);
    world = a.Collision().WorldBoundary();
    EXPECT_FLOAT_EQ(world.Left(), -1.0f);
    EXPECT_FLOAT_EQ(world.Top(), 1.5f);
}

TEST(RectCollision, OutlineIsRedOnTheEdgeOnly)
{
    VelmTest::FreshScene();
    // (-0.5, -0.5)-(0.5, 0.5) through the identity covers the middle half of the viewport.
    Boxed a(unit, {0.0f, 0.0f});
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The left edge at x = -0.5 maps to (-0.5 + 1) / 2 = 1/4 of the viewport's width; in one 800
    // pixels wide that is column 200.
    const int left = viewport[0] + viewport[2] / 4;
    const int middleY = viewport[1] + viewport[3] / 2;
    // Off the quad's diagonal, which the line mode draws as well.
    const int insideX = viewport[0] + viewport[2] * 3 / 8;
    // This is the point (-0.25, 0.25), clear of the diagonal from bottom left to top right. It
    // lies on the other diagonal, so splitting the quad that way would draw a line through it.
    const int insideY = viewport[1] + viewport[3] * 5 / 8;

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    a.Collision().Draw(Orvane::Identity());
    glFinish();

    const VelmTest::Pixel edge = VelmTest::ReadPixel(left, middleY);
    EXPECT_GT(edge.r, 200);
    EXPECT_LT(edge.g, 50);
    const VelmTest::Pixel inside = VelmTest::ReadPixel(insideX, insideY);
    EXPECT_LT(inside.r, 50);
    // Later draws must not inherit the line mode.
    GLint polygonMode[2];
    // The query can write two values, for front and back faces, so the array needs room for both.
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_FILL);
}
} // namespace
