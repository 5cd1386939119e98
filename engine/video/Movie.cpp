/*
 * Reads and writes EBV1 videos: a 20-byte header, then for each frame a byte count and its runs,
 * five bytes each (a repeat count and one four-byte pixel). load hands the file's bytes to decode,
 * which checks them all and notes where each frame lies; decodeFrame later expands a single frame
 * from those kept bytes. A refused video comes back as a movie without frames, not as null, with
 * the reason logged.
 */
#include "engine/video/Movie.h"

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"

namespace eb {

// make_shared needs a constructor it can reach; asking for this type, defined only here, keeps
// other files from calling it.
struct Movie::Private {};

namespace {

constexpr int kMaxSide = 4096;
constexpr std::uint32_t kMaxFrames = 100000;

// Lowest byte first, put together byte by byte so neither alignment nor the machine's byte order
// matters: 80 07 00 00 (hex) gives 1920.
std::uint32_t read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

Movie::Movie(const Private&, std::string name) : name_(std::move(name)) {}

float Movie::length() const { return fps_ > 0 ? static_cast<float>(frames_.size()) / fps_ : 0.0f; }

MovieRef Movie::load(const std::string& path, Log& log) {
    FileBytes file = readWholeFile(path, FileCaps::kVideo);
    if (!file.ok()) {
        log.error("Video file \"" + path + "\" cannot be read: it " + file.why + "; nothing is shown");
        return std::make_shared<const Movie>(Private{}, path);
    }
    return decode(path, std::move(file.bytes), log);
}

MovieRef Movie::decode(std::string name, std::vector<std::uint8_t> bytes, Log& log) {
    // name is copied, not moved, since fail still needs it; fail returns a new movie, so a
    // half-filled one never gets out.
    auto movie = std::make_shared<Movie>(Private{}, name);
    auto fail = [&](const std::string& problem) {
        log.error("Video file \"" + name + "\" cannot be read: " + problem + "; nothing is shown");
        return std::make_shared<const Movie>(Private{}, name);
    };
    // The size test comes first: it keeps the comparison and the header reads, up to byte 19,
    // inside the buffer.
    if (bytes.size() < 20 || std::memcmp(bytes.data(), "EBV1", 4) != 0) return fail("not an EBV1 video");
    const std::uint32_t width = read32(&bytes[4]), height = read32(&bytes[8]), count = read32(&bytes[12]);
    const std::uint32_t fpsMilli = read32(&bytes[16]);
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide)
        return fail("frame size " + std::to_string(width) + " x " + std::to_string(height));
    if (count < 1 || count > kMaxFrames) return fail(std::to_string(count) + " frames");
    // The rate is stored in thousandths, so 29970 means 29.97 and the range is 1 to 240 frames per
    // second.
    if (fpsMilli < 1000 || fpsMilli > 240000) return fail("a frame rate of " + std::to_string(fpsMilli / 1000.0) + " per second");

    // Every frame must cover exactly its pixels: checked now, so showing one later cannot fail.
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    std::size_t at = 20;
    for (std::uint32_t f = 0; f < count; ++f) {
        if (at + 4 > bytes.size()) return fail("frame " + std::to_string(f) + " is missing");
        const std::size_t size = read32(&bytes[at]);
        at += 4;
        // Compared with what is left, which cannot wrap because at never passes the end; a
        // multiple of 5 means no run is cut in half.
        if (size > bytes.size() - at || size % 5 != 0) return fail("frame " + std::to_string(f) + " is cut short");
        // decodeFrame writes without bounds checks and relies on this sum: a 640 x 360 frame needs
        // counts adding up to 230400, so at least 904 runs.
        std::size_t covered = 0;
        for (std::size_t r = at; r < at + size; r += 5) covered += bytes[r];
        if (covered != pixels)
            return fail("frame " + std::to_string(f) + " has " + std::to_string(covered) + " pixels, not " +
                        std::to_string(pixels));
        // An offset, not a pointer, so it stays right when bytes is moved into the movie below.
        movie->frames_.push_back(Span{at, size});
        at += size;
    }
    movie->width_ = static_cast<int>(width);
    movie->height_ = static_cast<int>(height);
    movie->fps_ = static_cast<float>(fpsMilli) / 1000.0f;
    movie->bytes_ = std::move(bytes);
    return movie;
}

void Movie::decodeFrame(int index, std::vector<std::uint8_t>& out) const {
    out.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    // out has its full size by now but nothing is drawn: a reused buffer keeps its old pixels, and
    // newly added bytes are zero.
    if (index < 0 || index >= frameCount()) return;
    const Span span = frames_[static_cast<std::size_t>(index)];
    std::uint8_t* to = out.data();
    for (std::size_t r = span.offset; r < span.offset + span.size; r += 5) {
        const std::uint8_t* run = &bytes_[r];
        for (int i = 0; i < run[0]; ++i, to += 4) std::memcpy(to, run + 1, 4);
    }
}

// Each frame is expected as four bytes per pixel, row after row. The limits decode sets on size,
// frame count and rate are not checked here, so the caller has to keep to them.
std::vector<std::uint8_t> encodeMovie(int width, int height, float fps, const std::vector<std::vector<std::uint8_t>>& frames) {
    std::vector<std::uint8_t> out{'E', 'B', 'V', '1'};
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put32(out, static_cast<std::uint32_t>(frames.size()));
    put32(out, static_cast<std::uint32_t>(std::lround(fps * 1000.0f)));
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> runs;
    for (const auto& frame : frames) {
        runs.clear();
        for (std::size_t p = 0; p < pixels;) {
            // Null once the frame's data ends before pixel p; the run then stays at length 1, so
            // each absent pixel costs its own five bytes.
            const std::uint8_t* px = frame.size() >= (p + 1) * 4 ? &frame[p * 4] : nullptr;
            std::size_t n = 1;
            // The count has to fit one byte, so 300 equal pixels become runs of 255 and 45.
            while (px && p + n < pixels && n < 255 && frame.size() >= (p + n + 1) * 4 &&
                   std::memcmp(&frame[(p + n) * 4], px, 4) == 0)
                ++n;
            runs.push_back(static_cast<std::uint8_t>(n));
            for (int c = 0; c < 4; ++c) runs.push_back(px ? px[c] : 0);  // a short frame pads with clear pixels
            p += n;
        }
        put32(out, static_cast<std::uint32_t>(runs.size()));
        out.insert(out.end(), runs.begin(), runs.end());
    }
    return out;
}

}  // namespace eb
