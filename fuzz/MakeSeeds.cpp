// Writes the seed inputs of the OGG and font fuzzers into the two folders given: short Vorbis
// clips made with libvorbisenc and a small TrueType font made in code (nothing binary is kept
// in the repository). scripts/fuzz.sh runs it before the fuzzers.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/audio/OggEncoder.h"
#include "tests/engine/audio/SoundTestKit.h"
#include "tests/engine/render/TinyFont.h"

namespace {

void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds OGG_FOLDER FONT_FOLDER\n");
        return 2;
    }
    const std::string ogg = argv[1], font = argv[2];
    write(ogg + "/tone-8k.ogg", oggtest::encodeOgg(eb::soundtest::sine(0.05f, 440, 8000), 8000));
    write(ogg + "/tone-22k.ogg", oggtest::encodeOgg(eb::soundtest::sine(0.2f, 880, 22050), 22050));
    write(font + "/tiny.ttf", tinyfont::make());
    return 0;
}
