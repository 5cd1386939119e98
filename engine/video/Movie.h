#pragma once
// A short video in our own format: RGBA frames at a fixed rate, each frame run-length coded.
// Frames decode one at a time as they are shown. A file that is missing or malformed gives an
// empty movie and one error on the log naming the file.
//
// File layout (little-endian): "EBV1", width, height, frame count, frames per 1000 s (4 x u32);
// then per frame a u32 byte count and runs of [count u8 (1..255), r, g, b, a], pixels row by row
// from the top row.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eb {

class Log;
class Movie;

using MovieRef = std::shared_ptr<const Movie>;

class Movie {
public:
    // Making movies. Never null.
    static MovieRef load(const std::string& path, Log& log);
    static MovieRef decode(std::string name, std::vector<std::uint8_t> bytes, Log& log);

    // Reading
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    float fps() const { return fps_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    float length() const;    // seconds
    bool empty() const { return frames_.empty(); }
    // Frame `index` as RGBA rows from the top; `out` is resized to width x height x 4.
    void decodeFrame(int index, std::vector<std::uint8_t>& out) const;

    struct Private;
    Movie(const Private&, std::string name);

private:
    struct Span {
        std::size_t offset;
        std::size_t size;
    };
    std::string name_;
    std::vector<std::uint8_t> bytes_;
    std::vector<Span> frames_;
    int width_ = 0;
    int height_ = 0;
    float fps_ = 0;
};

// Writing the format (content tools, tests): every frame is width x height x 4 bytes of RGBA.
std::vector<std::uint8_t> encodeMovie(int width, int height, float fps, const std::vector<std::vector<std::uint8_t>>& frames);

}  // namespace eb
