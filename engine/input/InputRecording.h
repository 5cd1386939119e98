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
    // Frame times a run may have: a frame far shorter would stall the physics' accumulator
    // (and a denormal one never fills it), a longer one skips what the game must see.
    static constexpr float kMinFrameTime = 1e-4f, kMaxFrameTime = 0.25f;

    struct Frame {
        float dt = 0;  // unscaled seconds
        InputFrame input;
    };
    std::string scene;
    std::uint32_t seed = 0;
    std::vector<Frame> frames;

    std::string toText() const;
    // The text in pieces, as a recorder writes it while the run goes on: the header (its frame
    // count written as kCountWidth digits, so it can be written over in place), each frame, and
    // the closing line.
    static constexpr int kCountWidth = 10;
    static std::string headerText(const std::string& scene, std::uint32_t seed, std::size_t frames, bool padded);
    static std::string frameText(const Frame& frame);
    static std::string countText(std::size_t frames);  // padded
    static constexpr std::string_view kEndLine = "end\n";
    static std::optional<InputRecording> fromText(std::string_view text, std::string& error);

    // Files; false or nothing with the reason (naming the file) in error.
    bool save(const std::string& path, std::string& error) const;
    static std::optional<InputRecording> load(const std::string& path, std::string& error);
};

}  // namespace eb
