// A scene played live as a video: built into a world of its own in the frame after it starts,
// stepped along the video's time, ended once at its length whether or not anything draws it,
// its warnings passed on, and refused in one clear line when the scene is missing or broken.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFiles.h"
#include "engine/testing/TestWorld.h"
#include "engine/video/LiveScene.h"
#include "engine/video/MoviePlayer.h"

namespace eb {
namespace {

// Plays a registered scene through a MoviePlayer and checks what the player reports as the world
// is stepped. The fixture's Room builder counts its runs in builds and logs a warning, and
// endReached counts into ends, so a second build or a second end shows up as a wrong number. The
// scene and length are set before the first step, because that step starts the player; the scene's
// own world follows one step later. The view size test needs no world and checks plain arithmetic.
class LiveSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerEngineComponents();
        t.world.scenes.add("Room", [this](World& w) {
            ++builds;
            w.create("Lamp").transform.setPosition({0, 2, 0});
            w.log.warning("the lamp has no bulb");
        });
        player.scene = "Room";
        player.length = 2;
        player.endReached = [this](MoviePlayer&) { ++ends; };
    }
    int errors() const { return t.world.log.count(LogLevel::Error); }

    // The order of these members matters: the object is created in t's world and the player is
    // added to that object, so t has to be constructed first.
    TestWorld t{{.width = 1280, .height = 720}};
    SceneObject& video1 = t.world.create("video1");
    MoviePlayer& player = video1.add<MoviePlayer>();
    int builds = 0, ends = 0;
};

TEST_F(LiveSceneTest, ItIsBuiltAfterItsFirstFrameRunsAlongItsTimeAndEndsOnceAtItsLength) {
    t.step();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(builds, 0) << "the frame it starts in costs nothing";
    EXPECT_EQ(player.width(), 0) << "nothing to draw yet";
    t.step();
    ASSERT_NE(player.liveScene(), nullptr);
    EXPECT_EQ(builds, 1);
    const World& room = player.liveScene()->world();
    ASSERT_NE(room.find("Lamp"), nullptr);
    EXPECT_EQ(t.world.find("Lamp"), nullptr) << "its objects are in its own world";
    EXPECT_EQ(player.width(), 1280);
    EXPECT_EQ(player.height(), 720);
    EXPECT_TRUE(t.logged("scene 'Room' played as a video: the lamp has no bulb")) << "what it says is said where it is shown";

    for (int f = 0; f < 60; ++f) {
        t.step();
        ASSERT_NEAR(player.liveScene()->world().time.time, player.time(), 1e-4) << "its clock is the video's, frame " << f;
    }
    // Its end comes in the same frame as that of a movie as long, started with it.
    auto& film = t.world.create("film").add<MoviePlayer>();
    // Twenty frames of one RGBA pixel at 10 frames a second last 20 / 10 = 2 seconds, the same as
    // player.length.
    film.movie = Movie::decode("grey", encodeMovie(1, 1, 10, std::vector<std::vector<std::uint8_t>>(20, {0, 0, 0, 255})), t.world.log);
    int filmEnds = 0;
    film.endReached = [&](MoviePlayer&) { ++filmEnds; };
    film.play();
    film.advance(0);  // its first frame, as the video's was
    // Brings the film to the video's time in one jump, so from here both gain the same time with
    // each world step.
    film.advance(static_cast<float>(player.time()));
    while (ends == 0 && filmEnds == 0 && t.world.time.frameCount < 400) t.step();
    // The loop stops as soon as either end is raised, so finding both counts at 1 shows that they
    // came in one step. Its limit of 400 frames keeps a lost end from hanging the test.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(filmEnds, 1) << "in the same frame";
    EXPECT_FLOAT_EQ(player.time(), 2.0f);
    EXPECT_FALSE(player.isPlaying());
    t.step(120);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(errors(), 0);

    video1.setActive(false);
    EXPECT_EQ(player.liveScene(), nullptr) << "hidden, its world goes";
    video1.setActive(true);
    // Two steps are needed, as at the first start: one starts the player and the next builds the
    // world.
    t.step(2);
    EXPECT_EQ(builds, 2) << "shown again, it plays afresh";
}

TEST_F(LiveSceneTest, AMissingOrBrokenSceneEndsItAtOnceWithOneLineSayingWhy) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "eb-live-scene-test";
    std::filesystem::create_directories(folder);
    // This parses as JSON; what is wrong is the component type, which no class is registered
    // under.
    std::ofstream(folder / "Broken.json") << R"({"objects": [{"name": "Lamp", "components": [{"type": "NoSuchThing"}]}]})";
    SceneFiles::registerAll(t.world, folder.string());
    struct Case {
        const char* scene;
        float length;
        const char* said;  // in the one error line
    };
    const Case cases[] = {
        {"Nowhere", 2, "the scene 'Nowhere': there is no such scene"},
        {"Broken", 2, "the scene 'Broken': /"},  // then the file's path, the object and the field
        {"Room", 0, "the scene 'Room': its length is 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        t.world.log.clear();
        ends = 0;
        player.scene = c.scene;
        player.length = c.length;
        player.play();
        t.step(2);
        EXPECT_EQ(ends, 1) << "whoever waits for its end is not left waiting";
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.liveScene(), nullptr);
        EXPECT_EQ(errors(), 1);
        // The text for Broken stops where the temporary folder's path begins, so this matches part
        // of the line. The check below covers the file name, the object and the type.
        EXPECT_EQ(t.world.log.count(std::string("MoviePlayer on 'video1' cannot play ") + c.said), 1) << t.world.log.lines().back().text;
        if (c.scene == std::string("Broken")) EXPECT_TRUE(t.logged("Broken.json: object 'Lamp', NoSuchThing"));
        t.step(30);
        EXPECT_EQ(ends, 1);
    }
    std::filesystem::remove_all(folder);
}

TEST(LiveSceneViewTest, ItIsDrawnAtTheScreensSizeAndNeverUnder960By540) {
    struct Case {
        int screenWidth, screenHeight, width, height;
    };
    // A small screen is scaled up by the larger of 960 / width and 540 / height, which keeps its
    // shape: 800 x 600 gives 1.2 and 0.9, so 1.2 makes it 960 x 720. An empty screen gets the same
    // result as one of 1 x 1.
    const Case cases[] = {{1280, 720, 1280, 720}, {2400, 1080, 2400, 1080}, {640, 360, 960, 540}, {800, 600, 960, 720}, {0, 0, 960, 960}};
    for (const Case& c : cases) {
        const auto [w, h] = LiveScene::viewSize(c.screenWidth, c.screenHeight);
        EXPECT_EQ(w, c.width) << c.screenWidth << " x " << c.screenHeight;
        EXPECT_EQ(h, c.height) << c.screenWidth << " x " << c.screenHeight;
    }
}

}  // namespace
}  // namespace eb
