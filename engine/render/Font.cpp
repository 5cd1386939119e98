#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace eb {
namespace {

constexpr int kFirst = 32;
constexpr int kCount = 256 - kFirst;  // printable ASCII and Latin-1

// Next code point of UTF-8 text; '?' for anything malformed.
std::uint32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    std::uint32_t cp = c & (0x3Fu >> extra);
    for (; extra > 0; --extra) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    return cp;
}

unsigned nextAtlasId() {  // unique across fonts, for the renderer's texture cache
    static unsigned id = 0;
    return ++id;
}

}  // namespace

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
    struct Baked {
        Atlas atlas;
        std::vector<stbtt_packedchar> chars;
        float lineHeight = 0, ascent = 0;
    };
    std::map<int, Baked> baked;
    unsigned generation = 0;

    Baked* bake(int size) {
        if (auto it = baked.find(size); it != baked.end()) return &it->second;
        // Texts whose size follows the screen can ask for many sizes while a window is resized.
        if (static_cast<int>(baked.size()) >= kMaxAtlases) {
            baked.clear();
            ++generation;
        }
        Baked b;
        b.chars.resize(kCount);
        // Grow the atlas until the glyphs fit.
        for (int side = 256; side <= 4096; side *= 2) {
            b.atlas.width = side;
            b.atlas.height = side;
            b.atlas.alpha.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
            stbtt_pack_context pc;
            if (!stbtt_PackBegin(&pc, b.atlas.alpha.data(), side, side, 0, 1, nullptr)) return nullptr;
            const int packed = stbtt_PackFontRange(&pc, data.data(), 0, static_cast<float>(size), kFirst, kCount, b.chars.data());
            stbtt_PackEnd(&pc);
            if (packed) {
                const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(size));
                int ascent = 0, descent = 0, gap = 0;
                stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
                b.ascent = static_cast<float>(ascent) * scale;
                b.lineHeight = static_cast<float>(ascent - descent + gap) * scale;
                b.atlas.size = size;
                b.atlas.id = nextAtlasId();
                return &baked.emplace(size, std::move(b)).first->second;
            }
        }
        return nullptr;
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::string Font::defaultPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

bool Font::loaded() const { return impl_->ok; }

bool Font::load(const std::string& path, Log& log) {
    impl_->ok = false;
    impl_->baked.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.error("font '" + path + "' could not be opened (install fonts-dejavu-core); texts are not drawn");
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    impl_->data.assign(size > 0 ? static_cast<std::size_t>(size) : 0, 0);
    if (size > 0) in.read(reinterpret_cast<char*>(impl_->data.data()), size);
    if (!in) impl_->data.clear();
    const int offset = impl_->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->data.data(), offset)) {
        log.error("font '" + path + "' is not a TrueType font; texts are not drawn");
        return false;
    }
    impl_->ok = true;
    return true;
}

int Font::clampSize(int fontSize) { return fontSize <= 0 ? kDefaultSize : std::min(fontSize, kMaxSize); }

unsigned Font::generation() const { return impl_->generation; }

const Font::Atlas* Font::atlas(int fontSize) {
    if (!impl_->ok) return nullptr;
    Impl::Baked* b = impl_->bake(clampSize(fontSize));
    return b ? &b->atlas : nullptr;
}

Font::Layout Font::layout(std::string_view utf8, int fontSize) {
    Layout out;
    if (!impl_->ok) return out;
    Impl::Baked* b = impl_->bake(clampSize(fontSize));
    if (!b) return out;
    out.atlas = &b->atlas;
    float x = 0, baseline = b->ascent;
    out.height = b->lineHeight;
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = nextCodePoint(utf8, i);
        if (cp == '\n') {
            x = 0;
            baseline += b->lineHeight;
            out.height += b->lineHeight;
            continue;
        }
        if (cp < kFirst || cp >= kFirst + kCount) cp = '?';
        stbtt_aligned_quad q;
        float y = baseline;
        stbtt_GetPackedQuad(b->chars.data(), b->atlas.width, b->atlas.height, static_cast<int>(cp) - kFirst, &x, &y, &q, 0);
        if (q.x1 > q.x0) out.quads.push_back({q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1});
        out.width = std::max(out.width, x);
    }
    return out;
}

}  // namespace eb
