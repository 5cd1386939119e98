// Makes the intro video that the menu plays once per run: a dark room where a candle flickers
// up and eight book spines appear one by one on a shelf; the candle gutters, a pale face looks
// in at the doorway (the scares' painted face), the light goes out and the title bleeds in.
//   make_intro_video <out.ebv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "content/tools/BitmapFont.h"
#include "content/tools/Canvas.h"
#include "content/tools/FacePainting.h"
#include "engine/video/Movie.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr float kFps = 24;
constexpr int kFrames = 144;  // six seconds

using tools::Canvas;
using tools::Colour;
using tools::rgb;

// Light rises over the first second, flickers, gutters between 3.6 and 4.2 s and is gone by 4.5.
// Quantised so that flat areas stay flat and run-length code well.
float lightAt(float t) {
    const float rise = std::min(1.0f, t / 1.0f);
    const float fall = std::clamp((4.5f - t) / 0.9f, 0.0f, 1.0f);
    const float flicker = 0.9f + 0.1f * std::sin(t * 41.0f) * std::sin(t * 17.0f);
    const float gutter = (t > 3.6f && t < 4.2f) ? 0.55f + 0.45f * std::abs(std::sin(t * 60.0f)) : 1.0f;
    return std::round(std::max(0.0f, std::min(rise, fall)) * flicker * gutter * 16.0f) / 16.0f;
}

Colour lit(Colour c, float light) { return {c.x * light, c.y * light, c.z * light, 1}; }

void fillRect(Canvas& c, float x0, float y0, float x1, float y1, Colour colour) {
    c.shape([=](glm::vec2 p) { return std::max({x0 - p.x, p.x - x1, y0 - p.y, p.y - y1}); }, colour);
}

std::vector<std::uint8_t> frame(int index) {
    const float t = static_cast<float>(index) / kFps;
    const float light = lightAt(t);
    Canvas c(kWidth, kHeight, {0, 0, 0, 1});
    fillRect(c, 0, 0, kWidth, 130, lit(rgb(20, 14, 12), light));               // wall
    fillRect(c, 0, 130, kWidth, kHeight, lit(rgb(42, 27, 17), light));         // floor boards
    fillRect(c, 252, 40, 296, 130, lit(rgb(6, 4, 4), light * 0.5f + 0.02f));   // the doorway
    fillRect(c, 40, 100, 230, 108, lit(rgb(72, 46, 26), light));               // shelf
    const int books = std::clamp(static_cast<int>((t - 0.8f) / 0.3f) + 1, 0, 8);
    for (int b = 0; b < books; ++b) {
        const float x = 50 + static_cast<float>(b) * 22;
        fillRect(c, x, 62 - static_cast<float>(b % 3) * 4, x + 15, 100, lit(rgb(110 + b * 12, 30 + b * 5, 25), light));
        fillRect(c, x + 2, 70, x + 13, 73, lit(rgb(190, 150, 60), light));     // a gilt band
    }
    const int flame = 4 + (index % 3);
    fillRect(c, 130, 112, 142, 130, lit(rgb(220, 210, 180), light));          // candle
    if (light > 0) fillRect(c, 133, 112 - static_cast<float>(flame) * 2, 139, 112, lit(rgb(255, 190, 60), std::max(light, 0.6f)));
    // The face at the door while the candle gutters
    if (t > 3.7f && t < 4.55f) {
        const float a = std::min(1.0f, (t - 3.7f) / 0.2f) * std::min(1.0f, (4.55f - t) / 0.15f);
        static const Canvas face = [] {  // the scares' own painted face, small
            Canvas small(40, 44, {0, 0, 0, 0});
            tools::FaceLook look;
            look.centre = {20, 21};
            look.size = 15;
            look.mouthOpen = 0.7f;
            look.shadowBehind = false;
            tools::paintFace(small, look);
            return small;
        }();
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) c.blend(254 + x, 45 + y, face.at(x, y), a);
    }
    // The title bleeds in out of the dark
    if (t > 4.6f) {
        tools::TextStyle style;
        style.cell = 4;
        style.colour = rgb(150, 10, 8, std::min(1.0f, (t - 4.6f) / 0.8f));
        style.wear = 0.3f;
        style.seed = 7;
        tools::drawText(c, "EIGHT BOOKS", {kWidth / 2.0f, kHeight / 2.0f}, style);
    }
    return c.image().rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_intro_video <out.ebv>\n");
        return 2;
    }
    std::vector<std::vector<std::uint8_t>> frames;
    for (int f = 0; f < kFrames; ++f) frames.push_back(frame(f));
    const auto bytes = eb::encodeMovie(kWidth, kHeight, kFps, frames);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "make_intro_video: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
