#pragma once

#include "engine/Engine.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "support/GameSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace VelmTest
{

constexpr float frame60 = 1.0f / 60.0f;

// The objects of the running match that are of type T, in list order.
template <typename T> std::vector<T*> ObjectsOf()
{
    std::vector<T*> found;
    for (Orvane::GameObject* object : Orvane::GetGSComponent<Orvane::GameObjectManager>()->GetObjects())
        if (auto* typed = dynamic_cast<T*>(object))
            found.push_back(typed);
    return found;
}

inline bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A key that goes down before one frame and comes up before the next.
inline void Tap(Orvane::Input::Keys key)
{
    Press(key);
    Frame(frame60);
    Release(key);
}

} // namespace VelmTest
