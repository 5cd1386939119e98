/*
 * Wraps mesh bytes in a 24-byte header and checks that header when the bytes come back. seal
 * computes the checksum last, once the other fields and the mesh are in place; open hands out the
 * source hash and mesh only after the magic, format and checksum have passed.
 */
#include "engine/navigation/NavBakeFile.h"

#include <cstring>

namespace eb::navbake {

namespace {

constexpr char kMagic[4] = {'E', 'B', 'N', 'V'};
constexpr std::uint32_t kFormat = 2;  // raise when the bytes after the header change their meaning
constexpr std::size_t kChecksumAt = 16;

std::uint64_t checksumOf(std::span<const std::uint8_t> file) {
    Fnv h;
    // Skips bytes 16 to 23, the checksum itself. The file must hold a full header, or the size
    // subtraction below wraps.
    h.add(file.data(), kChecksumAt);
    h.add(file.data() + kHeaderSize, file.size() - kHeaderSize);
    return h.value;
}

}  // namespace

std::vector<std::uint8_t> seal(std::uint64_t sourceHash, std::span<const std::uint8_t> mesh) {
    std::vector<std::uint8_t> out(kHeaderSize + mesh.size());
    std::memcpy(out.data(), kMagic, 4);
    std::memcpy(out.data() + 4, &kFormat, 4);
    std::memcpy(out.data() + 8, &sourceHash, 8);
    if (!mesh.empty()) std::memcpy(out.data() + kHeaderSize, mesh.data(), mesh.size());
    const std::uint64_t sum = checksumOf(out);
    std::memcpy(out.data() + kChecksumAt, &sum, 8);
    return out;
}

Opened open(std::span<const std::uint8_t> file) {
    Opened o;
    if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic, 4) != 0) {
        o.why = "it is not a baked navigation mesh";
        return o;
    }
    std::uint32_t format = 0;
    std::memcpy(&format, file.data() + 4, 4);
    // Tested before the checksum, so a bake in another format is reported as stale rather than
    // damaged.
    if (format != kFormat) {
        o.otherFormat = true;
        o.why = "it was baked in format " + std::to_string(format) + ", not " + std::to_string(kFormat);
        return o;
    }
    std::uint64_t sum = 0;
    std::memcpy(&sum, file.data() + kChecksumAt, 8);
    if (sum != checksumOf(file)) {
        o.why = "its checksum does not match its bytes";
        return o;
    }
    std::memcpy(&o.sourceHash, file.data() + 8, 8);
    // A view into the caller's bytes, which must outlive it.
    o.mesh = file.subspan(kHeaderSize);
    o.ok = true;
    return o;
}

}  // namespace eb::navbake
