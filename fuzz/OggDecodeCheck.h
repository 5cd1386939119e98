#pragma once
// The OGG loader's rule, checked by the fuzzer and by the saved corpus's test: any bytes read
// as an OGG file give a clip of whole mono or stereo frames and no error, or an empty clip and
// exactly one error.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <ogg/ogg.h>

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

namespace oggcheck {

// The bytes with every whole page's checksum made right again. Mutated pages almost always fail
// their checksum and are dropped before the decoder sees them; with the checksums mended, the
// damage reaches the Vorbis packets themselves.
inline std::vector<std::uint8_t> withMendedChecksums(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> b(data.begin(), data.end());
    std::size_t i = 0;
    while (i + 27 <= b.size()) {
        if (std::memcmp(&b[i], "OggS", 4) != 0) {
            ++i;
            continue;
        }
        const std::size_t segments = b[i + 26];
        if (i + 27 + segments > b.size()) break;
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s) body += b[i + 27 + s];
        const std::size_t header = 27 + segments;
        if (i + header + body > b.size()) break;
        ogg_page page{&b[i], static_cast<long>(header), &b[i + header], static_cast<long>(body)};
        ogg_page_checksum_set(&page);
        i += header + body;
    }
    return b;
}

// Empty when the rule held; otherwise what broke it.
inline std::string check(std::span<const std::uint8_t> data) {
    eb::Log log;
    // The loader picks the decoder by the first bytes: every input goes to the OGG reader.
    std::vector<std::uint8_t> bytes{'O', 'g', 'g', 'S'};
    if (data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0) bytes.clear();
    bytes.insert(bytes.end(), data.begin(), data.end());
    const eb::SoundClipRef clip = eb::SoundClip::decode("fuzz.ogg", bytes, log);
    const int errors = log.count(eb::LogLevel::Error);
    if (!clip) return "no clip";
    if (clip->empty()) return errors == 1 ? std::string() : "an empty clip with " + std::to_string(errors) + " errors";
    if (errors != 0) return "a clip with " + std::to_string(errors) + " errors";
    if (clip->channels() != 1 && clip->channels() != 2) return std::to_string(clip->channels()) + " channels";
    if (clip->samples().size() % static_cast<std::size_t>(clip->channels()) != 0) return "a part frame";
    return {};
}

}  // namespace oggcheck
