#pragma once

// The small value types the whole game talks about space in. World space has y up.
// mat3 is column-major: element (row i, column j) is stored at index 3*j + i, so it can
// be handed to glUniformMatrix3fv untransposed.

#include <algorithm>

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

// Counter-clockwise by angle radians; a sine or cosine within float epsilon of 0 is snapped
// to exactly 0, so quarter and half turns are exact.
mat3 Rotate(float angle);

// A * B applies B first, then A: element (i, j) is the sum over k of A(i, k) B(k, j).
inline mat3 operator*(const mat3& a, const mat3& b)
{
    const float* x = a.elements;
    const float* y = b.elements;
    mat3 r;
    r[0] = x[0] * y[0] + x[3] * y[1] + x[6] * y[2];
    r[1] = x[1] * y[0] + x[4] * y[1] + x[7] * y[2];
    r[2] = x[2] * y[0] + x[5] * y[1] + x[8] * y[2];
    r[3] = x[0] * y[3] + x[3] * y[4] + x[6] * y[5];
    r[4] = x[1] * y[3] + x[4] * y[4] + x[7] * y[5];
    r[5] = x[2] * y[3] + x[5] * y[4] + x[8] * y[5];
    r[6] = x[0] * y[6] + x[3] * y[7] + x[6] * y[8];
    r[7] = x[1] * y[6] + x[4] * y[7] + x[7] * y[8];
    r[8] = x[2] * y[6] + x[5] * y[7] + x[8] * y[8];
    return r;
}

bool operator==(const mat3& a, const mat3& b);
// Applies m to the point (p.x, p.y, 1).
inline vec2 operator*(const mat3& m, const vec2& p)
{
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2), m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2)};
}

} // namespace Orvane
