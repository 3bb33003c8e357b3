/*
 * Implements the arithmetic and comparison of the small vector and matrix types. The compound
 * assignments and the != operators go through the plain ones, so a change to those carries over.
 * Equality is exact, without tolerance.
 */
#include "rendering/Math.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Orvane
{

float vec2::Length() const
{
    return std::sqrt(x * x + y * y);
}

vec2 vec2::Normalize() const
{
    // (3, 4) has length 5 and becomes (0.6, 0.8); a zero vector divides 0 by 0 and yields NaN.
    return *this / Length();
}

vec2 operator+(const vec2& a, const vec2& b)
{
    return {a.x + b.x, a.y + b.y};
}
vec2 operator-(const vec2& a, const vec2& b)
{
    return {a.x - b.x, a.y - b.y};
}
vec2 operator-(const vec2& a)
{
    return {-a.x, -a.y};
}
vec2 operator*(const vec2& v, float s)
{
    return {v.x * s, v.y * s};
}
vec2 operator*(float s, const vec2& v)
{
    return v * s;
}
vec2 operator/(const vec2& v, float s)
{
    return {v.x / s, v.y / s};
}
vec2& operator+=(vec2& a, const vec2& b)
{
    return a = a + b;
}
vec2& operator-=(vec2& a, const vec2& b)
{
    return a = a - b;
}
vec2& operator*=(vec2& v, float s)
{
    return v = v * s;
}
vec2& operator/=(vec2& v, float s)
{
    return v = v / s;
}
bool operator==(const vec2& a, const vec2& b)
{
    return a.x == b.x && a.y == b.y;
}
bool operator!=(const vec2& a, const vec2& b)
{
    return !(a == b);
}
bool operator==(const ivec2& a, const ivec2& b)
{
    return a.x == b.x && a.y == b.y;
}
bool operator!=(const ivec2& a, const ivec2& b)
{
    return !(a == b);
}
bool operator==(const vec3& a, const vec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

mat3 Rotate(float angle)
{
    constexpr float epsilon = 1.1920929e-7f;
    float c = std::cos(angle);
    float s = std::sin(angle);
    // Float rounding misses exact zeros: at a half turn the sine comes out near -8.7e-8, within
    // epsilon, and is snapped to 0.
    if (std::fabs(s) <= epsilon)
        s = 0.0f;
    if (std::fabs(c) <= epsilon)
        c = 0.0f;
    mat3 m;
    // Elements run column by column: the first column (c, s) is where the x axis lands.
    m[0] = c;
    m[1] = s;
    m[3] = -s;
    m[4] = c;
    return m;
}

bool operator==(const mat3& a, const mat3& b)
{
    return std::equal(std::begin(a.elements), std::end(a.elements), std::begin(b.elements));
}

} // namespace Orvane
