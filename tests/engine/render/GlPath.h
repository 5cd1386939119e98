#pragma once
// Which GL the screenshot tests draw through: desktop GL 3.3, or GLES 3.0 (the phones' path)
// when EIGHTBOOKS_TEST_GLES=1. CTest runs them both ways.

#include <cstdlib>
#include <cstring>

inline bool testGles() {
    const char* v = std::getenv("EIGHTBOOKS_TEST_GLES");
    return v && std::strcmp(v, "1") == 0;
}
