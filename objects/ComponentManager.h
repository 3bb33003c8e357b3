#pragma once

#include "objects/Component.h"

#include <memory>
#include <vector>

namespace Orvane
{

// An ordered list of components under shared ownership, found again by run-time type.
class ComponentManager
{
public:
    // Takes ownership of a freshly created component and appends it.
    void AddComponent(Component* component)
    {
        // The shared owner deletes the component if its own allocation fails, and still holds
        // it (and deletes it) if the list cannot grow; either way no empty slot is left.
        std::shared_ptr<Component> owner(component);
        components.push_back(std::move(owner));
    }

    // The earliest component whose type is T or derived from T; null when none is.
    // The pointer stays valid until the list is cleared or destroyed.
    template <typename T> T* GetComponent() const
    {
        for (const auto& component : components)
            if (T* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }

    // Adds an already shared component (a sprite copy handed over by its maker).
    void AddComponent(std::shared_ptr<Component> component) { components.push_back(std::move(component)); }

    void UpdateAll(float dt)
    {
        // Index loop: a component's update may add components to the same list.
        for (std::size_t i = 0; i < components.size(); ++i)
            components[i]->Update(dt);
    }

    // In the order they were added; for inspection (tests, debugging), not for changing.
    const std::vector<std::shared_ptr<Component>>& All() const { return components; }

    void Clear() { components.clear(); }

private:
    std::vector<std::shared_ptr<Component>> components;
};

} // namespace Orvane
