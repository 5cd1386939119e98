// The level's doors, wardrobes, cabinets and lockers under a flashlight held square to them, on
// a real GL context: the leaf's big face (its raised panels) takes the light as its frame does.
// A face whose normals point the wrong way, that is wound inside out or merged with the wrong
// normal matrix, or painted so dark that no beam shows it, reads black beside its lit frame.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/render/GlPath.h"

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"

namespace eb {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

float luminance(glm::vec4 c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }

float meanAround(const Image& image, glm::vec3 screen, int half = 2) {
    float sum = 0;
    int n = 0;
    const int cx = static_cast<int>(screen.x), cy = image.height - 1 - static_cast<int>(screen.y);
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
                sum += luminance(image.pixel(x, y));
                ++n;
            }
    return n ? sum / static_cast<float>(n) : 0;
}

struct DoorKind {
    const char* name;
    const char* instance;  // the scene text of the door at the origin, unturned
    float face;            // z of its leaf
    std::vector<float> sides;        // where the light stands: -1 in front (-z), +1 behind (+z)
    std::vector<glm::vec2> points;   // x, y on the leaf: raised panels and the frame beside them
};

const DoorKind kDoors[] = {
    {"room door", R"({"name": "Door", "template": "HouseRoomDoor"})", 0, {-1, 1},
     {{0.725f, 1.45f}, {0.95f, 1.45f}, {0.275f, 0.5f}, {0.05f, 0.5f}}},
    {"wide door", R"({"name": "Door", "template": "HouseWideDoor", "children": [{"name": "Door", "components": [{"type": "ClipPlayer", "autoPlay": ""}]}]})",
     0, {-1, 1}, {{0.425f, 1.45f}, {0.05f, 1.45f}, {1.18f, 0.5f}, {1.55f, 0.5f}}},
    {"entrance", R"({"name": "Door", "template": "HouseEnterDoor"})", 0, {-1, 1},
     {{0.725f, 1.45f}, {0.95f, 1.45f}, {0.275f, 0.5f}, {0.05f, 0.5f}}},
    {"exit", R"({"name": "Door", "template": "HouseExitDoor"})", 0, {-1, 1}, {{0.5f, 1.6f}, {0.2f, 0.5f}, {0.8f, 0.5f}}},
    {"wardrobe", R"({"name": "Door", "template": "HouseWardrobe"})", 0.35f, {1},
     {{-0.3f, 1.1f}, {-0.565f, 1.1f}, {0.3f, 1.1f}, {0.565f, 1.1f}}},
    {"cabinet", R"({"name": "Door", "template": "HouseCabinet"})", 0.25f, {1},
     {{-0.2f, 0.45f}, {-0.375f, 0.45f}, {0.2f, 0.45f}, {0.375f, 0.45f}}},
    {"locker", R"({"name": "Door", "template": "HouseLocker"})", 0.25f, {1}, {{0, 1.5f}, {0, 1.2f}, {0, 0.6f}}},
};

class GlDoorFacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window.open({"test", kWidth, kHeight, false, true, testGles()}, error)) << error;
        t.world.screen = {kWidth, kHeight};
        renderer = &t.world.system<Renderer>();
        ASSERT_TRUE(renderer->start(window.gles()));
        renderer->setPresentToWindow(false);
        game::registerGameComponents();
    }
    void TearDown() override {
        if (renderer) renderer->stop();
        window.close();
    }

    Window window;
    TestWorld t{{1.0f / 60.0f, 1, kWidth, kHeight}};
    Renderer* renderer = nullptr;
};

TEST_F(GlDoorFacesTest, EveryLeafsFaceTakesTheLightAsItsFrameDoes) {
    for (const DoorKind& door : kDoors) {
        for (const float side : door.sides) {
            SCOPED_TRACE(std::string(door.name) + (side < 0 ? ", lit from -z" : ", lit from +z"));
            glm::vec2 middle{0, 0};
            for (const glm::vec2 p : door.points) middle += p / static_cast<float>(door.points.size());
            // The flashlight in the hand at the eyes, two metres off, square to the leaf.
            const std::string scene = std::string(R"({"include": ["../templates/level.json"], "objects": [)") + door.instance +
                                      R"(, {"name": "Main Camera", "components": [{"type": "Camera", "fieldOfView": 60}], "children": [
                                         {"name": "Flashlight", "components": [{"type": "SpotLight", "intensity": 12, "range": 20, "spotAngle": 70}]}]}]})";
            const SceneBuild built = loadSceneText(t.world, scene);
            ASSERT_TRUE(built.ok()) << faultsText(built);
            SceneObject& eye = *t.world.find("Main Camera");
            eye.transform.setPosition({middle.x, middle.y, door.face + side * 2.0f});
            eye.transform.setRotation(lookRotation({0, 0, -side}));
            t.step(3);
            const Image image = renderer->readPixels();
            const Camera& camera = *eye.get<Camera>();
            std::vector<float> lit;
            for (const glm::vec2 p : door.points)
                lit.push_back(meanAround(image, camera.worldToScreenPoint({p.x, p.y, door.face + side * 0.06f})));
            const float brightest = *std::max_element(lit.begin(), lit.end());
            EXPECT_GT(brightest, 0.02f) << "the beam shows nothing of it";
            for (std::size_t i = 0; i < lit.size(); ++i)
                EXPECT_GE(lit[i], 0.55f * brightest) << "at (" << door.points[i].x << ", " << door.points[i].y << "): " << lit[i]
                                                     << " beside " << brightest;
        }
    }
}

}  // namespace
}  // namespace eb
