// A carve box is made again only when something it is made from changed: its object, a parent
// of it, its own centre and size. Each of those must still move or resize the cut.

#include <gtest/gtest.h>

#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// A wall across z = 0 with doorways at x = 0 and x = 7; the door stop, under its door, fills the first.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Floor", "position": [0, -0.1, 0], "scale": [20, 0.2, 20], "components": [{"type": "Collider"}]},
  {"name": "WallLeft", "position": [-5.5, 1, 0], "scale": [9, 2, 0.2], "components": [{"type": "Collider"}]},
  {"name": "WallMiddle", "position": [3.5, 1, 0], "scale": [5, 2, 0.2], "components": [{"type": "Collider"}]},
  {"name": "WallRight", "position": [9, 1, 0], "scale": [2, 2, 0.2], "components": [{"type": "Collider"}]},
  {"name": "Door", "position": [0, 0, 0], "children": [
    {"name": "DoorStop", "position": [0, 1, 0], "components": [
      {"type": "NavObstacle", "size": [2, 2, 0.4], "carving": true}]}
  ]}
]})";

TEST(NavObstacleFollowTest, TheCutFollowsTheParentAndTheBoxFields) {
    registerEngineComponents();
    TestWorld t;
    ASSERT_TRUE(SceneLoader::build(t.world, SceneFile::parse(kLevel, "Doors.json", ".")).ok());
    Navigation& nav = t.world.system<Navigation>();
    SceneObject* door = t.world.find("Door");
    ASSERT_NE(door, nullptr);
    NavObstacle* found = door->transform.find("DoorStop")->object().get<NavObstacle>();
    ASSERT_NE(found, nullptr);
    NavObstacle& stop = *found;
    const glm::vec3 nearDoor{0, 0, 0}, farDoor{7, 0, 0};
    t.step();
    ASSERT_FALSE(nav.isOnMesh(nearDoor));
    ASSERT_TRUE(nav.isOnMesh(farDoor));

    door->transform.setPosition({7, 0, 0});
    t.step();
    EXPECT_TRUE(nav.isOnMesh(nearDoor)) << "the parent moved away";
    EXPECT_FALSE(nav.isOnMesh(farDoor)) << "the parent moved here";

    stop.center = {-7, 0, 0};
    t.step();
    EXPECT_FALSE(nav.isOnMesh(nearDoor)) << "the centre moved back";
    EXPECT_TRUE(nav.isOnMesh(farDoor));

    stop.size = {16, 2, 0.4f};
    t.step();
    EXPECT_FALSE(nav.isOnMesh(farDoor)) << "grown along the wall over the far doorway too";
}

}  // namespace
}  // namespace eb
