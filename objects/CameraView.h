#pragma once

#include "objects/Component.h"
#include "rendering/Math.h"

class Camera;

// The size of the drawing surface and the zoom; with the Camera it decides what part of
// the world is on screen. A component of the play state.
class CameraView : public Orvane::Component
{
public:
    ~CameraView() override;

    // In pixels. Set once when the state loads; a later window resize does not change it.
    void SetFramebufferSize(const Orvane::vec2& size) { framebufferSize = size; }
    // Values below 1 show more of the world.
    void SetZoom(float newZoom) { zoom = newZoom; }
    float GetZoom() const { return zoom; }

    // Scale × Translate(-camera position): the camera position lands on the screen centre and
    // framebuffer width / (2 × zoom) world units reach the screen edge. Built fresh on each
    // call because the camera may have moved since the last one.
    Orvane::mat3 GetWorldToNDC(const Camera& camera) const;

private:
    Orvane::vec2 framebufferSize{0.0f, 0.0f};
    float zoom = 1.0f;
};

// World-to-NDC for the current game state, found by type from its Camera and CameraView,
// for a screen that keeps no record of them (the end screen); a match works out its own from
// its record once per pass. A state that lacks either draws world units as NDC (identity).
Orvane::mat3 WorldToNDC();
