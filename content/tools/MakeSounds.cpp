// Makes every sound of the game as an Ogg Vorbis file named after its content name, and a list
// of them (sounds.txt: name, seconds, channels, "loop" or "once").
//   make_sounds <folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/tools/Sounds.h"
#include "content/tools/SoundPacking.h"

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
        const int channels = sound.right.empty() ? 1 : 2;
        for (const tools::Signal* side : {&sound.left, &sound.right})
            if (std::any_of(side->begin(), side->end(), [](float v) { return !std::isfinite(v); })) {
                std::fprintf(stderr, "make_sounds: %s went out of range (not a number); nothing written\n", sound.name.c_str());
                return 1;
            }
        if (std::string problem; !tools::writeShippedSound(sound, folder, problem)) {
            std::fprintf(stderr, "make_sounds: %s: %s\n", sound.name.c_str(), problem.c_str());
            return 1;
        }
        list << sound.name << ' ' << static_cast<float>(sound.left.size()) / static_cast<float>(sound.rate) << ' ' << channels << ' '
             << (sound.loop ? "loop" : "once") << '\n';
    }
    return list ? 0 : 1;
}
