// Writes the navigation bake fuzzer's seed (the fuzz level's own bake) into the folder given.
// scripts/fuzz.sh runs it before the fuzzer.

#include <cstdio>
#include <fstream>
#include <string>

#include "fuzz/NavBakeCheck.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_nav_bake_seed FOLDER\n");
        return 2;
    }
    const std::vector<std::uint8_t> bytes = navbakecheck::seed();
    std::ofstream(std::string(argv[1]) + "/level.nav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::printf("make_nav_bake_seed: %zu bytes\n", bytes.size());
    return 0;
}
