/*
 * Builds the matrix that takes world points to the screen from the camera's position, the surface
 * size and the zoom.
 */
#include "objects/CameraView.h"

#include "engine/Engine.h"
#include "objects/Camera.h"

CameraView::~CameraView() = default;

Orvane::mat3 CameraView::GetWorldToNDC(const Camera& camera) const
{
    const Orvane::vec2& position = camera.GetPosition();
    const Orvane::mat3 toCamera = Orvane::Translate(-position.x, -position.y);
    // At width 800 and zoom 2, a point 200 units right of the camera lands on x = 1.
    const Orvane::mat3 toNDC =
        Orvane::Scale(2.0f / (framebufferSize.x / zoom), 2.0f / (framebufferSize.y / zoom));
    return toNDC * toCamera;
}

Orvane::mat3 WorldToNDC()
{
    const Camera* camera = Orvane::GetGSComponent<Camera>();
    const CameraView* view = Orvane::GetGSComponent<CameraView>();
    if (camera == nullptr || view == nullptr)
        return Orvane::Identity();
    return view->GetWorldToNDC(*camera);
}
