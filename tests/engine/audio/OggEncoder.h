#pragma once
// Ogg Vorbis files made in code (tests and the OGG fuzzer's seeds): a mono clip of the given
// samples at the given rate, through the writer the build ships its sounds with.

#include <cstdint>
#include <string>
#include <vector>

#include "content/tools/OggWriter.h"

namespace oggtest {

inline std::vector<std::uint8_t> encodeOgg(const std::vector<float>& mono, int rate) {
    std::string problem;
    return tools::encodeOgg(mono, 1, rate, 0.4f, problem);
}

}  // namespace oggtest
