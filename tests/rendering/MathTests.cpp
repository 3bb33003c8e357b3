/*
 * Checks the matrix, rotation, rectangle and vector arithmetic on plain values, without a window
 * or GL context. Expected matrices are written out element by element in storage order, so those
 * tests rest on the column-major layout that one of them pins down. The tests share constants and
 * helpers but no changing state, so they can run in any order.
 */
#include "rendering/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace Orvane
{
// Failure messages show the nine stored elements and points as (x, y).
void PrintTo(const mat3& m, std::ostream* out)
{
    *out << '[';
    for (int i = 0; i < 9; ++i)
        *out << (i ? ", " : "") << m[i];
    *out << ']';
}
// GoogleTest finds PrintTo through the namespace of the argument's type, so both overloads have to
// stay in Orvane; in the unnamed namespace below they would be passed over.
void PrintTo(const vec2& v, std::ostream* out)
{
    *out << '(' << v.x << ", " << v.y << ')';
}
} // namespace Orvane

namespace
{
using namespace Orvane;

constexpr float pi = 3.14159265358979f;

// Fills the storage in index order, three elements to a column. Callers pass exactly nine values,
// as nothing here stops a longer list from writing past the matrix.
mat3 FromElements(std::initializer_list<float> stored)
{
    mat3 m;
    int i = 0;
    for (float value : stored)
        m[i++] = value;
    return m;
}

TEST(Mat3, IdentityLeavesEveryProductUnchanged)
{
    // Values with fractions and signs, so a wrong index in the product shows.
    const mat3 samples[] = {
        Translate(3.5f, -4.25f),
        Scale(2.0f, -0.5f),
        Rotate(0.3f),
        Translate(10.0f, 20.0f) * Rotate(1.2f) * Scale(3.0f, 7.0f),
        FromElements({1, 2, 3, 4, 5, 6, 7, 8, 9}),
    };
    for (const mat3& m : samples)
    {
        EXPECT_EQ(Identity() * m, m);
        EXPECT_EQ(m * Identity(), m);
    }
    EXPECT_EQ(mat3{}, Identity());
}

TEST(Mat3, ProductAppliesTheRightHandMatrixFirst)
{
    struct Case
    {
        const char* name;
        mat3 m;
        vec2 point;
        vec2 expected;
    };
    const Case cases[] = {
        {"Translate x Scale", Translate(3, 4) * Scale(2, 2), {1, 1}, {5, 6}},
        {"Scale x Translate", Scale(2, 2) * Translate(3, 4), {1, 1}, {8, 10}},
        {"Translate x Rotate", Translate(vec2(3, 4)) * Rotate(pi / 2), {1, 0}, {3, 5}},
        {"Rotate x Translate", Rotate(pi / 2) * Translate(vec2(3, 4)), {1, 0}, {-4, 4}},
        {"unequal scale", Scale(vec2(2, -3)), {1.5f, 2}, {3, -6}},
    };
    // The first two cases differ only in order: (1, 1) scaled to (2, 2) and then moved gives (5,
    // 6), while moved to (4, 5) and then scaled it gives (8, 10).
    for (const Case& c : cases)
        EXPECT_EQ(c.m * c.point, c.expected) << c.name;
}

TEST(Mat3, StorageIsColumnMajorWithTranslationInTheThirdColumn)
{
    const mat3 m = Translate(10, 20) * Scale(2, 3);
    EXPECT_EQ(m, FromElements({2, 0, 0, 0, 3, 0, 10, 20, 1}));
    // Row comes first, then column: (0, 2) is stored element 6 and (1, 2) is element 7.
    EXPECT_EQ(m(0, 2), 10.0f);
    EXPECT_EQ(m(1, 2), 20.0f);
}

TEST(Rotate, QuarterTurnsAreExact)
{
    struct Case
    {
        const char* name;
        float angle;
        mat3 stored;
        vec2 imageOfX; // where (1, 0) lands
    };
    // In float the cosine of pi / 2 is about -4.4e-8 and the sine of pi about -8.7e-8, so
    // whole-number entries come out only if Rotate snaps such tiny values.
    const Case cases[] = {
        {"zero", 0.0f, Identity(), {1, 0}},
        {"quarter", pi / 2, FromElements({0, 1, 0, -1, 0, 0, 0, 0, 1}), {0, 1}},
        {"half", pi, FromElements({-1, 0, 0, 0, -1, 0, 0, 0, 1}), {-1, 0}},
        {"three quarters", 3 * pi / 2, FromElements({0, -1, 0, 1, 0, 0, 0, 0, 1}), {0, -1}},
        {"minus quarter", -pi / 2, FromElements({0, -1, 0, 1, 0, 0, 0, 0, 1}), {0, -1}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Rotate(c.angle), c.stored) << c.name;
        EXPECT_EQ(Rotate(c.angle) * vec2(1, 0), c.imageOfX) << c.name;
    }
}

TEST(Rotate, SmallAnglesAreNotSnapped)
{
    // Just above the snapping threshold of 2^-23 the sine must survive.
    const float angle = 2.5e-7f;
    const mat3 m = Rotate(angle);
    EXPECT_FLOAT_EQ(m[1], std::sin(angle));
    EXPECT_FLOAT_EQ(m[3], -std::sin(angle));
    // The cosine is about 1 - 3e-14, which rounds to 1 in float even without snapping.
    EXPECT_EQ(m[0], 1.0f);
}

TEST(Rect, CornersMayComeInEitherOrder)
{
    const Rect rects[] = {
        {{0.5f, 0.5f}, {-0.5f, -0.5f}},
        {{-0.5f, -0.5f}, {0.5f, 0.5f}},
        {{-0.5f, 0.5f}, {0.5f, -0.5f}},
        {{0.5f, -0.5f}, {-0.5f, 0.5f}},
    };
    for (const Rect& r : rects)
    {
        EXPECT_EQ(r.Left(), -0.5f);
        EXPECT_EQ(r.Right(), 0.5f);
        EXPECT_EQ(r.Bottom(), -0.5f);
        EXPECT_EQ(r.Top(), 0.5f);
    }
    // With both corners equal the rectangle has no area, and opposite edges coincide.
    const Rect flat{{2, 3}, {2, 3}};
    EXPECT_EQ(flat.Left(), 2.0f);
    EXPECT_EQ(flat.Right(), 2.0f);
    EXPECT_EQ(flat.Bottom(), 3.0f);
    EXPECT_EQ(flat.Top(), 3.0f);
}

TEST(Vec2, LengthAndNormalize)
{
    EXPECT_EQ(vec2(3, 4).Length(), 5.0f);
    EXPECT_EQ(vec2(3, 4).Normalize(), vec2(0.6f, 0.8f));
    EXPECT_EQ(vec2(ivec2(-2, 7)), vec2(-2.0f, 7.0f));
}

} // namespace
