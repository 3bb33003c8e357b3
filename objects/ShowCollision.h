#pragma once

#include "engine/Input.h"
#include "objects/Component.h"

// The debug switch for collision outlines, a component of every state that holds game
// objects. Object draws consult IsEnabled; it only toggles when its state calls Update.
class ShowCollision : public Orvane::Component
{
public:
    explicit ShowCollision(Orvane::Input::Keys toggleKey);
    ~ShowCollision() override;

    // Flips the switch on a release of the toggle key (consuming that release).
    void Update(float dt) override;
    bool IsEnabled() const { return enabled; }

private:
    bool enabled = false;
    Orvane::Input::Keys toggleKey;
};
