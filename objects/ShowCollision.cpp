/*
 * Flips the flag that GameObjectManager::DrawAll reads at the start of each draw pass.
 */
#include "objects/ShowCollision.h"

#include "engine/Engine.h"

ShowCollision::ShowCollision(Orvane::Input::Keys toggleKey_) : toggleKey(toggleKey_) {}

ShowCollision::~ShowCollision() = default;

void ShowCollision::Update(float)
{
    if (!Orvane::Engine::GetInput().IsKeyReleased(toggleKey))
        return;
    // This still sees the old value, so true logs Disabled.
    Orvane::Engine::GetLogger().LogDebug(enabled ? "ShowCollision Disabled" : "ShowCollision Enabled");
    enabled = !enabled;
}
