// libFuzzer target: any bytes given to the font loader keep the loader's rule
// (fuzz/FontLoadCheck.h) and never crash it.
//   scripts/fuzz.sh font 300

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/FontLoadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = fontcheck::check({data, size});
    if (!problem.empty()) {
        std::fprintf(stderr, "the font loader broke its rule: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
