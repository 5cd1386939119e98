#pragma once
// Writing Ogg Vorbis in memory with libvorbisenc: the sounds the build ships, and the clips the
// tests and the fuzzer's seeds make. Quality is Vorbis's own scale (-0.1 .. 1; 0.4 is about
// 128 kbit/s for stereo at 44.1 kHz). The stream ends on the clip's last frame exactly, so
// a decoded clip has the length it was given.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tools {

// Interleaved samples in -1..1, mono or stereo. Empty, with the reason in problem, when the
// encoder refuses the layout or the quality.
std::vector<std::uint8_t> encodeOgg(std::span<const float> interleaved, int channels, int rate, float quality,
                                    std::string& problem);

}  // namespace tools
