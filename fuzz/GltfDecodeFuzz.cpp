// libFuzzer target: any bytes given to the glTF model loader keep its rule (fuzz/MediaChecks.h)
// and never crash it.
//   scripts/fuzz.sh gltf 300

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/MediaChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::string problem = mediacheck::gltf({data, size}); !problem.empty()) {
        std::fprintf(stderr, "the glTF model loader broke its rule: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
