/*
 * Gathers the frame time and input at each afterInput while recording, in memory or, given a path,
 * as text in file_. With a file, frames collect in pending_ and writePending puts them out about
 * once a second of unscaled time, refreshing the closing line and the count in the header.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/World.h"

namespace eb {

void InputRecorder::start(std::string scene, std::uint32_t seed) {
    file_.discard();
    failure_.reset();
    pending_.clear();
    taken_ = {};
    taken_.scene = std::move(scene);
    taken_.seed = seed;
    count_ = 0;
    recording_ = true;
}

bool InputRecorder::start(std::string scene, std::uint32_t seed, const std::string& path, std::string& error) {
    start(std::move(scene), seed);
    const std::string header = InputRecording::headerText(taken_.scene, taken_.seed, 0, true);
    // The header ends in ten digits and a newline, so the count starts 11 bytes before its end:
    // for scene A and seed 7 the header is 52 bytes long and the count is at 41.
    countAt_ = static_cast<long>(header.size()) - InputRecording::kCountWidth - 1;
    lastFlush_ = world_.time.unscaledTime;
    if (!file_.open(path, error) || !file_.write(header, error) || !file_.writeAt(file_.size(), InputRecording::kEndLine, error) ||
        !file_.flush(error)) {
        // The start called above already set this, so a failed open has to take it back.
        recording_ = false;
        return false;
    }
    return true;
}

void InputRecorder::afterInput() {
    if (!recording_) return;
    InputRecording::Frame frame{world_.time.unscaledDeltaTime, world_.input.frame()};
    ++count_;
    if (!file_.isOpen() && !failure_) {
        taken_.frames.push_back(std::move(frame));
        return;
    }
    pending_ += InputRecording::frameText(frame);
    if (world_.time.unscaledTime - lastFlush_ < kFlushSeconds) return;
    lastFlush_ = world_.time.unscaledTime;
    std::string error;
    if (!writePending(error)) {
        world_.log.error(error + "; the recording stopped");
        failure_ = error;
        recording_ = false;
    }
}

// The new frames, then the closing line and the count over what stood there: the file is a
// whole recording after every write.
bool InputRecorder::writePending(std::string& error) {
    const bool ok = file_.write(pending_, error) && file_.writeAt(file_.size(), InputRecording::kEndLine, error) &&
                    file_.writeAt(countAt_, InputRecording::countText(count_), error) && file_.flush(error);
    pending_.clear();
    return ok;
}

bool InputRecorder::stop(std::string& error) {
    const bool hadFile = file_.isOpen() || failure_;
    recording_ = false;
    if (failure_) {
        error = *failure_;
        failure_.reset();
        return false;
    }
    if (!hadFile) return true;
    // The order matters: commit runs only after the last frames and the closing line were written,
    // so a failed write does not reach it.
    return writePending(error) && file_.write(InputRecording::kEndLine, error) && file_.commit(error);
}

void InputRecorder::stop() {
    std::string ignored;
    stop(ignored);
}

}  // namespace eb
