// Makes every sound of the game as a 16-bit WAV file named after its content name, and a list
// of them (sounds.txt: name, seconds, channels, "loop" or "once").
//   make_sounds <folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/tools/Sounds.h"
#include "engine/audio/SoundClip.h"

// Each sound is checked, converted, encoded and written before its line joins the list; the first
// failure ends the run with code 1, while a wrong argument count gives 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream list(folder / "sounds.txt");
    for (const tools::Sound& sound : tools::allSounds()) {
        // An empty right side marks a mono sound.
        const int channels = sound.right.empty() ? 1 : 2;
        // This must come before the conversion: clamp lets a NaN through, and lround has no
        // defined result for one, while an infinity would pass as full scale.
        for (const tools::Signal* side : {&sound.left, &sound.right})
            if (std::any_of(side->begin(), side->end(), [](float v) { return !std::isfinite(v); })) {
                std::fprintf(stderr, "make_sounds: %s went out of range (not a number); nothing written\n", sound.name.c_str());
                return 1;
            }
        std::vector<std::int16_t> pcm;
        pcm.reserve(sound.left.size() * static_cast<std::size_t>(channels));
        // Both signs scale by 32767, so -1 becomes -32767 and 0.5 becomes 16384 (16383.5 rounded
        // away from zero).
        auto to16 = [](float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)); };
        // The left side sets the length. Stereo samples interleave left then right; a shorter
        // right side is filled with silence and a longer one is cut.
        for (std::size_t i = 0; i < sound.left.size(); ++i) {
            pcm.push_back(to16(sound.left[i]));
            if (channels == 2) pcm.push_back(to16(i < sound.right.size() ? sound.right[i] : 0.0f));
        }
        const auto bytes = eb::encodeWav(pcm, channels, sound.rate);
        std::ofstream out(folder / (sound.name + ".wav"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", (folder / (sound.name + ".wav")).c_str());
            return 1;
        }
        list << sound.name << ' ' << static_cast<float>(sound.left.size()) / static_cast<float>(sound.rate) << ' ' << channels << ' '
             << (sound.loop ? "loop" : "once") << '\n';
    }
    return list ? 0 : 1;
}
