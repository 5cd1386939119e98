// The camera's screen math on a 1920 x 1080 screen, without a window.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// Checks the conversions between pixels, rays and world points against the camera's own axes, or
// by going there and back. Each pose gives a position and a rotation in degrees, from unturned to
// rolled, so that a mistake hidden by an aligned camera shows up in another case. The tests work
// on the reference that make() returns; cameras from earlier poses stay in the same world.
struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
};

const Pose kPoses[] = {
    {"at the origin", {0, 0, 0}, {0, 0, 0}},
    {"turned right", {3, 1.6f, -2}, {0, 90, 0}},
    {"looking down and left", {-5, 2, 7}, {30, -45, 0}},
    {"rolled", {1, 1, 1}, {-20, 200, 15}},
};

class CameraTest : public ::testing::Test {
protected:
    Camera& make(const Pose& pose) {
        SceneObject& o = t.world.create("Main Camera");
        o.transform.setPosition(pose.position);
        o.transform.setEulerAngles(pose.euler);
        return o.add<Camera>();
    }
    // The screen size fixes the numbers used below: 960, 540 is the centre and 1920, 1080 the
    // upper right corner.
    TestWorld t{{1.0f / 60.0f, 1, 1920, 1080}};
};

TEST_F(CameraTest, CentreRayIsTheForwardAxisAndStartsOnTheNearPlane) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        Camera& camera = make(pose);
        const Camera::Ray ray = camera.screenPointToRay({960, 540});
        const glm::vec3 forward = camera.transform().forward();
        // For two vectors of length 1 the dot product is 1 only when they point the same way.
        EXPECT_NEAR(glm::dot(ray.direction, forward), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(ray.origin - (pose.position + forward * camera.nearPlane)), 0.0f, 1e-4f);
    }
}

TEST_F(CameraTest, PointOnTheNearPlaneLiesAtTheNearDistance) {
    // The centre, two opposite corners and two points off both axes, so that a swapped or flipped
    // axis cannot pass.
    const glm::vec2 points[] = {{960, 540}, {0, 0}, {1919, 1079}, {200, 900}, {1500, 30}};
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        Camera& camera = make(pose);
        for (glm::vec2 p : points) {
            const glm::vec3 world = camera.screenToWorldPoint(p, camera.nearPlane);
            // Depth is measured along the forward axis, not straight from the camera: a point 1 to
            // the side and 2 ahead is about 2.24 away, but its depth is 2.
            const float along = glm::dot(world - pose.position, camera.transform().forward());
            EXPECT_NEAR(along, camera.nearPlane, 1e-4f) << p.x << ", " << p.y;
            // And it shows at the pixel it came from.
            const glm::vec3 back = camera.worldToScreenPoint(world);
            EXPECT_NEAR(back.x, p.x, 0.05f);
            EXPECT_NEAR(back.y, p.y, 0.05f);
            // The third value of a screen point is that same depth, so the result could be passed
            // back to screenToWorldPoint().
            EXPECT_NEAR(back.z, camera.nearPlane, 1e-4f);
        }
    }
}

TEST_F(CameraTest, RaysPassThroughTheWorldPointsOfTheirPixel) {
    Camera& camera = make(kPoses[2]);
    for (glm::vec2 p : {glm::vec2(10, 10), glm::vec2(1800, 400), glm::vec2(960, 1070)}) {
        const Camera::Ray ray = camera.screenPointToRay(p);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // A depth of 25 along the same pixel must lie on the ray, although the ray starts on the
        // near plane and not at this point.
        const glm::vec3 far = camera.screenToWorldPoint(p, 25.0f);
        EXPECT_NEAR(glm::dot(glm::normalize(far - ray.origin), ray.direction), 1.0f, 1e-5f) << p.x << ", " << p.y;
    }
}

TEST_F(CameraTest, ScreenEdgesAreAtTheFieldOfView) {
    Camera& camera = make(kPoses[0]);
    camera.fieldOfView = 60;
    // The angle between a pixel's ray and +z. It is the angle from the view axis only because this
    // pose is unturned.
    const auto angle = [&](glm::vec2 p) {
        return glm::degrees(std::acos(glm::dot(camera.screenPointToRay(p).direction, glm::vec3(0, 0, 1))));
    };
    // The field of view is vertical; the width follows from the screen's shape.
    EXPECT_NEAR(angle({960, 1080}), 30.0f, 1e-3f);
    EXPECT_NEAR(angle({960, 0}), 30.0f, 1e-3f);
    // The tangent is scaled, not the angle: tan 30 is 0.577, times 1.778 gives 1.026, which is
    // about 45.7 degrees; scaling the angle would give 53.3.
    const float halfWidth = glm::degrees(std::atan(std::tan(glm::radians(30.0f)) * 1920.0f / 1080.0f));
    EXPECT_NEAR(angle({1920, 540}), halfWidth, 1e-3f);
    // Up on the screen is up in the world; right is right.
    EXPECT_GT(camera.screenPointToRay({960, 1000}).direction.y, 0);
    EXPECT_GT(camera.screenPointToRay({1900, 540}).direction.x, 0);
}

TEST_F(CameraTest, NotANumberIsLoggedAndGivesAFiniteRay) {
    Camera& camera = make(kPoses[1]);
    const Camera::Ray ray = camera.screenPointToRay({std::nanf(""), 10});
    EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.origin.x));
    EXPECT_TRUE(t.logged("screen point is not a number"));
    // The point is valid here and only the depth is not, which is a case apart from the one above.
    const glm::vec3 p = camera.screenToWorldPoint({5, 5}, std::nanf(""));
    EXPECT_TRUE(std::isfinite(p.x));
}

TEST_F(CameraTest, MainCameraIsTheNamedOne) {
    EXPECT_EQ(Camera::main(t.world), nullptr);
    SceneObject& other = t.world.create("Map Camera");
    Camera& otherCamera = other.add<Camera>();
    // With no camera of the expected name, another one serves.
    EXPECT_EQ(Camera::main(t.world), &otherCamera);
    Camera& main = make(kPoses[0]);
    EXPECT_EQ(Camera::main(t.world), &main);
    // An inactive camera is passed over even though it has the name.
    main.object().setActive(false);
    EXPECT_EQ(Camera::main(t.world), &otherCamera);
}

}  // namespace
}  // namespace eb
