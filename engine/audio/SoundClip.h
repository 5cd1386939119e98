#pragma once
// A sound: 16-bit samples, mono or stereo, at some rate. Loaded from a WAV or OGG file, or made
// from samples in memory (tests, content tools). A file that is missing or cannot be read gives
// an empty clip, which plays as silence, and one error on the log naming the file and why; a
// WAV file cut short plays what it holds, with one warning.
// A clip may also be read in two parts (loadLater): the WAV header or the OGG stream's first
// and last pages at once, which give its layout and length, the samples when something first
// asks for them. A run with no sound
// device never does, and keeps only the lengths. Clips are read on the main thread only.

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
    static SoundClipRef load(std::string name, const std::string& path, Log& log);  // named otherwise
    static SoundClipRef decode(std::string name, std::span<const std::uint8_t> bytes, Log& log);
    // The same, with the file the bytes came from named in the error line.
    static SoundClipRef decode(std::string name, const std::string& path, std::span<const std::uint8_t> bytes, Log& log);
    static SoundClipRef fromSamples(std::string name, std::span<const float> interleaved, int channels,
                                    int sampleRate);  // samples in -1..1 (clamped)
    static SoundClipRef fromSamples16(std::string name, std::vector<std::int16_t> interleaved, int channels,
                                      int sampleRate);
    // The whole file, or null with the reason in problem (nothing logged): for files that have
    // something to fall back on, as an override has the made sound.
    static SoundClipRef read(std::string name, const std::string& path, std::string& problem);
    // The layout and length now, the samples on first use; a header fault is logged now, as
    // load() would. Files other than WAV and OGG are read whole at once.
    static SoundClipRef loadLater(std::string name, const std::string& path, Log& log);

    // Reading
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return frames_; }
    float length() const;                        // seconds
    bool empty() const { return frames_ == 0; }
    const std::vector<std::int16_t>& samples() const;  // interleaved; read now if still in the file
    bool samplesRead() const { return later_.empty(); }
    // Reads the samples of a clip made by loadLater, if not yet read. A file that has gone or
    // changed since its header was read gives silence of the clip's length, and one error.
    void readSamples(Log& log) const;
    std::uint64_t id() const { return id_; }    // unique for the process; keys device buffers

    // Engine use; clips are made by the functions above.
    struct Private;
    SoundClip(const Private&, std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);
    SoundClip(const Private&, std::string name, std::string path, std::size_t frames, int channels, int sampleRate);

private:
    void readLater(Log* log) const;
    static SoundClipRef unreadable(std::string name, const std::string& path, const std::string& problem, Log& log);
    static void cutShortWarning(const SoundClip& clip, const std::string& path, Log& log);

    std::string name_;
    mutable std::vector<std::int16_t> samples_;
    mutable std::string later_;  // the file the samples are still in; empty once read
    std::size_t frames_ = 0;
    int channels_ = 1;
    int sampleRate_ = 44100;
    std::uint64_t id_ = 0;
};

// Writing a 16-bit PCM WAV file in memory (content tools, tests).
std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> interleaved, int channels, int sampleRate);

}  // namespace eb
