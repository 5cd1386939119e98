// libFuzzer target: any bytes given to the sound loader as an OGG file, as they are and with
// their pages' checksums mended, keep the loader's rule (fuzz/OggDecodeCheck.h) and never crash it.
//   scripts/fuzz.sh ogg 300

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/OggDecodeCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem = oggcheck::check({data, size});
    if (problem.empty()) problem = oggcheck::check(oggcheck::withMendedChecksums({data, size}));
    if (!problem.empty()) {
        std::fprintf(stderr, "the OGG loader broke its rule: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
