#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/ContentFolder.h"
#include FT_OUTLINE_H

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"

namespace eb {
namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;
constexpr std::size_t kMaxFileBytes = FileCaps::kFont;
constexpr int kPad = 1;  // empty pixels around each glyph, so filtering never bleeds

// One FreeType library for the fonts alive at a time; it goes with the last of them.
std::shared_ptr<FT_LibraryRec_> sharedLibrary() {
    static std::weak_ptr<FT_LibraryRec_> shared;
    if (auto alive = shared.lock()) return alive;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    std::shared_ptr<FT_LibraryRec_> made(library, [](FT_Library l) { FT_Done_FreeType(l); });
    shared = made;
    return made;
}

unsigned nextAtlasId() {  // unique across fonts, for the renderer's texture cache
    static unsigned id = 0;
    return ++id;
}

std::string hex(std::uint32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

struct Face {
    std::string name;
    std::vector<std::uint8_t> data;  // FreeType reads from it for the face's life
    FT_Face face = nullptr;
    int size = 0;  // pixel size set last
    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    bool setSize(int pixels) {
        if (size == pixels) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) return false;
        size = pixels;
        return true;
    }
};

struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // in the atlas; w == 0: nothing to draw (a space)
    int left = 0, top = 0;           // bitmap offset from the pen, y upwards
    float advance = 0;
};

}  // namespace

struct Font::Impl {
    std::shared_ptr<FT_LibraryRec_> library = sharedLibrary();
    std::vector<std::unique_ptr<Face>> faces;  // [0] is the main face
    Log* log = nullptr;                        // of the last load, for glyphs that fail later
    bool reportedBadGlyph = false;

    struct Sized {
        Atlas atlas;
        std::unordered_map<std::uint32_t, Glyph> glyphs;  // by code point
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        float ascent = 0, lineHeight = 0;
        bool reset = false;  // the atlas filled up and started afresh
    };
    std::map<int, Sized> sizes;
    unsigned generation = 0;

    bool ok() const { return !faces.empty(); }

    // Reads a face from bytes; empty with the reason when it is no usable font.
    std::string open(Face& f) {
        if (!library) return "the font library could not start";
        if (f.data.empty()) return "the file is empty";
        if (FT_New_Memory_Face(library.get(), f.data.data(), static_cast<FT_Long>(f.data.size()), 0, &f.face) != 0) {
            f.face = nullptr;
            return "it is not a font FreeType can read";
        }
        FT_Face face = f.face;
        if (!FT_IS_SCALABLE(face)) return "it has no outlines (a bitmap-only font)";
        if (face->num_glyphs <= 0 || face->units_per_EM == 0) return "it has no glyphs";
        if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return "it has no Unicode character map";
        // One glyph drawn now, so a font that cannot draw is refused at once.
        FT_UInt index = 0;
        FT_ULong first = FT_Get_First_Char(face, &index);
        const FT_UInt probe = FT_Get_Char_Index(face, 'A');
        if (probe != 0) {
            index = probe;
            first = 'A';
        }
        if (index == 0) return "its character map is empty";
        if (!f.setSize(kDefaultSize)) return "it cannot be scaled";
        Glyph g;
        std::vector<std::uint8_t> pixels;
        if (!raster(f, index, kDefaultSize, g, pixels))
            return "its glyph for " + hex(static_cast<std::uint32_t>(first)) + " cannot be drawn";
        return {};
    }

    // The coverage bitmap of one glyph, with its metrics; false when the glyph is damaged.
    static bool raster(Face& f, FT_UInt index, int pixels, Glyph& g, std::vector<std::uint8_t>& out) {
        if (!f.setSize(pixels)) return false;
        if (FT_Load_Glyph(f.face, index, FT_LOAD_NO_BITMAP) != 0) return false;
        FT_GlyphSlot slot = f.face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
        // A damaged outline can claim any extent: nothing far larger than the size is drawn.
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        const long limit = (static_cast<long>(pixels) * 4 + 64) * 64;
        if (box.xMax - box.xMin > limit || box.yMax - box.yMin > limit || std::labs(box.xMin) > limit ||
            std::labs(box.yMax) > limit)
            return false;
        const float advance = static_cast<float>(slot->advance.x) / 64.0f;
        if (!std::isfinite(advance) || advance < 0 || advance > static_cast<float>(pixels) * 4) return false;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows * bitmap.width != 0) return false;
        g.w = static_cast<int>(bitmap.width);
        g.h = static_cast<int>(bitmap.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.advance = advance;
        // A glyph of no width or no height draws nothing (and FreeType gives it no buffer).
        if (g.w <= 0 || g.h <= 0 || !bitmap.buffer) {
            g.w = g.h = 0;
            out.clear();
            return true;
        }
        out.assign(static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h), 0);
        const int pitch = bitmap.pitch;
        for (int row = 0; row < g.h; ++row) {
            // A negative pitch means the rows are stored from the bottom up.
            const std::ptrdiff_t at = pitch >= 0 ? static_cast<std::ptrdiff_t>(row) * pitch
                                                 : static_cast<std::ptrdiff_t>(g.h - 1 - row) * -pitch;
            std::memcpy(out.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(g.w), bitmap.buffer + at,
                        static_cast<std::size_t>(g.w));
        }
        return true;
    }

    bool add(std::unique_ptr<Face> f, Log& l) {
        const std::string problem = open(*f);
        if (!problem.empty()) {
            l.error("font '" + f->name + "' is refused: " + problem + "; texts are not drawn with it");
            return false;
        }
        log = &l;
        faces.push_back(std::move(f));
        sizes.clear();  // glyphs may now come from another face
        ++generation;
        return true;
    }

    Sized& sized(int size) {
        if (auto it = sizes.find(size); it != sizes.end()) return it->second;
        // Texts whose size follows the screen can ask for many sizes while a window is resized.
        if (static_cast<int>(sizes.size()) >= kMaxAtlases) {
            sizes.clear();
            ++generation;
        }
        Sized& s = sizes[size];
        const int side = std::clamp(nextPowerOfTwo(size * 8), 128, 1024);
        s.atlas = {size, side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side, 0), nextAtlasId(), 1};
        Face& main = *faces[0];
        if (main.setSize(size)) {
            const FT_Size_Metrics& m = main.face->size->metrics;
            s.ascent = static_cast<float>(m.ascender) / 64.0f;
            s.lineHeight = static_cast<float>(m.height) / 64.0f;
        }
        // Damaged metrics: fall back to the size itself.
        if (!std::isfinite(s.ascent) || s.ascent <= 0 || s.ascent > static_cast<float>(size) * 4)
            s.ascent = static_cast<float>(size) * 0.8f;
        if (!std::isfinite(s.lineHeight) || s.lineHeight <= 0 || s.lineHeight > static_cast<float>(size) * 4)
            s.lineHeight = static_cast<float>(size) * 1.2f;
        return s;
    }

    static void grow(Atlas& a, int width, int height) {
        std::vector<std::uint8_t> bigger(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        for (int row = 0; row < a.height; ++row)
            std::memcpy(bigger.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                        a.alpha.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(a.width),
                        static_cast<std::size_t>(a.width));
        a.alpha = std::move(bigger);
        a.width = width;
        a.height = height;
    }

    // A place for a w x h bitmap; false when even the largest atlas is full (it then starts
    // afresh and the caller lays out again).
    bool place(Sized& s, int w, int h, int& x, int& y) {
        Atlas& a = s.atlas;
        for (;;) {
            if (s.shelfX + w + kPad > a.width) {  // next shelf
                s.shelfY += s.shelfHeight + kPad;
                s.shelfX = 0;
                s.shelfHeight = 0;
            }
            if (s.shelfX + w + kPad <= a.width && s.shelfY + h + kPad <= a.height) break;
            if (a.width >= kMaxAtlasSide && a.height >= kMaxAtlasSide) {
                std::fill(a.alpha.begin(), a.alpha.end(), 0);
                s.glyphs.clear();
                s.shelfX = s.shelfY = s.shelfHeight = 0;
                s.reset = true;
                ++a.version;
                return false;
            }
            if (w + kPad > a.width || a.height >= a.width)
                grow(a, std::min(a.width * 2, kMaxAtlasSide), a.height);
            else
                grow(a, a.width, std::min(a.height * 2, kMaxAtlasSide));
        }
        x = s.shelfX + kPad;
        y = s.shelfY + kPad;
        s.shelfX += w + kPad;
        s.shelfHeight = std::max(s.shelfHeight, h);
        return true;
    }

    // The face and glyph index that draw a code point: the first face that has it, else the
    // replacement character, else the main face's "missing" glyph.
    std::pair<Face*, FT_UInt> find(std::uint32_t cp) const {
        for (std::uint32_t c : {cp, kReplacement, static_cast<std::uint32_t>('?')})
            for (const auto& f : faces)
                if (const FT_UInt index = FT_Get_Char_Index(f->face, c)) return {f.get(), index};
        return {faces[0].get(), 0};
    }

    // The glyph of a code point at a size, drawn into the atlas on first use; null when the
    // atlas had to start afresh.
    const Glyph* glyph(Sized& s, std::uint32_t cp) {
        if (auto it = s.glyphs.find(cp); it != s.glyphs.end()) return &it->second;
        auto [face, index] = find(cp);
        Glyph g;
        std::vector<std::uint8_t> pixels;
        if (!raster(*face, index, s.atlas.size, g, pixels)) {
            if (!reportedBadGlyph && log)
                log->error("font '" + face->name + "': the glyph for " + hex(cp) + " is damaged; it is left out");
            reportedBadGlyph = true;
            g = Glyph{};
        } else if (g.w > 0 && g.h > 0) {
            if (!place(s, g.w, g.h, g.x, g.y)) return nullptr;
            for (int row = 0; row < g.h; ++row)
                std::memcpy(s.atlas.alpha.data() + static_cast<std::size_t>(g.y + row) * static_cast<std::size_t>(s.atlas.width) +
                                static_cast<std::size_t>(g.x),
                            pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(g.w), static_cast<std::size_t>(g.w));
            ++s.atlas.version;
        } else {
            g.w = g.h = 0;
        }
        return &s.glyphs.emplace(cp, g).first->second;
    }

    // lineOf[i]: the line of quad i; widths: each line's width.
    bool layoutOnce(Sized& s, std::string_view utf8, Layout& out, std::vector<int>& lineOf, std::vector<float>& widths) {
        out = {};
        out.atlas = &s.atlas;
        lineOf.clear();
        widths.assign(1, 0.0f);
        float pen = 0, baseline = s.ascent;
        out.height = s.lineHeight;
        for (std::size_t i = 0; i < utf8.size();) {
            const std::uint32_t cp = nextCodePoint(utf8, i);
            if (cp == '\n') {
                pen = 0;
                baseline += s.lineHeight;
                out.height += s.lineHeight;
                widths.push_back(0);
                continue;
            }
            if (cp < 0x20 || cp == 0x7F) continue;  // other control characters take no room
            const Glyph* g = glyph(s, cp);
            if (!g) return false;
            if (g->w > 0) {
                const float x0 = std::round(pen) + static_cast<float>(g->left);
                const float y0 = baseline - static_cast<float>(g->top);
                // Atlas pixels for now: the atlas may still grow while this text is laid out.
                out.quads.push_back({x0, y0, x0 + static_cast<float>(g->w), y0 + static_cast<float>(g->h),
                                     static_cast<float>(g->x), static_cast<float>(g->y), static_cast<float>(g->x + g->w),
                                     static_cast<float>(g->y + g->h)});
                lineOf.push_back(static_cast<int>(widths.size()) - 1);
            }
            pen += g->advance;
            widths.back() = pen;
            out.width = std::max(out.width, pen);
        }
        return true;
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

namespace {

// A font packed with the content (a phone has no Debian fonts) wins over the system's.
std::string packedOr(const char* file, const char* systemPath) {
    std::error_code error;
    const std::filesystem::path packed = std::filesystem::path(contentFolder("fonts")) / file;
    // Anything there is the font in use: a damaged one is said, not silently passed over.
    return std::filesystem::exists(packed, error) ? packed.string() : systemPath;
}

}  // namespace

std::string Font::defaultPath() { return packedOr("DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"); }
std::string Font::fallbackPath() {
    return packedOr("DroidSansFallbackFull.ttf", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
}

bool Font::loaded() const { return impl_->ok(); }

namespace {

// The whole file, or empty with the reason.
std::string readFile(const std::string& path, std::vector<std::uint8_t>& out) {
    FileBytes file = readWholeFile(path, kMaxFileBytes);
    out = std::move(file.bytes);
    return file.why;
}

}  // namespace

bool Font::load(const std::string& path, Log& log) {
    impl_->faces.clear();
    impl_->sizes.clear();
    ++impl_->generation;
    return addFallback(path, log);
}

bool Font::loadMemory(const std::string& name, std::span<const std::uint8_t> bytes, Log& log) {
    impl_->faces.clear();
    impl_->sizes.clear();
    ++impl_->generation;
    return addFallbackMemory(name, bytes, log);
}

bool Font::addFallback(const std::string& path, Log& log) {
    auto face = std::make_unique<Face>();
    face->name = path;
    if (const std::string problem = readFile(path, face->data); !problem.empty()) {
        log.error("font '" + path + "' " + problem +
                  " (install fonts-dejavu-core and fonts-droid-fallback); texts are not drawn with it");
        return false;
    }
    return impl_->add(std::move(face), log);
}

bool Font::addFallbackMemory(const std::string& name, std::span<const std::uint8_t> bytes, Log& log) {
    if (bytes.size() > kMaxFileBytes) {
        log.error("font '" + name + "' is refused: it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
        return false;
    }
    auto face = std::make_unique<Face>();
    face->name = name;
    face->data.assign(bytes.begin(), bytes.end());
    return impl_->add(std::move(face), log);
}

bool Font::hasGlyph(std::uint32_t codePoint) const {
    for (const auto& f : impl_->faces)
        if (FT_Get_Char_Index(f->face, codePoint) != 0) return true;
    return false;
}

int Font::clampSize(int fontSize) { return fontSize <= 0 ? kDefaultSize : std::min(fontSize, kMaxSize); }

unsigned Font::generation() const { return impl_->generation; }

const Font::Atlas* Font::atlas(int fontSize) {
    if (!impl_->ok()) return nullptr;
    return &impl_->sized(clampSize(fontSize)).atlas;
}

Font::Layout Font::layout(std::string_view utf8, int fontSize, float alignment) {
    Layout out;
    if (!impl_->ok()) return out;
    Impl::Sized& s = impl_->sized(clampSize(fontSize));
    std::vector<int> lineOf;
    std::vector<float> widths;
    // A full atlas starts afresh once; a text that cannot fit even then is cut short.
    for (int attempt = 0; attempt < 2; ++attempt)
        if (impl_->layoutOnce(s, utf8, out, lineOf, widths)) break;
    // Shorter lines move across the block, by whole pixels.
    alignment = std::isfinite(alignment) ? std::clamp(alignment, 0.0f, 1.0f) : 0.0f;
    if (alignment > 0)
        for (std::size_t i = 0; i < out.quads.size() && i < lineOf.size(); ++i) {
            const float shift = std::round((out.width - widths[static_cast<std::size_t>(lineOf[i])]) * alignment);
            out.quads[i].x0 += shift;
            out.quads[i].x1 += shift;
        }
    // Texture coordinates against the atlas's final size.
    const float w = static_cast<float>(s.atlas.width), h = static_cast<float>(s.atlas.height);
    for (Quad& q : out.quads) {
        q.u0 /= w;
        q.u1 /= w;
        q.v0 /= h;
        q.v1 /= h;
    }
    return out;
}

std::uint32_t Font::nextCodePoint(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = 0;
    std::uint32_t cp = 0, least = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1Fu, least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0Fu, least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07u, least = 0x10000;
    } else {
        return kReplacement;  // a continuation byte or an invalid lead byte
    }
    const std::size_t start = i;
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            i = start;  // the bytes after a broken sequence are read afresh
            return kReplacement;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kReplacement;
    return cp;
}

}  // namespace eb
