// Input recordings: written and read back bit for bit, and damaged files refused with a reason.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputReplay.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// Checks that recorded input survives being written and read, that damaged text is refused with a
// reason, and that replaying and recording agree with what the world's frames read. The format
// tests turn one small recording into text or a file and back, with values chosen to be awkward: a
// seed too large for a signed 32-bit number and fractions with no exact binary form. The replay
// and recorder tests drive a TestWorld step by step, one recorded frame for each step. A replay
// stands in for the live input until its frames run out, and a recorder takes frames only between
// start and stop.
InputRecording sample() {
    InputRecording r;
    r.scene = "PlayerTest";
    r.seed = 4000000000u;
    InputRecording::Frame a;
    a.dt = 1.0f / 60.0f;
    a.input.touches = {{3, {123.456f, 0.1f}, {-1e-7f, 2.5f}, 2, TouchPhase::Moved}, {1000, {0, 1079}, {0, 0}, 1, TouchPhase::Began}};
    a.input.acceleration = {0.3f, -0.7f, -0.6f};
    a.input.lookDeflection = {-1, 0.333333f};
    InputRecording::Frame b;
    b.dt = 0.1f;
    b.input.backKeyDown = true;
    b.input.touches = {{3, {9, 9}, {0, 0}, 2, TouchPhase::Cancelled}};
    r.frames = {a, b};
    return r;
}

// Compares floats with plain equality on purpose, since a rounded value would let a replay drift
// from its recording. The first assertion guards the indexing, but it leaves only this helper and
// not the calling test.
void expectSame(const InputFrame& a, const InputFrame& b) {
    ASSERT_EQ(a.touches.size(), b.touches.size());
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
        EXPECT_EQ(a.touches[i].fingerId, b.touches[i].fingerId);
        EXPECT_EQ(a.touches[i].position, b.touches[i].position);
        EXPECT_EQ(a.touches[i].deltaPosition, b.touches[i].deltaPosition);
        EXPECT_EQ(a.touches[i].tapCount, b.touches[i].tapCount);
        EXPECT_EQ(a.touches[i].phase, b.touches[i].phase);
    }
    EXPECT_EQ(a.backKeyDown, b.backKeyDown);
    EXPECT_EQ(a.acceleration, b.acceleration);
    EXPECT_EQ(a.lookDeflection, b.lookDeflection);
}

TEST(InputRecordingTest, TextComesBackBitForBit) {
    const InputRecording r = sample();
    std::string error;
    const auto back = InputRecording::fromText(r.toText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->scene, r.scene);
    EXPECT_EQ(back->seed, r.seed);
    // Stops the test when the count is wrong, because the loop below reads two frames.
    ASSERT_EQ(back->frames.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back->frames[i].dt, r.frames[i].dt);
        expectSame(back->frames[i].input, r.frames[i].input);
    }
}

TEST(InputRecordingTest, DamagedTextIsRefusedWithTheLine) {
    const std::string good = sample().toText();
    // Changes the first match only. Should the format change and the text no longer be found,
    // replace() throws for the bad position, so a row cannot quietly test undamaged text.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", "line 1: not an input recording"},
        {"other file", "\x89PNG\r\n", "not an input recording"},
        {"cut after the header", good.substr(0, good.find("\nf ") + 1), "ends after 0 of 2 frames"},
        {"cut inside the touches", good.substr(0, good.find("\nt 1000")), "ends inside a frame's touches"},
        {"no end", good.substr(0, good.rfind("end")), "expected 'end'"},
        {"more frames than said", replaced("frames 2", "frames 1"), "expected 'end'"},
        {"fewer frames than said", replaced("frames 2", "frames 3"), "ends after 2 of 3 frames"},
        {"huge frame count", replaced("frames 2", "frames 99999999999"), "expected 'frames N'"},
        {"bad seed", replaced("seed 4000000000", "seed -1"), "line 3: expected 'seed N'"},
        // Written again, a name ending in carriage returns would lose one each time.
        {"control characters in the scene", replaced("scene PlayerTest", std::string("scene \0Scene\r\r", 14)),
         "line 2: the scene's name holds a control character"},
        {"bad phase", replaced(" began", " pressed"), "expected a touch line"},
        {"not a number", replaced("t 3 ", "t x "), "expected a touch line"},
        {"nan tilt", replaced(" 0x1.333334p-2", " nan"), "the tilt"},
        {"zero frame time", replaced("f 0x1.99999ap-4", "f 0x0p+0"), "frame time"},
        // Frames too short to fill a physics step would never end the replay.
        {"denormal frame time", replaced("f 0x1.99999ap-4", "f 0x1p-140"), "line 8: the frame time must be from 0.0001 to 0.25"},
        {"tiny frame time", replaced("f 0x1.99999ap-4", "f 1e-7"), "line 8: the frame time"},
        {"long frame time", replaced("f 0x1.99999ap-4", "f 0x1p-1"), "line 8: the frame time"},
        {"look out of range", replaced("-0x1p+0", "-0x1p+3"), "look deflection"},
        {"too many touches", replaced(" 2\nt 3", " 65\nt 3"), "touch count"},
        {"trailing lines", good + "f 0x1p-6 0 0 0 0 0 0 0\n", "nothing may follow 'end'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputRecording::fromText(c.text, error)) << c.name;
        // Looks for a part of the message, so a row may name the line number or leave it out.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST(InputRecordingTest, FilesNameThemselvesInErrors) {
    const auto dir = std::filesystem::temp_directory_path() / "eb-input-recording-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "run.txt").string();
    std::string error;
    ASSERT_TRUE(sample().save(path, error)) << error;
    EXPECT_TRUE(InputRecording::load(path, error)) << error;

    // Six bytes reach past the closing "end" line, so the file stops inside its last touch.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 6);  // cut short
    EXPECT_FALSE(InputRecording::load(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // The path must be in the message for a missing file too, not just for one that was read and
    // found damaged.
    EXPECT_FALSE(InputRecording::load((dir / "missing.txt").string(), error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
    EXPECT_FALSE(InputRecording::load(dir.string(), error));  // a folder
    std::filesystem::remove_all(dir);
}

TEST(InputReplayTest, FramesReadAndLastAsRecordedThenTheLiveInputReturns) {
    TestWorld t;
    InputRecording r = sample();
    t.world.system<InputReplay>().start(r);
    // The finger stays down for the whole test, so the live input has something to show once the
    // replay is over.
    t.press(7, {50, 50});  // live input, ignored while the replay plays
    t.step();
    expectSame(t.world.input.frame(), r.frames[0].input);
    EXPECT_FLOAT_EQ(t.world.time.unscaledDeltaTime, r.frames[0].dt);
    t.step();
    expectSame(t.world.input.frame(), r.frames[1].input);
    EXPECT_FLOAT_EQ(t.world.time.unscaledDeltaTime, r.frames[1].dt);
    // True right after the last recorded frame, without a further step.
    EXPECT_TRUE(t.world.system<InputReplay>().finished());
    t.step();
    // The usual step of 1/60 s is back, not the 0.1 s of the last recorded frame, and the finger
    // held since the start is visible again.
    EXPECT_FLOAT_EQ(t.world.time.unscaledDeltaTime, 1.0f / 60.0f);
    ASSERT_EQ(t.world.input.touchCount(), 1);
    EXPECT_EQ(t.world.input.touches()[0].fingerId, 7);
}

TEST(InputReplayTest, RecorderTakesWhatTheFrameRead) {
    TestWorld t;
    auto& recorder = t.world.system<InputRecorder>();
    recorder.start("Here", 3);
    t.press(2, {10, 20});
    // A key press counts for one frame only: the first recorded frame has it and the second does
    // not.
    t.world.input.pressBackKey();
    t.world.input.setLookDeflection({0.5f, -0.25f});
    t.step();
    t.release(2);
    t.step();
    recorder.stop();
    // Runs after stop(), so it must not be recorded; the count below stays at 2.
    t.step();
    const InputRecording& r = recorder.taken();
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.scene, "Here");
    EXPECT_EQ(r.frames[0].input.touches.at(0).phase, TouchPhase::Began);
    EXPECT_TRUE(r.frames[0].input.backKeyDown);
    EXPECT_EQ(r.frames[0].input.lookDeflection, glm::vec2(0.5f, -0.25f));
    EXPECT_EQ(r.frames[1].input.touches.at(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(r.frames[1].input.backKeyDown);
}

// A long session's recording is on disk as it goes: after each second's write the file beside
// the target is a whole recording of every frame so far, so a crash loses at most a second.
TEST(InputReplayTest, TheRecorderWritesAsTheRunGoesAndMovesTheFileIntoPlaceAtTheEnd) {
    const auto dir = std::filesystem::temp_directory_path() / "eb-recorder-test";
    // Clears what a broken-off run may have left, since the test checks that certain files do not
    // exist.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "run.txt").string();
    TestWorld t;
    auto& recorder = t.world.system<InputRecorder>();
    std::string error;
    ASSERT_TRUE(recorder.start("Here", 3, path, error)) << error;
    // One flush interval at 60 frames a second and five frames more, so that a write has happened
    // and a few later frames are still waiting.
    const int frames = static_cast<int>(InputRecorder::kFlushSeconds * 60) + 5;
    for (int i = 0; i < frames; ++i) {
        if (i == 2) t.press(2, {10, 20});
        t.step();
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "in place only once whole";
    // Loading succeeds only for a complete recording, so this shows that the partial file is
    // closed properly after a flush.
    const auto partial = InputRecording::load(path + ".part", error);
    ASSERT_TRUE(partial) << error;
    // One frame of slack, because summing 1/60 s as a float may reach the interval a frame early.
    // The upper bound below shows that the latest frames are not written yet.
    EXPECT_GE(partial->frames.size(), static_cast<std::size_t>(InputRecorder::kFlushSeconds * 60) - 1);
    EXPECT_LT(partial->frames.size(), static_cast<std::size_t>(frames));
    EXPECT_EQ(partial->scene, "Here");

    // Writes the remaining frames and gives the file its final name, so the partial one is gone
    // afterwards.
    ASSERT_TRUE(recorder.stop(error)) << error;
    const auto whole = InputRecording::load(path, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(whole->frames.size(), static_cast<std::size_t>(frames));
    // The press came before the third step, so it is in the frame with index 2.
    EXPECT_EQ(whole->frames[2].input.touches.at(0).phase, TouchPhase::Began);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    std::filesystem::remove_all(dir);
}

// On a full disk the recording fails with the reason before the run begins.
TEST(InputReplayTest, AFullDiskFailsTheRecording) {
    TestWorld t;
    auto& recorder = t.world.system<InputRecorder>();
    std::string error;
    // /dev/full is a Linux device on which every write fails as on a full disk. The failure has to
    // come from start() itself, before any frame is played.
    EXPECT_FALSE(recorder.start("Here", 3, "/dev/full", error));
    EXPECT_NE(error.find("cannot write /dev/full"), std::string::npos) << error;
    // A failed start leaves the recorder idle, not half started.
    EXPECT_FALSE(recorder.recording());
}

}  // namespace
}  // namespace eb
