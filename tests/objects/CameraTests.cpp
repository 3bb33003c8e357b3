#include "objects/Camera.h"
#include "objects/CameraView.h"

#include <gtest/gtest.h>

namespace
{
using Orvane::Rect;
using Orvane::vec2;

// What the play state gives a 1440 x 900 window: a quarter of the width and 0.3 of the
// height either side of the camera.
const Rect movableRange{{-360.0f, -270.0f}, {360.0f, 270.0f}};
const Rect playExtent{{-1250.0f, -1500.0f}, {1250.0f, 1500.0f}};
const Rect unbounded{{-1e6f, -1e6f}, {1e6f, 1e6f}};

struct FollowCase
{
    const char* name;
    Rect extent;
    vec2 start; // a target that first brings the camera here
    vec2 target;
    vec2 expected;
};

TEST(Camera, FollowsOnlyOutOfTheMovableRangeAndStaysInItsExtent)
{
    const FollowCase cases[] = {
        {"target at the camera", playExtent, {0, 0}, {0, 0}, {0, 0}},
        {"inside the dead zone", playExtent, {0, 0}, {359, -269}, {0, 0}},
        {"past the right edge", playExtent, {0, 0}, {400, 0}, {40, 0}},
        {"past the left and bottom edges", playExtent, {0, 0}, {-400, -300}, {-40, -30}},
        {"far right, before the clamp", unbounded, {0, 0}, {5000, 0}, {4640, 0}},
        {"far right, clamped", playExtent, {0, 0}, {5000, 0}, {1250, 0}},
        {"far down, clamped", playExtent, {0, 0}, {0, -9000}, {0, -1500}},
        {"back into the dead zone of a moved camera", playExtent, {400, 0}, {100, 0}, {40, 0}},
    };
    for (const FollowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera camera(movableRange);
        camera.SetExtent(c.extent);
        camera.Update(c.start);
        camera.Update(c.target);
        EXPECT_FLOAT_EQ(camera.GetPosition().x, c.expected.x);
        EXPECT_FLOAT_EQ(camera.GetPosition().y, c.expected.y);
    }
}

TEST(CameraView, WorldToNDCCentresTheCameraAndScalesByZoom)
{
    Camera camera(movableRange);
    camera.SetExtent(playExtent);
    CameraView view;
    view.SetFramebufferSize({1440.0f, 900.0f});
    view.SetZoom(0.7f);

    Orvane::mat3 worldToNDC = view.GetWorldToNDC(camera);
    EXPECT_NEAR(worldToNDC(0, 0), 0.000972f, 1e-6f);
    EXPECT_NEAR(worldToNDC(1, 1), 0.001556f, 1e-6f);

    camera.Update({460.0f, 0.0f}); // camera moves to x = 100
    worldToNDC = view.GetWorldToNDC(camera);
    const vec2 centre = worldToNDC * vec2(100.0f, 0.0f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-6f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-6f);
    // width / (2 × zoom) world units from the camera reach the right edge of the screen.
    EXPECT_NEAR((worldToNDC * vec2(100.0f + 1440.0f / 1.4f, 0.0f)).x, 1.0f, 1e-5f);
}
} // namespace
