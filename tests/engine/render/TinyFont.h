#pragma once
// A TrueType font of a few glyphs made in code, small enough to corrupt byte by byte in tests
// and to seed the font fuzzer: squares for 'A' and U+63A5 (a CJK character), a triangle for 'B',
// an empty space, and a box for the missing glyph. Units of 1000 per em.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace tinyfont {

using Bytes = std::vector<std::uint8_t>;

inline void u16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}
inline void u32(Bytes& b, std::uint32_t v) {
    u16(b, v >> 16);
    u16(b, v & 0xFFFF);
}
inline void i16(Bytes& b, int v) { u16(b, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)))); }

// A glyph of one closed polygon of on-curve points.
inline Bytes polygon(const std::vector<std::pair<int, int>>& points) {
    Bytes g;
    int x0 = points[0].first, x1 = x0, y0 = points[0].second, y1 = y0;
    for (auto [x, y] : points) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    i16(g, 1);  // one contour
    i16(g, x0), i16(g, y0), i16(g, x1), i16(g, y1);
    u16(g, static_cast<unsigned>(points.size() - 1));  // its last point
    u16(g, 0);                                        // no instructions
    for (std::size_t i = 0; i < points.size(); ++i) g.push_back(0x01);  // on the curve, 16-bit deltas
    int last = 0;
    for (auto [x, y] : points) i16(g, x - last), last = x;
    last = 0;
    for (auto [x, y] : points) i16(g, y - last), last = y;
    while (g.size() % 4) g.push_back(0);
    return g;
}

inline Bytes make() {
    struct Glyph {
        Bytes outline;
        unsigned advance;
    };
    const std::vector<Glyph> glyphs{
        {polygon({{50, 0}, {50, 700}, {450, 700}, {450, 0}}), 500},      // 0: missing
        {polygon({{100, 0}, {100, 700}, {600, 700}, {600, 0}}), 700},    // 1: 'A', U+63A5
        {polygon({{100, 0}, {350, 700}, {600, 0}}), 700},                // 2: 'B'
        {{}, 300},                                                       // 3: space
    };
    // Character codes and their glyphs, in order.
    const std::vector<std::pair<unsigned, unsigned>> map{{' ', 3}, {'A', 1}, {'B', 2}, {0x63A5, 1}};

    std::map<std::string, Bytes> tables;
    Bytes& head = tables["head"];
    u32(head, 0x00010000), u32(head, 0x00010000), u32(head, 0), u32(head, 0x5F0F3CF5);
    u16(head, 0x000B), u16(head, 1000);
    for (int i = 0; i < 16; ++i) head.push_back(0);  // created, modified
    i16(head, 0), i16(head, 0), i16(head, 700), i16(head, 700);
    u16(head, 0), u16(head, 8), i16(head, 2), i16(head, 1), i16(head, 0);  // long offsets

    Bytes& hhea = tables["hhea"];
    u32(hhea, 0x00010000), i16(hhea, 800), i16(hhea, -200), i16(hhea, 0), u16(hhea, 700);
    i16(hhea, 50), i16(hhea, 50), i16(hhea, 600), i16(hhea, 1), i16(hhea, 0), i16(hhea, 0);
    for (int i = 0; i < 4; ++i) i16(hhea, 0);
    i16(hhea, 0), u16(hhea, static_cast<unsigned>(glyphs.size()));

    Bytes& maxp = tables["maxp"];
    u32(maxp, 0x00010000), u16(maxp, static_cast<unsigned>(glyphs.size())), u16(maxp, 4), u16(maxp, 1);
    u16(maxp, 0), u16(maxp, 0), u16(maxp, 2);
    for (int i = 0; i < 8; ++i) u16(maxp, 0);

    Bytes& hmtx = tables["hmtx"];
    for (const Glyph& g : glyphs) u16(hmtx, g.advance), i16(hmtx, 50);

    Bytes& loca = tables["loca"];
    Bytes& glyf = tables["glyf"];
    for (const Glyph& g : glyphs) {
        u32(loca, static_cast<std::uint32_t>(glyf.size()));
        glyf.insert(glyf.end(), g.outline.begin(), g.outline.end());
    }
    u32(loca, static_cast<std::uint32_t>(glyf.size()));

    // cmap: one Windows Unicode subtable of format 4, a segment per character plus the end.
    Bytes sub;
    const unsigned segments = static_cast<unsigned>(map.size() + 1);
    u16(sub, 4), u16(sub, 0), u16(sub, 0);  // length filled in below
    u16(sub, segments * 2), u16(sub, 2), u16(sub, 0), u16(sub, segments * 2 - 2);
    for (auto [code, glyph] : map) u16(sub, code);
    u16(sub, 0xFFFF), u16(sub, 0);
    for (auto [code, glyph] : map) u16(sub, code);
    u16(sub, 0xFFFF);
    for (auto [code, glyph] : map) u16(sub, (glyph - code) & 0xFFFF);
    u16(sub, 1);
    for (unsigned i = 0; i < segments; ++i) u16(sub, 0);
    sub[2] = static_cast<std::uint8_t>(sub.size() >> 8), sub[3] = static_cast<std::uint8_t>(sub.size());
    Bytes& cmap = tables["cmap"];
    u16(cmap, 0), u16(cmap, 1), u16(cmap, 3), u16(cmap, 1), u32(cmap, 12);
    cmap.insert(cmap.end(), sub.begin(), sub.end());

    Bytes& post = tables["post"];
    u32(post, 0x00030000);
    for (int i = 0; i < 28; ++i) post.push_back(0);

    Bytes out;
    const unsigned count = static_cast<unsigned>(tables.size());
    unsigned power = 1, log2 = 0;
    while (power * 2 <= count) power *= 2, ++log2;
    u32(out, 0x00010000), u16(out, count), u16(out, power * 16), u16(out, log2), u16(out, count * 16 - power * 16);
    std::uint32_t at = 12 + 16 * count;
    for (auto& [tag, body] : tables) {  // std::map keeps the tags sorted, as the format wants
        while (body.size() % 4) body.push_back(0);
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < body.size(); i += 4)
            sum += static_cast<std::uint32_t>(body[i] << 24 | body[i + 1] << 16 | body[i + 2] << 8 | body[i + 3]);
        out.insert(out.end(), tag.begin(), tag.end());
        u32(out, sum), u32(out, at), u32(out, static_cast<std::uint32_t>(body.size()));
        at += static_cast<std::uint32_t>(body.size());
    }
    for (auto& [tag, body] : tables) out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Where a table starts in a font made above, or 0.
inline std::size_t tableOffset(const Bytes& font, const char* tag) {
    const unsigned count = static_cast<unsigned>(font[4] << 8 | font[5]);
    for (unsigned i = 0; i < count; ++i) {
        const std::uint8_t* record = font.data() + 12 + 16 * i;
        if (std::memcmp(record, tag, 4) == 0)
            return static_cast<std::size_t>(record[8]) << 24 | static_cast<std::size_t>(record[9]) << 16 |
                   static_cast<std::size_t>(record[10]) << 8 | record[11];
    }
    return 0;
}

}  // namespace tinyfont
