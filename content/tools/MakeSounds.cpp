// Makes every sound of the game as an Ogg Vorbis file named after its content name, and a list
// of them (sounds.txt: name, seconds, channels, "loop" or "once").
//   make_sounds <folder>                 every sound
//   make_sounds <folder> --only NAME     that one sound again, its line of sounds.txt replaced
//   make_sounds <folder> --levels        measures the clips already there against their targets
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/tools/Sounds.h"
#include "content/tools/SoundPacking.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

namespace {

// Writes the clip and returns its line of sounds.txt, or "" after saying what went wrong.
std::string write(const std::filesystem::path& folder, const std::string& name, const tools::Sound& sound) {
    const int channels = sound.right.empty() ? 1 : 2;
    for (const tools::Signal* side : {&sound.left, &sound.right})
        if (std::any_of(side->begin(), side->end(), [](float v) { return !std::isfinite(v); })) {
            std::fprintf(stderr, "make_sounds: %s went out of range (not a number); nothing written\n", name.c_str());
            return "";
        }
    if (std::string problem; !tools::writeShippedSound(name, sound, folder, problem)) {
        std::fprintf(stderr, "make_sounds: %s: %s\n", name.c_str(), problem.c_str());
        return "";
    }
    std::ostringstream line;
    line << name << ' ' << static_cast<float>(sound.left.size()) / static_cast<float>(sound.rate) << ' ' << channels << ' '
         << (sound.loop ? "loop" : "once");
    return line.str();
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// One line per clip of the table: its kind's target, then integrated and loudest short-term
// loudness on headphones and through the phone's speaker, and the peak.
int printLevels(const std::filesystem::path& folder) {
    eb::Log log;
    std::printf("%-18s %-8s %6s | %-13s | %-13s | %s\n", "sound", "kind", "target", "headphones", "phone", "peak");
    std::printf("%-18s %-8s %6s | %6s %6s | %6s %6s | %s\n", "", "", "LUFS", "I", "S max", "I", "S max", "dBFS");
    int missing = 0;
    for (const tools::SoundRecipe& recipe : tools::soundTable()) {
        const eb::SoundClipRef clip = eb::SoundClip::load(recipe.name, (folder / (recipe.name + ".ogg")).string(), log);
        if (clip->empty()) {
            std::printf("%-18s missing\n", recipe.name.c_str());
            ++missing;
            continue;
        }
        const auto& pcm = clip->samples();
        const tools::SoundLoudness l = tools::measureBoth(pcm, clip->channels(), clip->sampleRate());
        int top = 0;
        for (std::int16_t v : pcm) top = std::max(top, std::abs(static_cast<int>(v)));
        std::printf("%-18s %-8s %6.1f | %6.1f %6.1f | %6.1f %6.1f | %5.1f\n", recipe.name.c_str(), tools::kindName(recipe.kind),
                    tools::targetLoudness(recipe.kind), l.headphones.integrated, l.headphones.shortTermMax, l.phone.integrated,
                    l.phone.shortTermMax, 20 * std::log10(std::max(top, 1) / 32768.0));
    }
    return missing ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool one = argc == 4 && std::strcmp(argv[2], "--only") == 0;
    const bool levels = argc == 3 && std::strcmp(argv[2], "--levels") == 0;
    if (argc != 2 && !one && !levels) {
        std::fprintf(stderr, "usage: make_sounds <folder> [--only NAME | --levels]\n");
        return 2;
    }
    if (levels) return printLevels(argv[1]);
    const std::filesystem::path folder = argv[1];
    const std::string only = one ? argv[3] : "";
    std::vector<tools::SoundRecipe> table = tools::soundTable();
    if (one) {
        std::erase_if(table, [&](const tools::SoundRecipe& r) { return r.name != only; });
        if (table.empty()) {
            std::fprintf(stderr, "make_sounds: no sound is called \"%s\"\n", only.c_str());
            return 2;
        }
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // One sound again keeps the other lines as they were, in their order.
    std::vector<std::string> lines = one ? readLines(folder / "sounds.txt") : std::vector<std::string>{};
    for (const tools::SoundRecipe& recipe : table) {
        const tools::Sound sound = tools::makeSound(recipe);
        // Said so that a designer knows the sound would be better made with less bass.
        if (sound.lowsCut > 0) std::printf("make_sounds: %s: lows cut %.0f dB to be heard on a phone\n", recipe.name.c_str(), sound.lowsCut);
        const std::string line = write(folder, recipe.name, sound);
        if (line.empty()) return 1;
        const auto same = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(recipe.name + ' ', 0) == 0; });
        if (same != lines.end()) *same = line;
        else lines.push_back(line);
    }
    std::ofstream list(folder / "sounds.txt");
    for (const std::string& line : lines) list << line << '\n';
    return list ? 0 : 1;
}
