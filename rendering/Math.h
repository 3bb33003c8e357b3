#pragma once

// The small value types the whole game talks about space in. World space has y up.
// mat3 is column-major: element (row i, column j) is stored at index 3*j + i, so it can
// be handed to glUniformMatrix3fv untransposed.

#include <algorithm>
#include <cmath>

namespace Orvane
{

struct vec2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr vec2() = default;
    constexpr vec2(float x_, float y_) : x(x_), y(y_) {}

    float Length() const;
    vec2 Normalize() const;
};

vec2 operator+(const vec2& a, const vec2& b);
vec2 operator-(const vec2& a, const vec2& b);
vec2 operator-(const vec2& a);
vec2 operator*(const vec2& v, float s);
vec2 operator*(float s, const vec2& v);
vec2 operator/(const vec2& v, float s);
vec2& operator+=(vec2& a, const vec2& b);
vec2& operator-=(vec2& a, const vec2& b);
vec2& operator*=(vec2& v, float s);
vec2& operator/=(vec2& v, float s);
bool operator==(const vec2& a, const vec2& b);
bool operator!=(const vec2& a, const vec2& b);

struct ivec2
{
    int x = 0;
    int y = 0;

    constexpr ivec2() = default;
    constexpr ivec2(int x_, int y_) : x(x_), y(y_) {}

    explicit operator vec2() const { return vec2(static_cast<float>(x), static_cast<float>(y)); }
};

bool operator==(const ivec2& a, const ivec2& b);
bool operator!=(const ivec2& a, const ivec2& b);

// An RGB colour with channels in 0..1.
struct vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr vec3() = default;
    constexpr vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

bool operator==(const vec3& a, const vec3& b);

// Two corners in either order; the queries sort them out.
struct Rect
{
    vec2 point_1;
    vec2 point_2;

    float Left() const { return std::min(point_1.x, point_2.x); }
    float Right() const { return std::max(point_1.x, point_2.x); }
    float Bottom() const { return std::min(point_1.y, point_2.y); }
    float Top() const { return std::max(point_1.y, point_2.y); }
};

struct mat3
{
    float elements[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    float& operator[](int index) { return elements[index]; }
    float operator[](int index) const { return elements[index]; }
    // Element at row i, column j.
    float operator()(int row, int column) const { return elements[3 * column + row]; }
    const float* data() const { return elements; }
};

// The builders and the product are inline: every object builds and multiplies a few of
// these each frame, and a call per product cost more than the product.
inline mat3 Identity()
{
    return mat3{};
}

inline mat3 Translate(float x, float y)
{
    mat3 m;
    m[6] = x;
    m[7] = y;
    return m;
}

inline mat3 Translate(const vec2& t)
{
    return Translate(t.x, t.y);
}

inline mat3 Scale(float x, float y)
{
    mat3 m;
    m[0] = x;
    m[4] = y;
    return m;
}

inline mat3 Scale(const vec2& k)
{
    return Scale(k.x, k.y);
}

namespace Detail
{
mat3 TurnedBy(float angle);
}

// Counter-clockwise by angle radians; a sine or cosine within float epsilon of 0 is snapped
// to exactly 0, so quarter and half turns are exact. Nearly every object is never turned:
// for 0 it is the matrix the sine and cosine give (-sin 0 stores -0), without them.
inline mat3 Rotate(float angle)
{
    if (angle != 0.0f)
        return Detail::TurnedBy(angle);
    mat3 m;
    m[3] = -0.0f;
    return m;
}

// A * B applies B first, then A. Each element is summed from 0 in the order k = 0, 1, 2.
inline mat3 operator*(const mat3& a, const mat3& b)
{
    mat3 r;
    for (int j = 0; j < 9; j += 3)
    {
        const float b0 = b.elements[j];
        const float b1 = b.elements[j + 1];
        const float b2 = b.elements[j + 2];
        r.elements[j] = ((0.0f + a.elements[0] * b0) + a.elements[3] * b1) + a.elements[6] * b2;
        r.elements[j + 1] = ((0.0f + a.elements[1] * b0) + a.elements[4] * b1) + a.elements[7] * b2;
        r.elements[j + 2] = ((0.0f + a.elements[2] * b0) + a.elements[5] * b1) + a.elements[8] * b2;
    }
    return r;
}

// The two below give the very numbers of the products they stand for, zeros' signs
// included, with the terms that have a zero factor left out: each such term adds a zero to
// a sum that starts from 0. That holds only for finite numbers (a zero times an infinity is
// no zero), so the caller checks first.

// Translate(t) * turn * Scale(k), where turn is Rotate of a finite angle and t and k are
// finite.
inline mat3 TranslateTurnScale(const vec2& t, const mat3& turn, const vec2& k)
{
    mat3 m;
    m[0] = 0.0f + (0.0f + turn[0]) * k.x;
    m[1] = 0.0f + (0.0f + turn[1]) * k.x;
    m[3] = 0.0f + (0.0f + turn[3]) * k.y;
    m[4] = 0.0f + (0.0f + turn[4]) * k.y;
    m[6] = 0.0f + (0.0f + t.x);
    m[7] = 0.0f + (0.0f + t.y);
    return m;
}

// True when m's last row is (0, 0, 1) and its other elements are finite: a move, turn and
// scale, as the camera's and every object's matrices are.
inline bool IsFiniteAffine(const mat3& m)
{
    return m[2] == 0.0f && m[5] == 0.0f && m[8] == 1.0f && std::isfinite(m[0]) && std::isfinite(m[1]) &&
           std::isfinite(m[3]) && std::isfinite(m[4]) && std::isfinite(m[6]) && std::isfinite(m[7]);
}

// a * b where IsFiniteAffine holds for both and a neither turns nor shears (a[1] and a[3]
// are zeros), as the camera's matrix: fewer terms again, the same numbers.
inline mat3 AxisAlignedProduct(const mat3& a, const mat3& b)
{
    mat3 r;
    r[0] = 0.0f + a[0] * b[0];
    r[1] = 0.0f + a[4] * b[1];
    r[3] = 0.0f + a[0] * b[3];
    r[4] = 0.0f + a[4] * b[4];
    r[6] = (0.0f + a[0] * b[6]) + a[6];
    r[7] = (0.0f + a[4] * b[7]) + a[7];
    return r;
}

// a * b where IsFiniteAffine holds for both.
inline mat3 AffineProduct(const mat3& a, const mat3& b)
{
    mat3 r;
    r[0] = (0.0f + a[0] * b[0]) + a[3] * b[1];
    r[1] = (0.0f + a[1] * b[0]) + a[4] * b[1];
    r[3] = (0.0f + a[0] * b[3]) + a[3] * b[4];
    r[4] = (0.0f + a[1] * b[3]) + a[4] * b[4];
    r[6] = ((0.0f + a[0] * b[6]) + a[3] * b[7]) + a[6];
    r[7] = ((0.0f + a[1] * b[6]) + a[4] * b[7]) + a[7];
    return r;
}

bool operator==(const mat3& a, const mat3& b);
// Applies m to the point (p.x, p.y, 1).
inline vec2 operator*(const mat3& m, const vec2& p)
{
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2), m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2)};
}

} // namespace Orvane
