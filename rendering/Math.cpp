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

float Rect::Left() const
{
    return std::min(point_1.x, point_2.x);
}
float Rect::Right() const
{
    return std::max(point_1.x, point_2.x);
}
float Rect::Bottom() const
{
    return std::min(point_1.y, point_2.y);
}
float Rect::Top() const
{
    return std::max(point_1.y, point_2.y);
}

mat3 Identity()
{
    return mat3{};
}

mat3 Translate(const vec2& t)
{
    return Translate(t.x, t.y);
}

mat3 Translate(float x, float y)
{
    mat3 m;
    m[6] = x;
    m[7] = y;
    return m;
}

mat3 Scale(const vec2& k)
{
    return Scale(k.x, k.y);
}

mat3 Scale(float x, float y)
{
    mat3 m;
    m[0] = x;
    m[4] = y;
    return m;
}

mat3 Rotate(float angle)
{
    constexpr float epsilon = 1.1920929e-7f;
    float c = std::cos(angle);
    float s = std::sin(angle);
    if (std::fabs(s) <= epsilon)
        s = 0.0f;
    if (std::fabs(c) <= epsilon)
        c = 0.0f;
    mat3 m;
    m[0] = c;
    m[1] = s;
    m[3] = -s;
    m[4] = c;
    return m;
}

mat3 operator*(const mat3& a, const mat3& b)
{
    mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k)
                sum += a(i, k) * b(k, j);
            r[3 * j + i] = sum;
        }
    return r;
}

bool operator==(const mat3& a, const mat3& b)
{
    return std::equal(std::begin(a.elements), std::end(a.elements), std::begin(b.elements));
}

vec2 operator*(const mat3& m, const vec2& p)
{
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2), m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2)};
}

} // namespace Orvane
