/*
 * Turns WAV and Ogg Vorbis bytes into clips of interleaved 16-bit samples, and writes such samples
 * back out as WAV. The readers return an empty string on success and otherwise a phrase that ends
 * up in a log line. Loading then gives a silent clip in place of an error, except for read(),
 * which returns null and the reason. loadLater() takes just the layout from the file and leaves
 * the path in later_; the first samples() or readSamples() call reads the rest through
 * readLater(). Lengths and frame counts are therefore known before a sample is decoded, and
 * readLater() keeps them true.
 */
#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#define OV_EXCLUDE_STATIC_CALLBACKS  // the stdio ones go unused
#include <vorbis/vorbisfile.h>

#include "engine/core/WholeFile.h"
#include "engine/core/Log.h"

namespace eb {

// An empty key for the constructors. std::make_shared needs constructors it can reach, but as this
// type is defined only here, code elsewhere cannot create the argument they ask for.
struct SoundClip::Private {};

namespace {

// Atomic, so clips made on different threads still get different ids. The OpenAL buffer cache
// relies on an id never coming back.
std::atomic<std::uint64_t> nextClipId{1};

// Puts the bytes together low first, whatever the host's byte order or the pointer's alignment: 44
// AC 00 00 in hex reads as 44100.
std::uint32_t read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

SoundClipRef make(std::string name, std::vector<std::int16_t> samples, int channels, int rate) {
    return std::make_shared<const SoundClip>(SoundClip::Private{}, std::move(name), std::move(samples), channels, rate);
}

// A clip without frames, so its length() is 0; the channel count and rate are merely valid values.
SoundClipRef silence(std::string name) { return make(std::move(name), {}, 1, 44100); }

// Where a WAV file's samples lie and how they are stored.
struct WavLayout {
    // format ends up as 1 for PCM or 3 for float, also for extensible files. blockAlign is the
    // size of one frame in bytes, such as 4 for 16-bit stereo.
    int format = 0, bits = 0, blockAlign = 0;
    int channels = 0, rate = 0;
    std::size_t dataAt = 0;    // the first sample byte
    std::size_t dataSize = 0;  // whole frames only
    bool cutShort = false;     // the data chunk claims more than the file holds (not streamed)
};

// A RIFF/WAVE reader for what our tools and common editors write: PCM of 8, 16, 24 or 32 bits
// and 32-bit float, mono or stereo, plain or "extensible". `head` is the file's start, `total`
// its whole size: the layout needs only the chunks up to the data's start, and `cut` says when
// the head ended before it. Returns an empty string on success.
std::string readWavLayout(std::span<const std::uint8_t> head, std::size_t total, WavLayout& out, bool& cut) {
    cut = false;
    if (head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "WAVE", 4) != 0)
        return "not a RIFF/WAVE file";
    std::size_t at = 12;
    bool haveFormat = false;
    int& channels = out.channels;
    int& rate = out.rate;
    int& format = out.format;
    int& bits = out.bits;
    int& blockAlign = out.blockAlign;
    // Walks the chunks, each an 8-byte header (four-letter tag and size) and a body, until the
    // samples are found or no further header fits in the file.
    while (at + 8 <= total) {
        if (at + 8 > head.size()) {
            // The empty string returned here does not mean that the layout is filled in, so a
            // caller that passes only a file's start must look at cut first. When head is the
            // whole file this cannot happen.
            cut = true;
            return {};
        }
        const std::uint8_t* chunk = head.data() + at;
        const std::size_t size = read32(chunk + 4);
        const std::size_t bodyAt = at + 8;
        // Cannot wrap below zero, since the loop condition keeps bodyAt within total.
        const std::size_t available = total - bodyAt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) return "format chunk is cut short";
            // Nothing past the chunk's first 40 bytes is read, so a longer chunk need not lie
            // wholly in head.
            if (bodyAt + std::min<std::size_t>(size, 40) > head.size()) {
                cut = true;
                return {};
            }
            const std::uint8_t* f = chunk + 8;
            format = read16(f);
            channels = read16(f + 2);
            rate = static_cast<int>(read32(f + 4));
            blockAlign = read16(f + 12);
            bits = read16(f + 14);
            if (format == 0xFFFE) {  // extensible: the real format is the sub-format's first two bytes
                if (size < 40) return "extensible format chunk is cut short";
                format = read16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The checks that follow and the frame size need the format, so the format chunk must
            // come first.
            if (!haveFormat) return "data comes before the format chunk";
            if (format != 1 && format != 3) return "sample format " + std::to_string(format) + " is not PCM or float";
            if (format == 3 && bits != 32) return "float samples of " + std::to_string(bits) + " bits";
            if (format == 1 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
                return std::to_string(bits) + "-bit samples";
            if (channels < 1 || channels > 2) return std::to_string(channels) + " channels (mono or stereo only)";
            if (rate < 1000 || rate > 384000) return "sample rate " + std::to_string(rate);
            const int width = bits / 8;
            // This also proves blockAlign is not zero before it divides below and in loadLater(),
            // and that samples lie back to back, as readWav() steps through them.
            if (blockAlign != width * channels) return "block size does not match the sample size";
            // Streamed files leave the size open; a cut file keeps what it has.
            out.dataAt = bodyAt;
            // Rounds down to whole frames: with 1003 bytes left and 4-byte frames, 1000 are kept.
            // An open size of 0xFFFFFFFF is cut to what the file has.
            out.dataSize = std::min(size, available) / static_cast<std::size_t>(blockAlign) *
                           static_cast<std::size_t>(blockAlign);
            out.cutShort = size > available && size != 0xFFFFFFFFu && size != 0;
            return {};
        }
        // Chunk bodies are padded to an even length that their size leaves out, so a 7-byte body
        // takes up 8.
        const std::size_t padded = size + (size & 1);
        // A chunk that runs past the file's end stops the walk, which keeps the next position
        // inside the file.
        if (padded > available) break;
        at = bodyAt + padded;
    }
    return haveFormat ? "no data chunk" : "no format chunk";
}

// The samples of a whole WAV file, as 16-bit.
std::string readWav(std::span<const std::uint8_t> bytes, std::vector<std::int16_t>& out, int& channels, int& rate,
                    bool* cutShort = nullptr) {
    WavLayout layout;
    bool cut = false;
    std::string problem = readWavLayout(bytes, bytes.size(), layout, cut);
    // Set even when there is a problem; they then hold whatever was read up to that point.
    channels = layout.channels;
    rate = layout.rate;
    if (cutShort) *cutShort = layout.cutShort;
    if (!problem.empty()) return problem;
    const int width = layout.bits / 8;
    // Counts single samples, not frames, so a stereo file has two for each frame.
    const std::size_t count = layout.dataSize / static_cast<std::size_t>(width);
    out.resize(count);
    const std::uint8_t* s = bytes.data() + layout.dataAt;
    for (std::size_t i = 0; i < count; ++i, s += width) {
        float v = 0;
        // Float and 32-bit PCM are both 4 bytes wide, so float gets case 0 to keep the two apart.
        switch (layout.format == 3 ? 0 : width) {
            case 0: {
                std::uint32_t raw = read32(s);
                std::memcpy(&v, &raw, 4);
                // NaN and infinities become silence, as rounding them to an integer has no defined
                // result.
                if (!std::isfinite(v)) v = 0;
                // Values beyond full scale are clamped rather than wrapped: 0.5 gives 16384, and
                // both 1.0 and 3.0 give 32767.
                out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
                continue;
            }
            // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes
            // 0 and 255 becomes 32512.
            case 1: out[i] = static_cast<std::int16_t>((s[0] - 128) * 256); continue;
            case 2: out[i] = static_cast<std::int16_t>(read16(s)); continue;
            // Keeps the upper two of the three bytes and drops the lowest; the 32-bit case below
            // likewise keeps the upper half.
            case 3: out[i] = static_cast<std::int16_t>(s[1] | s[2] << 8); continue;
            default: out[i] = static_cast<std::int16_t>(read16(s + 2)); continue;
        }
    }
    return {};
}

// libvorbisfile reads through these callbacks from the file's bytes in memory.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;

    // Works like fread: it copies whole items only and returns how many, with 0 at the end of the
    // bytes. at never passes the end, so the subtraction cannot wrap.
    static std::size_t read(void* out, std::size_t size, std::size_t count, void* self) {
        auto& s = *static_cast<MemoryStream*>(self);
        if (size == 0) return 0;
        const std::size_t items = std::min(count, (s.bytes.size() - s.at) / size);
        std::memcpy(out, s.bytes.data() + s.at, items * size);
        s.at += items * size;
        return items;
    }
};

// A sound longer than this is refused: a damaged length must not fill the memory.
constexpr std::size_t kMaxOggSamples = std::size_t{48000} * 2 * 60 * 10;  // ten minutes of stereo

// Decodes the stream block by block, appending to out. On a problem, out may already hold samples,
// so callers use it only when the returned string is empty.
std::string readOgg(std::span<const std::uint8_t> bytes, std::vector<std::int16_t>& out, int& channels, int& rate) {
    MemoryStream stream{bytes};
    // Read as a stream, front to back, as the samples are wanted: without a seek function the
    // reader skips its search for chained streams across the file, the part of it that damaged
    // files trip (libvorbisfile 1.3.7 leaks there). A stream that changes part-way is refused
    // below as it is met.
    const ov_callbacks callbacks{&MemoryStream::read, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (const int opened = ov_open_callbacks(&stream, &file, nullptr, 0, callbacks); opened < 0)
        return opened == OV_ENOTVORBIS ? "not an Ogg Vorbis stream" : "the Ogg Vorbis headers are damaged";
    // Declared once the open has succeeded, so every return from here on frees the decoder.
    struct Closer {
        OggVorbis_File& f;
        ~Closer() { ov_clear(&f); }
    } closer{file};
    const vorbis_info* info = ov_info(&file, -1);
    if (!info) return "the Ogg Vorbis headers are damaged";
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    if (channels < 1 || channels > 2) return std::to_string(channels) + " channels (mono or stereo only)";
    if (rate < 1000 || rate > 384000) return "sample rate " + std::to_string(info->rate);
    char buffer[8192];
    for (;;) {
        int section = 0;
        // Asks for little-endian, 2-byte, signed samples. The result is a count of bytes, at most
        // the buffer's size, or 0 at the end of the stream.
        const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) break;
        // One damaged spot refuses the whole file instead of leaving a jump in the sound.
        if (got < 0) return got == OV_HOLE ? "the stream has a gap or damaged pages" : "the audio data is damaged";
        // A chained file may change its layout part-way; we take only one layout.
        if (section != 0) return "it holds chained streams";
        const std::size_t samples = static_cast<std::size_t>(got) / 2;
        // Tested before out grows, so it never holds more than 57,600,000 samples, about 115 MB.
        if (out.size() + samples > kMaxOggSamples) return "longer than ten minutes";
        const std::size_t at = out.size();
        out.resize(at + samples);
        std::memcpy(out.data() + at, buffer, samples * 2);  // little-endian, as asked
    }
    if (out.empty()) return "the stream holds no samples";
    out.resize(out.size() / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels));
    return {};
}

// The layout of an Ogg Vorbis file without decoding it: channels and rate from the stream's
// first header, the length from the granule position of its last page (where our encoder and
// every common one put the stream's sample count). Empty on success.
std::string readOggLayout(std::span<const std::uint8_t> bytes, int& channels, int& rate, std::size_t& frames) {
    constexpr std::size_t kPageHeader = 27;
    if (bytes.size() < kPageHeader || std::memcmp(bytes.data(), "OggS", 4) != 0) return "not an Ogg stream";
    // Byte 26 of a page header counts the entries of the segment table after it. The first packet
    // starts behind that table, at byte 28 when there is one entry.
    const std::size_t segments = bytes[26];
    const std::size_t packetAt = kPageHeader + segments;
    // The identification header: type 1, "vorbis", version, channels, rate.
    if (bytes.size() < packetAt + 16 || bytes[packetAt] != 1 || std::memcmp(bytes.data() + packetAt + 1, "vorbis", 6) != 0)
        return "not an Ogg Vorbis stream";
    // The type (1 byte), "vorbis" (6) and the version (4) come first, which puts channels at byte
    // 11 and the rate at bytes 12 to 15.
    channels = bytes[packetAt + 11];
    rate = static_cast<int>(read32(bytes.data() + packetAt + 12));
    if (channels < 1 || channels > 2) return std::to_string(channels) + " channels (mono or stereo only)";
    if (rate < 1000 || rate > 384000) return "sample rate " + std::to_string(rate);
    // Searches backwards from the last place where a page header fits, which is byte 973 in a file
    // of 1000 bytes, so the first match is the last page.
    for (std::size_t at = bytes.size() - kPageHeader + 1; at-- > packetAt;) {
        // The version byte must be 0 too, which turns away most chance matches of "OggS" inside
        // audio data.
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0 || bytes[at + 4] != 0) continue;
        const std::uint64_t granule = static_cast<std::uint64_t>(read32(bytes.data() + at + 6)) |
                                      static_cast<std::uint64_t>(read32(bytes.data() + at + 10)) << 32;
        // A page on which no packet ends carries a granule position of all ones, which is over the
        // limit and so lands here as well. loadLater() answers this by decoding the file at once.
        if (granule == 0 || granule > kMaxOggSamples) return "no length in its last page";
        frames = static_cast<std::size_t>(granule);
        return {};
    }
    return "no length in its last page";
}

// The samples of a whole WAV or OGG file, by its first bytes.
std::string readSound(std::span<const std::uint8_t> bytes, std::vector<std::int16_t>& out, int& channels, int& rate,
                      bool* cutShort = nullptr) {
    // The content decides, not the file name's extension. The OGG reader leaves cutShort
    // untouched, so a caller sets it to false beforehand.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return readOgg(bytes, out, channels, rate);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return readWav(bytes, out, channels, rate, cutShort);
    return bytes.empty() ? "the file is empty" : "neither WAV nor OGG";
}

}  // namespace

// For samples already in memory: later_ stays empty, which marks the clip as read. The frame count
// is rounded down, and is 0 without channels.
SoundClip::SoundClip(const Private&, std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frames_(channels > 0 ? samples_.size() / static_cast<std::size_t>(channels) : 0),
      channels_(channels),
      sampleRate_(sampleRate),
      id_(nextClipId.fetch_add(1)) {}

// For samples still in their file: a path in later_ marks them as due, and frames comes from the
// file's layout.
SoundClip::SoundClip(const Private&, std::string name, std::string path, std::size_t frames, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      later_(std::move(path)),
      frames_(frames),
      channels_(channels),
      sampleRate_(sampleRate),
      id_(nextClipId.fetch_add(1)) {}

// Reads a pending file without reporting a failure, since there is no log to write to. Whichever
// of this and readSamples() comes first does the reading, so call readSamples() first if a failure
// should be logged.
const std::vector<std::int16_t>& SoundClip::samples() const {
    if (!later_.empty()) readLater(nullptr);
    return samples_;
}

void SoundClip::readSamples(Log& log) const {
    if (!later_.empty()) readLater(&log);
}

void SoundClip::readLater(Log* log) const {
    // Emptied before the read, so the file is tried only once, even if it fails.
    const std::string path = std::exchange(later_, std::string());
    std::vector<std::int16_t> samples;
    int channels = 0, rate = 0;
    const FileBytes file = readWholeFile(path, FileCaps::kSound);
    std::string problem = file.ok() ? readSound(file.bytes, samples, channels, rate) : "it " + file.why;
    // Frames, channels and rate may already have been used for timing, so a file that no longer
    // agrees with them is refused.
    if (problem.empty() && (channels != channels_ || rate != sampleRate_ || samples.size() != frames_ * static_cast<std::size_t>(channels_)))
        problem = "it changed since its header was read";
    if (problem.empty()) {
        samples_ = std::move(samples);
        return;
    }
    // Zeros for every promised frame keep samples() as long as the frame count says, so code that
    // indexes by frame stays in range and the clip still lasts its length.
    samples_.assign(frames_ * static_cast<std::size_t>(channels_), 0);
    if (log) log->error("Sound file \"" + name_ + "\" (" + path + ") cannot be read: " + problem + "; it plays as silence");
}

// Divides in double before narrowing: 66150 frames at 44100 Hz give 1.5 seconds.
float SoundClip::length() const {
    return sampleRate_ > 0 ? static_cast<float>(static_cast<double>(frames()) / sampleRate_) : 0.0f;
}

SoundClipRef SoundClip::load(const std::string& path, Log& log) { return load(path, path, log); }

// Never returns null: a file that cannot be read is logged and replaced by silence.
SoundClipRef SoundClip::load(std::string name, const std::string& path, Log& log) {
    const FileBytes file = readWholeFile(path, FileCaps::kSound);
    if (!file.ok()) return unreadable(std::move(name), path, "it " + file.why, log);
    return decode(std::move(name), path, file.bytes, log);
}

// For callers that must know about a failure: nothing is logged, and a file without samples counts
// as a problem too, where load() would accept an empty WAV.
SoundClipRef SoundClip::read(std::string name, const std::string& path, std::string& problem) {
    const FileBytes file = readWholeFile(path, FileCaps::kSound);
    if (!file.ok()) {
        problem = "it " + file.why;
        return nullptr;
    }
    std::vector<std::int16_t> samples;
    int channels = 0, rate = 0;
    problem = readSound(file.bytes, samples, channels, rate);
    if (problem.empty() && samples.empty()) problem = "it holds no samples";
    return problem.empty() ? make(std::move(name), std::move(samples), channels, rate) : nullptr;
}

SoundClipRef SoundClip::decode(std::string name, std::span<const std::uint8_t> bytes, Log& log) {
    // Copied first, because name is moved away in the call that also needs it as the path for
    // messages.
    const std::string shown = name;
    return decode(std::move(name), shown, bytes, log);
}

SoundClipRef SoundClip::decode(std::string name, const std::string& path, std::span<const std::uint8_t> bytes, Log& log) {
    std::vector<std::int16_t> samples;
    int channels = 0, rate = 0;
    bool cutShort = false;
    const std::string problem = readSound(bytes, samples, channels, rate, &cutShort);
    if (!problem.empty()) return unreadable(std::move(name), path, problem, log);
    SoundClipRef clip = make(std::move(name), std::move(samples), channels, rate);
    // Comes after the clip is made, since the warning tells how many seconds it holds.
    if (cutShort) cutShortWarning(*clip, path, log);
    return clip;
}

void SoundClip::cutShortWarning(const SoundClip& clip, const std::string& path, Log& log) {
    const std::string shown = clip.name() == path ? "\"" + path + "\"" : "\"" + clip.name() + "\" (" + path + ")";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", clip.length());
    log.warning("Sound file " + shown + " is cut short: it plays the " + seconds + " s it holds");
}

SoundClipRef SoundClip::unreadable(std::string name, const std::string& path, const std::string& problem, Log& log) {
    // Built before name is moved into the silent clip. The path is added only when it differs from
    // the name.
    const std::string shown = name == path ? "\"" + path + "\"" : "\"" + name + "\" (" + path + ")";
    log.error("Sound file " + shown + " cannot be read: " + problem + "; it plays as silence");
    return silence(std::move(name));
}

// Makes a clip from a file's layout alone where it can, and otherwise falls back to reading the
// whole file now. Like load(), it gives a silent clip on failure.
SoundClipRef SoundClip::loadLater(std::string name, const std::string& path, Log& log) {
    // A WAV header lies in the file's first bytes; a file with more before its samples is read
    // whole. An OGG file is small: read whole for its layout, decoded only when first asked.
    constexpr std::size_t kHead = 4096;
    const FileBytes head = readFileStart(path, kHead, FileCaps::kSound);
    if (!head.ok()) return unreadable(std::move(name), path, "it " + head.why, log);
    if (head.bytes.size() >= 4 && std::memcmp(head.bytes.data(), "OggS", 4) == 0) {
        const FileBytes file = readWholeFile(path, FileCaps::kSound);
        if (!file.ok()) return unreadable(std::move(name), path, "it " + file.why, log);
        int channels = 0, rate = 0;
        std::size_t frames = 0;
        // A stream whose layout cannot be read so is decoded now, and refused there if damaged.
        if (!readOggLayout(file.bytes, channels, rate, frames).empty()) return decode(std::move(name), path, file.bytes, log);
        return std::make_shared<const SoundClip>(Private{}, std::move(name), path, frames, channels, rate);
    }
    // load() sorts out anything else, and words the problem for empty and unknown files.
    if (head.bytes.size() < 4 || std::memcmp(head.bytes.data(), "RIFF", 4) != 0) return load(std::move(name), path, log);
    WavLayout layout;
    bool cut = false;
    // The walk is given the file's full size along with its first bytes, so chunk sizes are judged
    // against the whole file.
    const std::string problem = readWavLayout(head.bytes, static_cast<std::size_t>(head.size), layout, cut);
    // Must be tested before problem, which is empty here although the layout is incomplete.
    if (cut) return load(std::move(name), path, log);
    if (!problem.empty()) return unreadable(std::move(name), path, problem, log);
    const std::size_t frames = layout.dataSize / static_cast<std::size_t>(layout.blockAlign);
    // Without frames there is nothing to read later, so the clip is made complete at once.
    SoundClipRef clip = frames == 0 ? make(std::move(name), {}, layout.channels, layout.rate)
                                    : std::make_shared<const SoundClip>(Private{}, std::move(name), path, frames,
                                                                        layout.channels, layout.rate);
    if (layout.cutShort) cutShortWarning(*clip, path, log);
    return clip;
}

SoundClipRef SoundClip::fromSamples(std::string name, std::span<const float> interleaved, int channels, int sampleRate) {
    std::vector<std::int16_t> samples(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), samples.begin(), [](float v) {
        // Scales as readWav() does for float files, so the same values give the same samples by
        // either route.
        return static_cast<std::int16_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, -1.0f, 1.0f) * 32767.0f));
    });
    return fromSamples16(std::move(name), std::move(samples), channels, sampleRate);
}

SoundClipRef SoundClip::fromSamples16(std::string name, std::vector<std::int16_t> interleaved, int channels,
                                      int sampleRate) {
    // Forces values the rest can work with: one or two channels, and below a rate of at least 1,
    // as length() divides by it.
    channels = std::clamp(channels, 1, 2);
    // Drops an unfinished last frame: 5 stereo values become 4.
    interleaved.resize(interleaved.size() / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels));
    return make(std::move(name), std::move(interleaved), channels, std::max(sampleRate, 1));
}

// Writes a 44-byte header and then the samples as 16-bit PCM, each number low byte first, a layout
// readWavLayout() accepts for one or two channels and a rate in its range.
std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> interleaved, int channels, int sampleRate) {
    std::vector<std::uint8_t> out;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    out.reserve(44 + dataBytes);
    tag("RIFF");
    // Counts all that follows this field: "WAVE" (4), the format chunk (24), the data chunk's
    // header (8) and the samples. 100 samples give 236, in a file of 244 bytes.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, 176400 for 44100 Hz stereo; the next field is the frame size, which
    // readWavLayout() checks against the bits and channels.
    put32(static_cast<std::uint32_t>(sampleRate * channels * 2));
    put16(static_cast<std::uint16_t>(channels * 2));
    put16(16);
    tag("data");
    put32(dataBytes);
    // No padding byte is needed after the samples, as two bytes each always make an even length.
    for (std::int16_t s : interleaved) put16(static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace eb
