/*
 * Keeps a mutex-guarded list of value addresses, each paired with the function that restores it,
 * and runs through it on reset.
 */
#include "engine/core/ProcessValues.h"

#include <utility>

namespace eb {

namespace {

struct Kinds {
    std::mutex mutex;  // kinds may first be used from any thread
    std::vector<std::pair<void*, void (*)(void*)>> values;
};

Kinds& kinds() {
    static Kinds k;
    return k;
}

}  // namespace

void ProcessValues::add(void* value, Reset reset) {
    std::lock_guard lock(kinds().mutex);
    kinds().values.emplace_back(value, reset);
}

void ProcessValues::reset() {
    std::vector<std::pair<void*, Reset>> values;
    {
        std::lock_guard lock(kinds().mutex);
        // Copied out, so the lock is free while the resets run.
        values = kinds().values;
    }
    for (const auto& [value, resetOne] : values) resetOne(value);
}

}  // namespace eb
