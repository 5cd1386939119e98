#pragma once
// How a made sound is shipped: as Ogg Vorbis, checked by decoding it again. The decoded clip
// must have the made one's length to the frame (loops keep their seam where it was made), and
// where the codec's ripple would push a peak into clipping, the clip is encoded again a
// little quieter.

#include <filesystem>
#include <string>

#include "content/tools/Sounds.h"

namespace tools {

// Vorbis quality: about 80 kbit/s for a mono clip at 44.1 kHz. Measured on the decoded clips,
// the loops still join without a click and no clip loses its top octave.
constexpr float kShippedQuality = 0.3f;
constexpr float kLargestPeak = 0.985f;  // decoded, in -1..1: under the clipping the tests look for

// Writes <folder>/<name>.ogg (and removes a <name>.wav left by older builds); false with the
// reason in problem.
bool writeShippedSound(const std::string& name, const Sound& sound, const std::filesystem::path& folder, std::string& problem);

}  // namespace tools
