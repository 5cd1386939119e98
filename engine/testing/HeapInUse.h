#pragma once
// Bytes the program holds on the heap now, small blocks and mapped ones alike; under the
// address sanitizer, what its allocator counts. For tests and benchmarks that check memory
// stays flat over many loads.

#include <cstddef>

namespace eb {

std::size_t heapInUse();

}  // namespace eb
