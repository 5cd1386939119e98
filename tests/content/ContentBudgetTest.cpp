// What the game ships and what its pictures cost on the GPU, printed and held: the content
// folder a phone is given (sounds, pictures, figures, the baked navigation meshes) within
// 12 MB, and the texture memory of every picture the game names, at the size and mip chain
// the renderer gives it (TextureMemory.h).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ContentFolder.h"
#include "engine/core/WholeFile.h"
#include "engine/render/Image.h"
#include "engine/render/TextureMemory.h"
#include "engine/testing/TestScenes.h"
#include "tests/content/ContentList.h"

namespace eb {
namespace {

namespace fs = std::filesystem;

constexpr double kMB = 1e6;
constexpr std::uint64_t kShippedBudget = 12'000'000;
// Pictures that nothing names are left out, as the renderer never loads them.
constexpr std::uint64_t kTextureBudget = 16'000'000;

// The files a tool lists as made (a build tree may still hold files of names no longer made),
// with the list itself; `extra` are made by another tool into the same folder.
std::uint64_t listedBytes(const char* kind, const char* list, const char* extension, std::vector<std::string> extra = {}) {
    const fs::path folder = contentFolder(kind);
    std::error_code error;
    std::uint64_t sum = fs::file_size(folder / list, error);
    for (const contenttest::Entry& e : contenttest::readList(kind, list)) extra.push_back(e.name);
    for (const std::string& name : extra) {
        const std::uintmax_t size = fs::file_size(folder / (name + extension), error);
        if (!error) sum += size;
    }
    return sum;
}

std::uint64_t bytesUnder(const fs::path& path, const std::string& extension = "") {
    std::uint64_t sum = 0;
    std::error_code error;
    if (fs::is_regular_file(path, error)) return fs::file_size(path, error);
    for (const auto& entry : fs::recursive_directory_iterator(path, error))
        if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) sum += entry.file_size();
    return sum;
}

// Every text of the scene files and the game's code: a picture is used when one of them names it.
std::string gameTexts() {
    std::string all;
    std::error_code error;
    for (const fs::path& root : {fs::path(sourceScenesFolder()), fs::path(sourceScenesFolder()).parent_path().parent_path() / "game"})
        for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".json" && ext != ".cpp" && ext != ".h") continue;
            const FileBytes file = readWholeFile(entry.path(), FileCaps::kJson);
            all.append(file.bytes.begin(), file.bytes.end());
        }
    return all;
}

TEST(ContentBudgetTest, TheShippedFolderAndTheTextureMemoryStayInBudget) {
    const fs::path root = contentRoot();
    struct Part {
        const char* what;
        std::uint64_t bytes;
    };
    const std::vector<Part> parts = {{"sounds", listedBytes("sounds", "sounds.txt", ".ogg")},
                                     {"pictures", listedBytes("textures", "textures.txt", ".png", {"houseMap"})},
                                     {"figures", listedBytes("meshes", "meshes.txt", ".ebmesh")},
                                     {"navigation meshes", bytesUnder(root / "navmesh", ".nav")}};
    std::uint64_t shipped = 0;
    for (const Part& p : parts) {
        std::printf("shipped %-18s %6.2f MB\n", p.what, static_cast<double>(p.bytes) / kMB);
        shipped += p.bytes;
    }
    std::printf("shipped content folder %6.2f MB (budget %.0f MB)\n", static_cast<double>(shipped) / kMB, kShippedBudget / kMB);
    ASSERT_GT(parts[0].bytes, 0u) << "no content in " << root;
    EXPECT_LE(shipped, kShippedBudget);

    // Pictures drawn on meshes (a scene's "mainTexture") get their mip chain; the rest are GUI.
    const std::string texts = gameTexts();
    std::uint64_t used = 0, all = 0;
    std::vector<std::pair<std::uint64_t, std::string>> costs;
    std::vector<std::string> pictures = {"houseMap"};
    for (const contenttest::Entry& e : contenttest::readList("textures", "textures.txt")) pictures.push_back(e.name);
    for (const std::string& name : pictures) {
        const fs::path path = root / "textures" / (name + ".png");
        std::string problem;
        const Image image = Image::readPng(path.string(), problem);
        ASSERT_TRUE(problem.empty()) << name << ": " << problem;
        const bool onMeshes = std::regex_search(texts, std::regex("\"mainTexture\"\\s*:\\s*\"" + name + "\""));
        // Named whole, or by a stem the code numbers ("mapMarker" + the eighth).
        const std::string stem = name.substr(0, name.find_last_not_of("0123456789") + 1);
        const bool named = texts.find('"' + name + '"') != std::string::npos || texts.find('"' + stem + "\" +") != std::string::npos;
        const std::uint64_t bytes = textureBytes(image.width, image.height, onMeshes);
        all += bytes;
        if (named) used += bytes;
        costs.emplace_back(bytes, name + (named ? "" : " (named nowhere)"));
    }
    std::sort(costs.rbegin(), costs.rend());
    for (std::size_t i = 0; i < std::min<std::size_t>(costs.size(), 12); ++i)
        std::printf("texture %-36s %5.2f MB\n", costs[i].second.c_str(), static_cast<double>(costs[i].first) / kMB);
    std::printf("texture memory of the pictures the game names %6.2f MB (budget %.0f MB); of all %6.2f MB\n",
                static_cast<double>(used) / kMB, kTextureBudget / kMB, static_cast<double>(all) / kMB);
    RecordProperty("shippedBytes", std::to_string(shipped));
    RecordProperty("textureBytes", std::to_string(used));
    EXPECT_GT(used, 0u);
    EXPECT_LE(used, kTextureBudget);
}

}  // namespace
}  // namespace eb
