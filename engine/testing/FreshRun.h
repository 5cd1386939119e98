#pragma once
// A fresh run of the app for one test: every process-wide value (engine/core/ProcessValues.h)
// is reset when it is made and again when it ends, so no test sees what another left. Declare
// it before the test's worlds: it is then made before them and ends after them.

#include "engine/core/ProcessValues.h"

namespace eb {

class FreshRun {
public:
    FreshRun() { ProcessValues::reset(); }
    ~FreshRun() { ProcessValues::reset(); }
    FreshRun(const FreshRun&) = delete;
    FreshRun& operator=(const FreshRun&) = delete;
};

}  // namespace eb
