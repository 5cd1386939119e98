// Draws every picture of the game as a PNG named after its content name, and a list of them
// (textures.txt: name, width, height, "tiles" or "once").
//   make_textures <folder> [--sheet <sheet.png>]
// The sheet puts every picture side by side on a grey ground, to look them over at once.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/tools/PictureSizes.h"
#include "content/tools/Pictures.h"
#include "engine/core/Log.h"

namespace {

bool writeSheet(const std::vector<tools::Picture>& pictures, const std::string& path, eb::Log& log) {
    constexpr int kWidth = 2048, kGap = 8;
    int x = 0, y = 0, row = 0;
    std::vector<std::pair<int, int>> places;
    for (const auto& p : pictures) {
        const int w = std::min(p.canvas.width(), kWidth);
        if (x + w > kWidth) {
            x = 0;
            y += row + kGap;
            row = 0;
        }
        places.emplace_back(x, y);
        x += w + kGap;
        row = std::max(row, p.canvas.height());
    }
    tools::Canvas sheet(kWidth, y + row, tools::rgb(96, 96, 96));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const tools::Canvas& c = pictures[i].canvas;
        for (int py = 0; py < c.height(); ++py)
            for (int px = 0; px < c.width() && places[i].first + px < kWidth; ++px)
                sheet.blend(places[i].first + px, places[i].second + py, c.at(px, py));
    }
    return sheet.image().writePng(path, log);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--sheet")) {
        std::fprintf(stderr, "usage: make_textures <folder> [--sheet <sheet.png>]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    eb::Log log;
    log.setEcho(true);
    const std::vector<tools::Picture> pictures = tools::allPictures();
    if (argc == 4 && !writeSheet(pictures, argv[3], log)) return 1;
    std::ofstream list(folder / "textures.txt");
    for (const tools::Picture& picture : pictures) {
        const eb::Image shipped = tools::shippedImage(picture);
        if (!shipped.writePng((folder / (picture.name + ".png")).string(), log)) return 1;
        list << picture.name << ' ' << shipped.width << ' ' << shipped.height << ' '
             << (picture.tiles ? "tiles" : "once") << '\n';
    }
    return list ? 0 : 1;
}
