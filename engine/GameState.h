#pragma once

#include "objects/ComponentManager.h"

#include <string>

namespace Orvane
{

// A screen of the game: the play state or the end screen. States are made once by the
// engine's start and live until the process ends, so there is no virtual destructor.
class GameState
{
public:
    virtual void Load() = 0;
    virtual void Update(float dt) = 0;
    virtual void Unload() = 0;
    virtual void Draw() = 0;
    virtual void DrawImGui() = 0;
    virtual std::string GetName() = 0;
    // True while nothing on the state's picture changes by itself (a paused match): the
    // engine then runs a frame only when an event arrives, and waits for one in between.
    virtual bool IsStill() const { return false; }

    void AddGSComponent(Component* component) { components.AddComponent(component); }
    // This state's own first component of type T; gameplay code uses Orvane::GetGSComponent,
    // which asks the current state.
    template <typename T> T* GetComponent() const { return components.template GetComponent<T>(); }
    void ClearGSComponents() { components.Clear(); }
    // The state's components in the order they were added.
    const ComponentManager& GetGSComponents() const { return components; }

protected:
    GameState() = default;
    ~GameState() = default;

private:
    ComponentManager components;
};

} // namespace Orvane
