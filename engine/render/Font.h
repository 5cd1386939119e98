#pragma once
// A TrueType font baked into one atlas per pixel size (Latin-1), and text laid out with it.
// No GL here: the renderer uploads the atlases.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

class Log;

class Font {
public:
    static constexpr int kDefaultSize = 16;   // what a font size of 0 means
    static constexpr int kMaxSize = 256;      // larger sizes are drawn at this size
    static constexpr int kMaxAtlases = 12;    // sizes kept baked; more start the cache afresh

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's font, DejaVu Sans from fonts-dejavu-core.
    static std::string defaultPath();
    bool load(const std::string& path, Log& log);  // false (logged) when the file is no font
    bool loaded() const;

    struct Atlas {
        int size = 0;        // pixel size it was baked for
        int width = 0, height = 0;
        std::vector<std::uint8_t> alpha;  // rows from the top
        unsigned id = 0;     // unique per atlas, for the renderer's cache
    };
    struct Quad {
        float x0, y0, x1, y1;  // pixels from the text's top-left corner, y downwards
        float u0, v0, u1, v1;
    };
    struct Layout {
        std::vector<Quad> quads;
        float width = 0, height = 0;  // of the whole block
        const Atlas* atlas = nullptr;
    };

    static int clampSize(int fontSize);      // 0 → default; kept within 1..kMaxSize
    const Atlas* atlas(int fontSize);        // baked on first use
    Layout layout(std::string_view utf8, int fontSize);  // lines split at '\n'
    // Grows when baked atlases were dropped, so their GPU copies can go too.
    unsigned generation() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eb
