/*
 * Encodes a sound, decodes the result and writes it to disk only if the decoded clip passes. A
 * wrong length fails at once, while too high a peak scales the samples down and encodes again.
 * Nothing in the folder is touched until a clip has passed.
 */
#include "content/tools/SoundPacking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "content/tools/OggWriter.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

namespace tools {

bool writeShippedSound(const std::string& name, const Sound& sound, const std::filesystem::path& folder, std::string& problem) {
    // An empty right side means mono. The left side sets the length; a shorter right is filled up
    // with silence.
    const int channels = sound.right.empty() ? 1 : 2;
    std::vector<float> interleaved;
    interleaved.reserve(sound.left.size() * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < sound.left.size(); ++i) {
        interleaved.push_back(sound.left[i]);
        if (channels == 2) interleaved.push_back(i < sound.right.size() ? sound.right[i] : 0.0f);
    }
    std::vector<std::uint8_t> bytes;
    // At most nine encodings, with eight reductions between them.
    for (int attempt = 0;; ++attempt) {
        bytes = encodeOgg(interleaved, channels, sound.rate, kShippedQuality, problem);
        if (bytes.empty()) return false;
        eb::Log log;
        const eb::SoundClipRef clip = eb::SoundClip::decode(name, bytes, log);
        if (clip->frames() != sound.left.size()) {
            problem = "decodes to " + std::to_string(clip->frames()) + " frames, not the " + std::to_string(sound.left.size()) + " made";
            return false;
        }
        int peak = 0;
        for (std::int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        const float decodedPeak = static_cast<float>(peak) / 32767.0f;
        if (decodedPeak <= kLargestPeak) break;
        if (attempt == 8) {
            problem = "its decoded peak stays at " + std::to_string(decodedPeak);
            return false;
        }
        // A clipped peak says only that the ripple went past full scale, not how far.
        const float gain = decodedPeak < 0.9999f ? (kLargestPeak - 0.005f) / decodedPeak : 0.9f;
        // Scales the already reduced samples, so gains multiply over the attempts. A decoded peak
        // of 0.995 gives 0.98 / 0.995, about 0.985.
        for (float& v : interleaved) v *= gain;
    }
    const std::filesystem::path path = folder / (name + ".ogg");
    std::error_code error;
    // The error code is ignored on purpose: usually there is no such file to remove.
    std::filesystem::remove(folder / (name + ".wav"), error);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened is caught here too, as writing to it leaves the stream
    // failed.
    if (!out) {
        problem = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace tools
