#pragma once

namespace Orvane
{

// A piece of behaviour or data attached to a game object or a game state.
class Component
{
public:
    virtual ~Component() = default;
    // Called by whoever updates the owner, with the frame time in seconds.
    virtual void Update(float /*dt*/) {}
};

} // namespace Orvane
