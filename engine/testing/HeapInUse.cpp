#include "engine/testing/HeapInUse.h"

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EIGHTBOOKS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define EIGHTBOOKS_ASAN 1
#endif
#ifdef EIGHTBOOKS_ASAN
// The sanitizer's runtime counts what it allocated (GCC ships no header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace eb {

std::size_t heapInUse() {
#ifdef EIGHTBOOKS_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

}  // namespace eb
