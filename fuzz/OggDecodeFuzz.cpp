// libFuzzer target: any bytes given to the sound loader as an OGG file give either a clip of
// mono or stereo samples and no error, or an empty clip and exactly one error; never a crash.
//   scripts/fuzz.sh ogg 300

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eb::Log log;
    // The loader picks the decoder by the first bytes: every input goes to the OGG reader.
    std::vector<std::uint8_t> bytes{'O', 'g', 'g', 'S'};
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) bytes.clear();
    bytes.insert(bytes.end(), data, data + size);
    const eb::SoundClipRef clip = eb::SoundClip::decode("fuzz.ogg", bytes, log);
    const int errors = log.count(eb::LogLevel::Error);
    const bool good = clip && (clip->empty() ? errors == 1 : errors == 0 && (clip->channels() == 1 || clip->channels() == 2) &&
                                                                 clip->samples().size() % static_cast<std::size_t>(clip->channels()) == 0);
    if (!good) {
        std::fprintf(stderr, "the OGG loader broke its rule: %d errors for a clip of %zu samples\n", errors,
                     clip ? clip->samples().size() : 0);
        std::abort();
    }
    return 0;
}
