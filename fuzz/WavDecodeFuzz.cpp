// libFuzzer target: any bytes given to the sound loader as a WAV file keep its rule (fuzz/MediaChecks.h)
// and never crash it.
//   scripts/fuzz.sh wav 300

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/MediaChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::string problem = mediacheck::wav({data, size}); !problem.empty()) {
        std::fprintf(stderr, "the sound loader as a WAV file broke its rule: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
