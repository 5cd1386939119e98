#pragma once
// A sound: 16-bit samples, mono or stereo, at some rate. Loaded from a WAV or OGG file, or made
// from samples in memory (tests, content tools). A file that is missing or cannot be read gives
// an empty clip, which plays as silence, and one error on the log naming the file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

class Log;
class SoundClip;

using SoundClipRef = std::shared_ptr<const SoundClip>;

class SoundClip {
public:
    // Making clips. Never null.
    static SoundClipRef load(const std::string& path, Log& log);                  // .wav or .ogg, by content
    static SoundClipRef decode(std::string name, std::span<const std::uint8_t> bytes, Log& log);
    static SoundClipRef fromSamples(std::string name, std::span<const float> interleaved, int channels,
                                    int sampleRate);  // samples in -1..1 (clamped)
    static SoundClipRef fromSamples16(std::string name, std::vector<std::int16_t> interleaved, int channels,
                                      int sampleRate);

    // Reading
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
    float length() const;                        // seconds
    bool empty() const { return samples_.empty(); }
    const std::vector<std::int16_t>& samples() const { return samples_; }  // interleaved
    std::uint64_t id() const { return id_; }    // unique for the process; keys device buffers

    // Engine use; clips are made by the functions above.
    struct Private;
    SoundClip(const Private&, std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int channels_ = 1;
    int sampleRate_ = 44100;
    std::uint64_t id_ = 0;
};

// Writing a 16-bit PCM WAV file in memory (content tools, tests).
std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> interleaved, int channels, int sampleRate);

}  // namespace eb
