// libFuzzer target: any bytes given to the font loader are refused with exactly one error, or
// load and then lay out Latin and CJK text at small and large sizes; never a crash.
//   scripts/fuzz.sh font 300

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/core/Log.h"
#include "engine/render/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eb::Log log;
    eb::Font font;
    const bool loaded = font.loadMemory("fuzz.ttf", std::span<const std::uint8_t>(data, size), log);
    const int errors = log.count(eb::LogLevel::Error);
    if (loaded != (errors == 0) || (!loaded && errors != 1)) {
        std::fprintf(stderr, "the font loader broke its rule: loaded %d with %d errors\n", loaded ? 1 : 0, errors);
        std::abort();
    }
    if (!loaded) return 0;
    for (int size : {12, 48}) {
        const eb::Font::Layout layout = font.layout("AB a\xe6\x8e\xa5?\n\xef\xbf\xbd Hi", size);
        for (const eb::Font::Quad& q : layout.quads)
            if (!(q.u0 >= 0 && q.u1 <= 1 && q.v0 >= 0 && q.v1 <= 1 && q.x1 >= q.x0 && q.y1 >= q.y0)) {
                std::fprintf(stderr, "a glyph's quad lies outside its atlas\n");
                std::abort();
            }
    }
    // A damaged glyph is reported once for the font, however many texts meet it.
    if (log.count(eb::LogLevel::Error) > 1) {
        std::fprintf(stderr, "the font logged %d errors\n", log.count(eb::LogLevel::Error));
        std::abort();
    }
    return 0;
}
