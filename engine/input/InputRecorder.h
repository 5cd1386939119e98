#pragma once
// Keeps every frame's input and frame time from start() on, for --record. Given a file, it
// writes as the run goes: each second the new frames go to the file beside the target and the
// file is left a whole recording (count and closing line), so a crash loses at most a second;
// stop() moves it into place. Without a file it keeps the frames in memory (tests).

#include <optional>
#include <string>

#include "engine/core/SafeFile.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/InputRecording.h"

namespace eb {

class InputRecorder : public WorldSystem {
public:
    using WorldSystem::WorldSystem;
    SystemPhase phase() const override { return SystemPhase::Input; }

    static constexpr double kFlushSeconds = 1;  // of unscaled time between writes to the file

    // Before the first frame of the run.
    void start(std::string scene, std::uint32_t seed);
    bool start(std::string scene, std::uint32_t seed, const std::string& path, std::string& error);
    // Ends the recording; with a file, writes the rest and moves it into place. False with the
    // reason when a write failed, now or during the run (the recording stopped then).
    bool stop(std::string& error);
    void stop();
    bool recording() const { return recording_; }
    std::size_t frames() const { return count_; }
    const InputRecording& taken() const { return taken_; }  // without a file

    void afterInput() override;

private:
    bool writePending(std::string& error);

    InputRecording taken_;
    bool recording_ = false;
    std::size_t count_ = 0;
    SafeFile file_;
    long countAt_ = 0;         // where the header's count is
    std::string pending_;      // frames not written yet
    double lastFlush_ = 0;
    std::optional<std::string> failure_;  // a write failed during the run
};

}  // namespace eb
