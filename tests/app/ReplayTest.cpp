// A recorded run of the player test level, played back, walks the same path exactly.

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"
#include "app/RunRecording.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/platform/DesktopControls.h"
#include "app/SceneSetup.h"

namespace app {
namespace {

struct PlayedRun {
    std::vector<glm::vec3> positions;
    std::vector<float> yaws;
};

// Walks and turns with the desktop controls while recording, or replays a file while the same
// controls do something else.
PlayedRun play(Options options, bool live) {
    eb::World world;
    world.screen = {1280, 720};
    registerSceneFiles(world);
    std::string error;
    EXPECT_TRUE(prepareReplay(world, options, error)) << error;
    eb::DesktopControls controls;
    PlayedRun run;
    int frame = 0;
    auto drive = [&] {
        // Forward, then a turn while walking, a tap, then to the left and stop.
        const bool flip = !live;  // during a replay the keys do the opposite, to no effect
        if (frame == 5) controls.keyDown(flip ? eb::KeyAction::MoveBack : eb::KeyAction::MoveForward);
        if (frame == 40) controls.keyDown(flip ? eb::KeyAction::LookLeft : eb::KeyAction::LookRight);
        if (frame == 70) controls.keyUp(flip ? eb::KeyAction::LookLeft : eb::KeyAction::LookRight);
        if (frame == 80) controls.keyDown(eb::KeyAction::Tap);
        if (frame == 90) controls.keyDown(flip ? eb::KeyAction::MoveRight : eb::KeyAction::MoveLeft);
        if (frame == 130) controls = eb::DesktopControls{};
        controls.apply(world);
        ++frame;
    };
    options.headless = true;
    const int frames = options.frames;
    world.time.fixedFrameTime = options.dt;
    world.random.seed(options.seed);
    world.scenes.loadNow(options.scene);
    startRecordingAndReplay(world, options);
    for (int i = 0; i < frames; ++i) {
        drive();
        world.step();
        const eb::SceneObject* player = world.find("Player");
        run.positions.push_back(player->transform.position());
        run.yaws.push_back(player->transform.eulerAngles().y);
    }
    EXPECT_TRUE(finishRecording(world, options));
    return run;
}

TEST(ReplayTest, ARecordedRunReplaysToTheSamePositions) {
    const auto dir = std::filesystem::temp_directory_path() / "eb-replay-test";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "walk.txt").string();

    Options rec;
    rec.scene = "PlayerTest";
    rec.seed = 11;
    rec.dt = 1.0f / 60.0f;
    rec.frames = 150;
    rec.record = file;
    const PlayedRun recorded = play(rec, true);
    ASSERT_GT(glm::distance(recorded.positions.front(), recorded.positions.back()), 1.0f);  // it walked
    ASSERT_NE(recorded.yaws.front(), recorded.yaws.back());                                  // and turned

    Options rep;
    rep.replay = file;
    rep.dt = 0.05f;  // the file's frame times hold, not this
    const PlayedRun replayed = play(rep, false);
    ASSERT_EQ(replayed.positions.size(), recorded.positions.size());
    for (std::size_t i = 0; i < recorded.positions.size(); ++i) {
        ASSERT_EQ(replayed.positions[i], recorded.positions[i]) << "frame " << i;
        ASSERT_EQ(replayed.yaws[i], recorded.yaws[i]) << "frame " << i;
    }
    std::filesystem::remove_all(dir);
}

TEST(ReplayTest, AReplayOfAnUnknownSceneIsRefused) {
    const auto dir = std::filesystem::temp_directory_path() / "eb-replay-test-2";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "elsewhere.txt").string();
    eb::InputRecording r;
    r.scene = "Nowhere";
    std::string error;
    ASSERT_TRUE(r.save(file, error));
    eb::World world;
    Options options;
    options.replay = file;
    EXPECT_FALSE(prepareReplay(world, options, error));
    EXPECT_NE(error.find("'Nowhere'"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
