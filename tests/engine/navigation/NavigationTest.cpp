/*
 * Builds small levels from static boxes and triangles, turns them into a walkable mesh through
 * Navigation, and checks what its queries answer: whether a point is on the mesh, which point is
 * nearest, and how a path runs. A test lays out geometry, sets any tuning, and then builds,
 * because the settings shape the mesh at that moment. Refused input is checked through both the
 * return value and the world's log. The later tests cover meshes made by scene loads, a two-storey
 * house, and a baked mesh saved to bytes and read back.
 */
#include "engine/navigation/Navigation.h"

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "engine/testing/TestScenes.h"
#include "tests/engine/navigation/NavFixture.h"

namespace eb::nav_test {
namespace {

// Adds nothing to the fixture but a suite name. GoogleTest constructs a new fixture for each test,
// so every test starts with its own world, log and settings.
class NavigationTest : public NavFixture {};

TEST_F(NavigationTest, PointsOnAndOffTheMesh) {
    wallLayout();
    ASSERT_TRUE(nav.build());
    struct Case {
        const char* what;
        glm::vec3 point;
        bool onMesh;
    };
    // The wall's face is at z = 0.1, so z = 0.3 leaves 0.2 of clearance, and x = 9.95 is 0.05 from
    // the floor's edge at 10. Both points lie over real floor and are off the mesh only because it
    // is shrunk by the agent radius. The two heights bound the vertical tolerance: 0.2 above the
    // floor still counts, 2.5 does not.
    const Case cases[] = {
        {"open floor", {0, 0, -5}, true},
        {"floor under a point a little above it", {3, 0.2f, 5}, true},
        {"inside the wall", {2, 0, 0}, false},
        {"closer to the wall than the agent radius", {2, 0, 0.3f}, false},
        {"closer to the floor's edge than the agent radius", {9.95f, 0, 5}, false},
        {"beyond the floor", {15, 0, 0}, false},
        {"a storey above the floor", {0, 2.5f, -5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(nav.isOnMesh(c.point), c.onMesh) << c.what;
}

TEST_F(NavigationTest, NearestPointSnapsToTheWalkableFloor) {
    wallLayout();
    const auto above = nav.nearestPoint({1, 1, -5});
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->x, 1, 1e-3);
    EXPECT_NEAR(above->z, -5, 1e-3);
    EXPECT_NEAR(above->y, 0, 0.15);  // the surface lies within a cell height of the floor

    // The point is in the middle of the wall's thickness, so either side is a fair answer, hence
    // the abs. The result must clear half the wall (0.1) plus the agent radius, with 0.05 of slack
    // for the mesh's coarse edge.
    const auto inWall = nav.nearestPoint({2, 0, 0});
    ASSERT_TRUE(inWall);
    EXPECT_GE(std::abs(inWall->z), 0.1f + nav.settings.agentRadius - 0.05f);
    EXPECT_TRUE(nav.isOnMesh(*inWall));

    // The floor ends at z = 10, so a point at z = 20 is 10 units away, well past the reach of 2.
    EXPECT_FALSE(nav.nearestPoint({0, 0, 20}, 2)) << "nothing within reach";
}

TEST_F(NavigationTest, PathGoesRoundTheWallEnd) {
    wallLayout();
    const glm::vec3 from{2, 0, -5};
    const glm::vec3 to{2, 0, 5};
    // There is no build() call in this test, so the query has to come by a mesh on its own.
    const NavPath path = nav.findPath(from, to);
    ASSERT_TRUE(path.found());
    EXPECT_TRUE(path.complete);
    EXPECT_LT(flatDistance(path.corners.front(), from), 0.01f);
    EXPECT_LT(flatDistance(path.corners.back(), to), 0.01f);
    // The straight line is 10 long, so the path must exceed 14. Rounding the wall's end at about x
    // = -6.1 takes two legs of about 9.5 each, some 19 in all, which leaves a wide margin.
    EXPECT_GT(path.length(), glm::length(to - from) + 4);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        const glm::vec3 a = path.corners[i - 1];
        const glm::vec3 b = path.corners[i];
        // Segments that stay on one side of the wall are skipped. For the rest the z values differ
        // in sign, so the division below cannot be by zero, and it yields the x where the segment
        // crosses z = 0.
        if ((a.z < 0) == (b.z < 0)) continue;
        const float x = a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);
        EXPECT_LT(x, -6.1f) << "segment " << i << " cuts through the wall";
    }
}

TEST_F(NavigationTest, PathToAnIslandIsPartial) {
    floor();
    box("Island", {14, -0.2f, -3}, {20, 0, 3});  // a separate floor, 4 units beyond the edge
    // A goal that can't be reached still gives a found path, one that leads as far as it can.
    // Callers must read `complete` to know whether it arrives.
    const NavPath path = nav.findPath({0, 0, 0}, {17, 0, 0});
    ASSERT_TRUE(path.found());
    EXPECT_FALSE(path.complete);
    EXPECT_LT(path.corners.back().x, 10.0f) << "stops at the near floor's edge";
}

TEST_F(NavigationTest, SettingsDecideWhatCanBeWalked) {
    struct Case {
        const char* what;
        // Plain function pointers suffice because the lambdas in the table capture nothing; one
        // that captured a local would no longer convert.
        void (*layout)(NavScene&);
        void (*tune)(NavSettings&);
        glm::vec3 from, to;
        bool complete;
    };
    // With a radius of 0.3 the opening keeps 1.2 - 2 * 0.3 = 0.6 of walkable width. A radius of
    // 0.7 would need 1.4, so the two sides are cut apart.
    auto doorway = [](NavScene& f) {  // a 1.2-wide doorway in a wall across z = 0
        f.floor();
        f.box("Left", {-10, 0, -0.1f}, {-0.6f, 2, 0.1f});
        f.box("Right", {0.6f, 0, -0.1f}, {10, 2, 0.1f});
    };
    auto lowDoorway = [](NavScene& f) {  // a doorway under a lintel at 1.2
        f.floor();
        f.box("Left", {-10, 0, -0.1f}, {-1, 2, 0.1f});
        f.box("Right", {1, 0, -0.1f}, {10, 2, 0.1f});
        f.box("Lintel", {-1, 1.2f, -0.1f}, {1, 2, 0.1f});
    };
    auto step = [](NavScene& f) {  // the far half of the floor is 0.3 higher
        f.box("Low", {-10, -0.2f, -10}, {10, 0, 0});
        f.box("High", {-10, -0.2f, 0}, {10, 0.3f, 10});
    };
    auto ramp = [](NavScene& f) {  // a 30-degree ramp from z = 0 up to a platform
        f.box("Low", {-10, -0.2f, -10}, {10, 0, 0});
        // The rise over a run of 4 at 30 degrees is 4 * 0.577 = 2.31, which is the goal height the
        // ramp rows use below.
        const float top = 4 * std::tan(30 * 3.14159265f / 180);
        auto& r = f.world.create("Ramp").add<TestStaticTriangles>();
        const glm::vec3 a{-3, 0, 0}, b{3, 0, 0}, c{3, top, 4}, d{-3, top, 4};
        // Both triangles are wound so that their normals point up, on the side that is walked.
        r.points = {a, d, c, a, c, b};
        f.box("Platform", {-3, top - 0.2f, 4}, {3, top, 10});
    };
    const Case cases[] = {
        {"a 1.2 doorway lets a 0.3 radius through", doorway, [](NavSettings& s) { s.agentRadius = 0.3f; }, {0, 0, -5}, {0, 0, 5}, true},
        {"a 1.2 doorway stops a 0.7 radius", doorway, [](NavSettings& s) { s.agentRadius = 0.7f; }, {0, 0, -5}, {0, 0, 5}, false},
        {"a 1.2 lintel lets a 1.0 height under", lowDoorway, [](NavSettings& s) { s.agentHeight = 1.0f; }, {0, 0, -5}, {0, 0, 5}, true},
        {"a 1.2 lintel stops a 1.8 height", lowDoorway, [](NavSettings& s) { s.agentHeight = 1.8f; }, {0, 0, -5}, {0, 0, 5}, false},
        {"a 0.3 step is climbed with 0.4 climb", step, [](NavSettings& s) { s.maxClimb = 0.4f; }, {0, 0, -5}, {0, 0.3f, 5}, true},
        {"a 0.3 step is not climbed with 0.2 climb", step, [](NavSettings& s) { s.maxClimb = 0.2f; }, {0, 0, -5}, {0, 0.3f, 5}, false},
        {"a 30 degree ramp is walked with a 45 degree limit", ramp, [](NavSettings& s) { s.maxSlope = 45; }, {0, 0, -5}, {0, 2.31f, 7}, true},
        {"a 30 degree ramp is not walked with a 20 degree limit", ramp, [](NavSettings& s) { s.maxSlope = 20; }, {0, 0, -5}, {0, 2.31f, 7}, false},
    };
    for (const Case& c : cases) {
        // A fresh scene per row keeps one row's geometry and settings out of the next. The tuning
        // has to come before the build to have an effect.
        NavScene f;
        c.layout(f);
        c.tune(f.nav.settings);
        ASSERT_TRUE(f.nav.build()) << c.what;
        const NavPath path = f.nav.findPath(c.from, c.to);
        // A path is expected even in the rows where the way is barred, since it then runs up to
        // the obstacle. Only `complete` tells the rows apart.
        EXPECT_TRUE(path.found()) << c.what;
        EXPECT_EQ(path.complete, c.complete) << c.what;
    }
}

TEST_F(NavigationTest, SolidBoxesAgreeWithTheirTriangles) {
    // Boxes square to the axes are sampled whole; the same shapes as loose triangles (one
    // triangle repeated, so they are not taken for a box) must give the same mesh.
    auto layout = [](NavScene& f, bool asTriangles) {
        const glm::vec3 boxes[][2] = {{{-10, -0.2f, -10}, {10, 0, 10}},  // floor
                                      {{-6, 0, -0.1f}, {10, 2, 0.1f}},   // wall
                                      {{-4, 0, 3}, {-1.5f, 0.3f, 6}},    // a low platform to step onto
                                      {{2, 0, -7}, {3.1f, 1, -4.4f}}};    // a table
        for (const auto& b : boxes) {
            TestStaticBox& box = f.box("Box", b[0], b[1]);
            if (!asTriangles) continue;
            auto& soup = f.world.create("Soup").add<TestStaticTriangles>();
            box.appendWorldTriangles(soup.points);
            soup.points.insert(soup.points.end(), soup.points.begin(), soup.points.begin() + 3);
            // The box object stays in the world, so it must stop counting as solid or the shape
            // would be built twice, once as a box and once as triangles.
            box.solid = false;
        }
    };
    NavScene boxes;
    NavScene soups;
    layout(boxes, false);
    layout(soups, true);
    ASSERT_TRUE(boxes.nav.build());
    ASSERT_TRUE(soups.nav.build());
    EXPECT_TRUE(boxes.t.logged("from 4 boxes and 0 triangles"));
    // Each box gives 12 triangles plus the repeated one: 4 * 13 = 52. The counts in the log prove
    // that the two scenes really took different ways to their meshes.
    EXPECT_TRUE(soups.t.logged("from 0 boxes and 52 triangles"));
    int points = 0;
    int differ = 0;
    // Samples 40 by 40 positions at three heights, 4800 points: the floor at 0, the low platform's
    // top at 0.3 and the table's top at 1. Starting at -9.75 keeps the samples a quarter unit
    // inside the floor's edges.
    for (float x = -9.75f; x < 10; x += 0.5f)
        for (float z = -9.75f; z < 10; z += 0.5f)
            for (float y : {0.0f, 0.3f, 1.0f}) {
                ++points;
                differ += boxes.nav.isOnMesh({x, y, z}) != soups.nav.isOnMesh({x, y, z});
            }
    EXPECT_EQ(differ, 0) << "of " << points << " points";
    // Two empty meshes would agree everywhere as well, so one point known to be walkable is
    // checked too.
    EXPECT_TRUE(boxes.nav.isOnMesh({-2.75f, 0.3f, 4.5f})) << "the platform's top is walkable";
}

TEST_F(NavigationTest, BadSettingsAreRefusedByName) {
    floor();
    struct Case {
        const char* field;
        void (*spoil)(NavSettings&);
    };
    // The name doubles as the text looked for in the log. tileSize appears twice because a value
    // too small and one too large are reported in different words.
    const Case cases[] = {
        {"agentRadius", [](NavSettings& s) { s.agentRadius = -1; }},
        {"agentHeight", [](NavSettings& s) { s.agentHeight = std::numeric_limits<float>::quiet_NaN(); }},
        {"maxClimb", [](NavSettings& s) { s.maxClimb = -0.1f; }},
        {"maxSlope", [](NavSettings& s) { s.maxSlope = 95; }},
        {"cellSize", [](NavSettings& s) { s.cellSize = 0; }},
        {"cellHeight", [](NavSettings& s) { s.cellHeight = -1; }},
        {"tileSize", [](NavSettings& s) { s.tileSize = 2; }},
        {"tile size 300", [](NavSettings& s) { s.tileSize = 300; }},
    };
    for (const Case& c : cases) {
        // Every row starts from the defaults, so just one field is bad at a time, and the log is
        // cleared so that an earlier row's message can't satisfy this one.
        nav.settings = NavSettings{};
        c.spoil(nav.settings);
        world.log.clear();
        EXPECT_FALSE(nav.build()) << c.field;
        EXPECT_FALSE(nav.isBuilt()) << c.field;
        EXPECT_TRUE(t.logged(c.field)) << c.field;
    }
    nav.settings = NavSettings{};
    EXPECT_TRUE(nav.build()) << "good settings build again";
}

TEST_F(NavigationTest, BadGeometryIsLeftOutByName) {
    floor();
    // The position set by box() is overwritten with a NaN, which makes the object's world geometry
    // unusable while the floor stays good.
    box("Broken", {0, 0, 0}, {1, 1, 1}).transform().setPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    world.create("Empty").add<TestStaticTriangles>();
    auto& off = box("Trigger", {-2, 0, -2}, {2, 1, 2});
    off.solid = false;  // not solid geometry: it must not block the floor

    EXPECT_TRUE(nav.build());
    EXPECT_TRUE(t.logged("'Broken'"));
    EXPECT_TRUE(t.logged("'Empty' has no triangles"));
    // Unusable solid geometry is named in the log, but an object that is simply not solid is
    // passed over without a message.
    EXPECT_FALSE(t.logged("'Trigger'"));
    EXPECT_TRUE(nav.isOnMesh({0, 0, 0})) << "the non-solid box leaves the floor walkable";
}

TEST_F(NavigationTest, GeometryThinnerThanACellBuildsWithoutCrashing) {
    box("Plank", {-0.05f, 0, -5}, {0.05f, 0.1f, 5});  // narrower than one cell across x
    world.create("Gate").add<NavObstacle>();
    // The result is left unchecked on purpose of the test's name: what counts is that neither the
    // build nor the frames after it, with an obstacle present, crash on so thin a shape.
    nav.build();
    EXPECT_FALSE(nav.isOnMesh({5, 0, 0}));
    t.step(3);
}

TEST_F(NavigationTest, NoGeometryLogsAndQueriesFindNothing) {
    world.create("Empty").add<TestStaticTriangles>();
    EXPECT_FALSE(nav.build());
    EXPECT_TRUE(t.logged("no static geometry"));
    EXPECT_FALSE(nav.isOnMesh({0, 0, 0}));
    EXPECT_FALSE(nav.nearestPoint({0, 0, 0}));
    EXPECT_FALSE(nav.findPath({0, 0, 0}, {1, 0, 1}).found());
    t.step(3);  // and the world goes on
}

TEST_F(NavigationTest, SceneLoadBuildsTheMesh) {
    world.scenes.add("Level", [](World& w) {
        auto& b = w.create("Floor").add<TestStaticBox>();
        b.size = {20, 0.2f, 20};
        b.transform().setPosition({0, -0.1f, 0});
        w.create("Walker").add<NavAgent>();  // the agent brings the navigation along
    });
    world.scenes.add("Bare", [](World& w) { w.create("Walker").add<NavAgent>(); });
    world.scenes.loadNow("Level");
    EXPECT_TRUE(nav.isBuilt()) << "built before the first frame";
    EXPECT_TRUE(nav.isOnMesh({0, 0, 0}));

    // This scene has an agent but no geometry, so no new mesh can take the old one's place.
    // Keeping the old one would let agents walk on a floor that is gone.
    world.scenes.loadNow("Bare");
    EXPECT_FALSE(nav.isBuilt()) << "the old level's mesh went with it";
    EXPECT_TRUE(t.logged("no static geometry"));
    t.step(2);
    EXPECT_TRUE(t.logged("NavAgent on 'Walker'"));
}

// The level-sized house of boxes, test/NavHouse.json: the far corner room on the ground and the
// one above it.
TEST_F(NavigationTest, HouseStoreysJoinByTheStairs) {
    const SceneBuild built = loadScene(world, "test/NavHouse");
    ASSERT_TRUE(built.ok()) << faultsText(built);
    ASSERT_TRUE(nav.build());
    const glm::vec3 from = world.find("RoomG44")->transform.position();
    const glm::vec3 to = world.find("RoomU44")->transform.position();
    EXPECT_TRUE(nav.isOnMesh(from));
    EXPECT_TRUE(nav.isOnMesh(to));
    const NavPath path = nav.findPath(from, to);
    ASSERT_TRUE(path.found());
    EXPECT_TRUE(path.complete);
    bool viaStairs = false;
    // One corner inside the stairwell's x and z range is enough, as a path lists only its turning
    // points.
    for (const glm::vec3& c : path.corners) viaStairs |= c.x > 1.5f && c.x < 4.5f && c.z < 7.5f;
    EXPECT_TRUE(viaStairs) << "the only way up is the staircase in the first room";
}

TEST_F(NavigationTest, ABakeCutShortOrWithBytesAfterIsRefusedAndTheMeshKept) {
    wallLayout();
    ASSERT_TRUE(nav.build());
    const std::vector<std::uint8_t> whole = nav.saveBaked();
    ASSERT_GT(whole.size(), 200u);
    // Cuts through the header, the layers and the built tiles, down to the last byte.
    std::vector<std::size_t> cuts;
    // The size check above makes the stride at least 4, so it can't be zero and loop forever. For
    // 1000 bytes the cuts fall at 1, 21, 41 and so on, and the next loop adds the last eight
    // lengths, 992 to 999.
    for (std::size_t n = 1; n < whole.size(); n += whole.size() / 50) cuts.push_back(n);
    for (std::size_t back = 1; back <= 8; ++back) cuts.push_back(whole.size() - back);
    for (const std::size_t n : cuts) {
        EXPECT_EQ(nav.loadBaked(std::span(whole).first(n)), Navigation::BakedLoad::Damaged) << n << " bytes";
        // A failed load must leave the current mesh in use, so data may replace it only once all
        // of it has been read and accepted.
        EXPECT_TRUE(nav.isOnMesh({0, 0, -5})) << "the built mesh stays after " << n << " bytes";
    }
    std::vector<std::uint8_t> longer = whole;
    longer.push_back(0);
    EXPECT_EQ(nav.loadBaked(longer), Navigation::BakedLoad::Damaged);
    // The untouched bytes must still load, which shows that the refusals came from the changed
    // length and not from the bake itself.
    EXPECT_EQ(nav.loadBaked(whole), Navigation::BakedLoad::Loaded);
    EXPECT_TRUE(nav.findPath({0, 0, -5}, {0, 0, 5}).complete);
}

}  // namespace
}  // namespace eb::nav_test
