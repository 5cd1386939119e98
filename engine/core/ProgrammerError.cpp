/*
 * Prints the reason to stderr, flushes it and aborts, so no destructors run.
 */
#include "engine/core/ProgrammerError.h"

#include <cstdio>
#include <cstdlib>

namespace eb {

void programmerError(const std::string& what) {
    std::fprintf(stderr, "eightbooks: programmer error: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace eb
