#pragma once
// Private to engine/navigation: the baked file's frame around the mesh's bytes.
//
//   "EBNV"  u32 format  u64 hash of the geometry and settings  u64 checksum  mesh bytes...
//
// The checksum covers every byte but its own, so damage anywhere is found before Detour reads
// a tile; the hash tells a bake of another scene (or of this one before an edit) apart.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eb::navbake {

// FNV-1a: the same bytes give the same number on every run and machine of one byte order.
struct Fnv {
    std::uint64_t value = 1469598103934665603ull;
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        add(&v, sizeof v);
    }
};

constexpr std::size_t kHeaderSize = 24;

// The file of a mesh built from what sourceHash was taken of.
std::vector<std::uint8_t> seal(std::uint64_t sourceHash, std::span<const std::uint8_t> mesh);

struct Opened {
    bool ok = false;
    bool otherFormat = false;   // a bake of another version of the game: stale, not damaged
    std::string why;            // when not ok
    std::uint64_t sourceHash = 0;
    std::span<const std::uint8_t> mesh;
};
Opened open(std::span<const std::uint8_t> file);

}  // namespace eb::navbake
