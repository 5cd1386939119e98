// Makes the intro video that the menu plays once per run: a dark room where a candle flickers
// up, eight book spines appear one by one, and everything fades back to black.
//   make_intro_video <out.ebv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/video/Movie.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr float kFps = 24;
constexpr int kFrames = 96;  // four seconds

struct Frame {
    std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(kWidth * kHeight * 4, 0);

    void fill(int x0, int y0, int x1, int y1, int r, int g, int b) {
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
                std::uint8_t* p = &rgba[static_cast<std::size_t>(y * kWidth + x) * 4];
                p[0] = static_cast<std::uint8_t>(std::clamp(r, 0, 255));
                p[1] = static_cast<std::uint8_t>(std::clamp(g, 0, 255));
                p[2] = static_cast<std::uint8_t>(std::clamp(b, 0, 255));
                p[3] = 255;
            }
    }
};

// Light rises over the first second and falls over the last; quantised so that flat areas
// stay flat and run-length code well.
float lightAt(int frame) {
    const float t = static_cast<float>(frame) / kFps;
    const float length = static_cast<float>(kFrames) / kFps;
    const float rise = std::min(1.0f, t / 1.0f);
    const float fall = std::min(1.0f, (length - t) / 1.0f);
    const float flicker = 0.9f + 0.1f * std::sin(static_cast<float>(frame) * 1.7f);
    return std::round(std::max(0.0f, std::min(rise, fall)) * flicker * 16.0f) / 16.0f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_intro_video <out.ebv>\n");
        return 2;
    }
    std::vector<std::vector<std::uint8_t>> frames;
    for (int f = 0; f < kFrames; ++f) {
        Frame frame;
        const float light = lightAt(f);
        auto shade = [&](int v) { return static_cast<int>(static_cast<float>(v) * light); };
        frame.fill(0, 0, kWidth, kHeight, shade(18), shade(12), shade(10));           // wall
        frame.fill(0, 130, kWidth, kHeight, shade(40), shade(26), shade(16));         // floor boards
        frame.fill(60, 100, 260, 108, shade(70), shade(45), shade(25));               // shelf
        const int books = std::min(8, f * 8 / (kFrames * 2 / 3) + 1);
        for (int b = 0; b < books; ++b) {
            const int x = 70 + b * 23;
            frame.fill(x, 62 - (b % 3) * 4, x + 16, 100, shade(110 + b * 12), shade(30 + b * 5), shade(25));
        }
        const int flame = 4 + (f % 3);
        frame.fill(154, 112, 166, 130, shade(220), shade(210), shade(180));            // candle
        frame.fill(157, 112 - flame * 2, 163, 112, shade(255), shade(190), shade(60)); // flame
        frames.push_back(std::move(frame.rgba));
    }
    const auto bytes = eb::encodeMovie(kWidth, kHeight, kFps, frames);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "make_intro_video: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
