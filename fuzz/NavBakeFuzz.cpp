// libFuzzer target: any bytes as a baked navigation mesh keep the bake's rule
// (fuzz/NavBakeCheck.h) and never crash Detour.
//   scripts/fuzz.sh navbake 300

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/NavBakeCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = navbakecheck::check({data, size});
    if (!problem.empty()) {
        std::fprintf(stderr, "the navigation bake broke its rule: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
