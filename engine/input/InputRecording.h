#pragma once
// A run's input frame by frame, with the frame times, the scene it began in and the seed: what
// --record writes and --replay plays back. Stored as text, floats in hexadecimal so they come
// back bit for bit:
//
//   eightbooks input 1
//   scene PlayerTest
//   seed 7
//   frames 2
//   f <dt> <back key 0|1> <tilt x y z> <look x y> <touch count>
//   t <finger> <x y> <dx dy> <taps> <phase>        (one line per touch of the frame)
//   ...
//   end
//
// A file that is malformed, truncated or out of range is refused whole, with the line and why.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WholeFile.h"
#include "engine/input/Input.h"

namespace eb {

struct InputRecording {
    static constexpr std::size_t kMaxFrames = 10'000'000;
    static constexpr std::size_t kMaxTouches = 64;           // per frame
    static constexpr std::uintmax_t kMaxFileBytes = FileCaps::kRecording;  // larger is refused unread

    struct Frame {
        float dt = 0;  // unscaled seconds
        InputFrame input;
    };
    std::string scene;
    std::uint32_t seed = 0;
    std::vector<Frame> frames;

    std::string toText() const;
    static std::optional<InputRecording> fromText(std::string_view text, std::string& error);

    // Files; false or nothing with the reason (naming the file) in error.
    bool save(const std::string& path, std::string& error) const;
    static std::optional<InputRecording> load(const std::string& path, std::string& error);
};

}  // namespace eb
