#pragma once
// The font loader's rule, checked by the fuzzer and by the saved corpus's test: any bytes are
// refused with exactly one error, or load and lay out Latin and CJK text at a small and a large
// size with every glyph inside its atlas and at most one error for damaged glyphs.

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Font.h"

namespace fontcheck {

// Empty when the rule held; otherwise what broke it.
inline std::string check(std::span<const std::uint8_t> bytes) {
    eb::Log log;
    eb::Font font;
    const bool loaded = font.loadMemory("fuzz.ttf", bytes, log);
    const int errors = log.count(eb::LogLevel::Error);
    if (loaded != (errors == 0) || (!loaded && errors != 1))
        return "loaded " + std::to_string(loaded) + " with " + std::to_string(errors) + " errors";
    if (!loaded) return {};
    for (int size : {12, 48}) {
        const eb::Font::Layout layout = font.layout("AB a\xe6\x8e\xa5?\n\xef\xbf\xbd Hi", size, size == 12 ? 0.0f : 0.5f);
        for (const eb::Font::Quad& q : layout.quads)
            if (!(q.u0 >= 0 && q.u1 <= 1 && q.v0 >= 0 && q.v1 <= 1 && q.x1 >= q.x0 && q.y1 >= q.y0))
                return "a glyph's quad lies outside its atlas";
    }
    if (log.count(eb::LogLevel::Error) > 1) return std::to_string(log.count(eb::LogLevel::Error)) + " errors for one font";
    return {};
}

}  // namespace fontcheck
