// A recorded run of the player test level, played back through a session, walks the same path
// exactly.

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "app/DevicesDriver.h"
#include "app/HeadlessPresenter.h"
#include "app/SceneSetup.h"
#include "app/Session.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/platform/DesktopControls.h"

namespace app {
namespace {

// What one run left behind: the positions and yaws share an index, one entry of each per frame, so
// two runs can be compared entry by entry.
struct PlayedRun {
    std::vector<glm::vec3> positions;
    std::vector<float> yaws;
    RunReport report;
};

// Passes the session's calls on to the driver it watches, and notes where the player stands
// after every frame.
class Watched : public InputDriver {
public:
    Watched(std::unique_ptr<InputDriver> inner, PlayedRun& run) : inner_(std::move(inner)), run_(run) {}
    std::string firstScene() const override { return inner_->firstScene(); }
    float frameTime() const override { return inner_->frameTime(); }
    long defaultFrames(bool windowed) const override { return inner_->defaultFrames(windowed); }
    void start(eb::World& world) override { inner_->start(world); }
    void beforeFrame(eb::World& world) override {
        // The place after a frame is noted at the start of the next one. Before the first frame
        // there is nothing to note, and the last frame's place is taken in finish, so a run of 150
        // frames gives 149 entries here and one there.
        if (world.time.frameCount > 0) note(world);
        inner_->beforeFrame(world);
    }
    bool done() const override { return inner_->done(); }
    void finish(eb::World& world, RunReport& report) override {
        // Noted before the inner driver finishes, so that nothing it does to the world can change
        // the last entry.
        note(world);
        inner_->finish(world, report);
    }

private:
    void note(const eb::World& world) {
        // The result is used without a check, so a scene played through this class must hold an
        // active object named "Player".
        const eb::SceneObject* player = world.find("Player");
        run_.positions.push_back(player->transform.position());
        run_.yaws.push_back(player->transform.eulerAngles().y);
    }
    std::unique_ptr<InputDriver> inner_;
    // A reference to the caller's record, which must outlive the driver. In play the record is
    // declared before the session that owns the driver.
    PlayedRun& run_;
};

// A person at the keyboard: the desktop controls, pressed and let go on given frames; during a
// replay the keys do something else, to no effect.
class Keys : public DevicesDriver {
public:
    // Live keys walk the intended path; otherwise the directions are swapped, so input leaking
    // into a replay would pull the player visibly off the recorded path.
    Keys(const Options& options, bool live) : DevicesDriver(options), flip_(!live) {}
    void beforeFrame(eb::World& world) override {
        // Forward, then a turn while walking, a tap, then to the left and stop.
        if (frame_ == 5) controls_.keyDown(flip_ ? eb::KeyAction::MoveBack : eb::KeyAction::MoveForward);
        if (frame_ == 40) controls_.keyDown(flip_ ? eb::KeyAction::LookLeft : eb::KeyAction::LookRight);
        // The choice by flip_ has to match the one at frame 40: letting go of the other key would
        // leave the first one held and the player turning.
        if (frame_ == 70) controls_.keyUp(flip_ ? eb::KeyAction::LookLeft : eb::KeyAction::LookRight);
        if (frame_ == 80) controls_.keyDown(eb::KeyAction::Tap);
        if (frame_ == 90) controls_.keyDown(flip_ ? eb::KeyAction::MoveRight : eb::KeyAction::MoveLeft);
        // Replacing the whole object lets go of everything still held at once: the walking keys
        // and the tap.
        if (frame_ == 130) controls_ = eb::DesktopControls{};
        controls_.apply(world);
        ++frame_;
    }

private:
    eb::DesktopControls controls_;
    bool flip_;
    int frame_ = 0;
};

// Plays the options through a headless session with the keys pressing on.
PlayedRun play(Options options, bool live) {
    eb::World world;
    world.screen = {1280, 720};
    registerSceneFiles(world);
    options.headless = true;
    PlayedRun run;
    std::string error;
    // Only a replay gets its driver from makeDriver; null for a recording run leads to the live
    // keys below.
    std::unique_ptr<InputDriver> driver = options.replay.empty() ? nullptr : makeDriver(world, options, error);
    // An expectation, because the fatal assertions return without a value and this function has
    // one to return.
    EXPECT_TRUE(options.replay.empty() || driver) << error;
    if (!driver) driver = std::make_unique<Keys>(options, live);
    if (!options.replay.empty()) {
        // The keys still press during the replay; the recording's input is what counts.
        struct KeysOverReplay : Keys {
            KeysOverReplay(const Options& o, std::unique_ptr<InputDriver> replay) : Keys(o, false), replay_(std::move(replay)) {}
            std::string firstScene() const override { return replay_->firstScene(); }
            float frameTime() const override { return replay_->frameTime(); }
            long defaultFrames(bool w) const override { return replay_->defaultFrames(w); }
            void start(eb::World& w) override { replay_->start(w); }
            void beforeFrame(eb::World& w) override {
                // The keys go first and the replay second, so the recording has the last word on
                // the frame's input. In the other order the swapped keys would be written over it.
                Keys::beforeFrame(w);
                replay_->beforeFrame(w);
            }
            bool done() const override { return replay_->done(); }
            std::unique_ptr<InputDriver> replay_;
        };
        driver = std::make_unique<KeysOverReplay>(options, std::move(driver));
    }
    // The watcher is the outermost driver, so it sees each call the session makes, whichever
    // driver does the work inside.
    Session session(world, options, std::make_unique<Watched>(std::move(driver), run), std::make_unique<HeadlessPresenter>(options));
    run.report = session.run();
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
    // Long enough to pass the last key change at frame 130 and leave 20 frames in which the player
    // comes to rest.
    rec.frames = 150;
    rec.record = file;
    const PlayedRun recorded = play(rec, true);
    // Without these two checks a player who stood still in both runs would pass the comparison
    // below.
    ASSERT_GT(glm::distance(recorded.positions.front(), recorded.positions.back()), 1.0f);  // it walked
    ASSERT_NE(recorded.yaws.front(), recorded.yaws.back());                                  // and turned

    ASSERT_EQ(recorded.report.status, 0);

    Options rep;
    // Only the file is named. Scene, seed and frame time have to come out of the recording, or the
    // paths would part.
    rep.replay = file;
    const PlayedRun replayed = play(rep, false);
    EXPECT_EQ(replayed.report.status, 0);
    // Equal lengths show that the replay stops after the recorded number of frames, and make the
    // indexing below valid for both lists.
    ASSERT_EQ(replayed.positions.size(), recorded.positions.size());
    for (std::size_t i = 0; i < recorded.positions.size(); ++i) {
        // Compared exactly, with no tolerance: the same input, seed and frame times must lead
        // through the same arithmetic, and a small drift would already mean that something outside
        // the recording has an influence.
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
    // The file itself is well formed and saves without trouble, so the refusal can only come from
    // the scene's name, which the message must quote.
    r.scene = "Nowhere";
    std::string error;
    ASSERT_TRUE(r.save(file, error));
    eb::World world;
    Options options;
    options.replay = file;
    EXPECT_FALSE(makeDriver(world, options, error));
    EXPECT_NE(error.find("'Nowhere'"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
