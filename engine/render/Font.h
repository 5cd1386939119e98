#pragma once
// A font rasterised by FreeType, with fallback faces for the code points it lacks (CJK from
// Android's fallback font beside DejaVu), and UTF-8 text laid out with it. Glyphs are drawn into
// one atlas per pixel size as texts first ask for them. No GL here: the renderer uploads the
// atlases. A file that is no usable font is refused with one error; texts then draw nothing.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

class Log;

class Font {
public:
    static constexpr int kDefaultSize = 16;    // what a font size of 0 means
    static constexpr int kMaxSize = 256;       // larger sizes are drawn at this size
    static constexpr int kMaxAtlases = 12;     // sizes kept; more start the cache afresh
    static constexpr int kMaxAtlasSide = 4096;

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's fonts: DejaVu Sans (fonts-dejavu-core), then Droid Sans Fallback
    // (fonts-droid-fallback) for what DejaVu lacks.
    static std::string defaultPath();
    static std::string fallbackPath();

    // Loading. False, with one error naming the file, when it is missing or no usable font.
    bool load(const std::string& path, Log& log);                                   // the main face
    bool loadMemory(const std::string& name, std::span<const std::uint8_t> bytes, Log& log);
    bool addFallback(const std::string& path, Log& log);                            // asked in order
    bool addFallbackMemory(const std::string& name, std::span<const std::uint8_t> bytes, Log& log);
    bool loaded() const;
    // Whether some face of the font has a glyph for the code point.
    bool hasGlyph(std::uint32_t codePoint) const;

    struct Atlas {
        int size = 0;          // pixel size it holds glyphs of
        int width = 0, height = 0;
        std::vector<std::uint8_t> alpha;  // coverage, rows from the top
        unsigned id = 0;       // unique per atlas, for the renderer's cache
        unsigned version = 0;  // grows when glyphs are added, so the GPU copy is refreshed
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
    const Atlas* atlas(int fontSize);        // made on first use
    // Lines split at '\n', each placed across the block by alignment (0 left, 0.5 centred,
    // 1 right); malformed UTF-8 and code points no face has draw as U+FFFD.
    Layout layout(std::string_view utf8, int fontSize, float alignment = 0);
    // Grows when atlases were dropped, so their GPU copies can go too.
    unsigned generation() const;

    // Next code point of UTF-8 text at i (advanced past it); U+FFFD for a malformed sequence.
    static std::uint32_t nextCodePoint(std::string_view utf8, std::size_t& i);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eb
