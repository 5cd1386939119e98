// Scene files that exist but are not readable files (a folder, a device link, a named pipe in
// the place of Boot.json or of a template file) are faults named by the loader and by the
// check, never scenes silently left out, and reading them never waits.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFiles.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

namespace fs = std::filesystem;

TEST(SceneFilesTest, AFolderDeviceOrPipeInPlaceOfASceneFileIsANamedFault) {
    registerEngineComponents();
    const fs::path folder = fs::temp_directory_path() / ("eb-SceneFilesTest-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "templates");
    fs::create_directories(folder / "Boot.json");
    fs::create_symlink("/dev/zero", folder / "Menu.json");
    std::ofstream(folder / "Room.json") << R"({"objects": [{"name": "Lamp"}]})";
    ASSERT_EQ(::mkfifo((folder / "templates/bits.json").c_str(), 0600), 0);

    const std::vector<std::string> paths = SceneFiles::paths(folder.string());
    EXPECT_EQ(paths, (std::vector<std::string>{(folder / "Boot.json").string(), (folder / "Menu.json").string(),
                                                (folder / "Room.json").string()}));

    const std::vector<SceneFault> faults = SceneFiles::check(folder.string(), nullptr);
    const auto said = [&](const fs::path& file, const char* why) {
        return std::any_of(faults.begin(), faults.end(), [&](const SceneFault& f) {
            return f.text().find(file.string()) != std::string::npos && f.text().find(why) != std::string::npos;
        });
    };
    EXPECT_EQ(faults.size(), 3u);
    EXPECT_TRUE(said(folder / "Boot.json", "is a folder, not a file"));
    EXPECT_TRUE(said(folder / "Menu.json", "is a device, not a file"));
    EXPECT_TRUE(said(folder / "templates/bits.json", "is a named pipe, not a file"));

    TestWorld t;
    SceneFiles::registerAll(t.world, folder.string());
    ASSERT_TRUE(t.world.scenes.has("Boot"));
    t.world.scenes.loadNow("Boot");
    EXPECT_TRUE(t.logged("is a folder, not a file"));
    EXPECT_TRUE(t.logged("scene 'Boot' was not built: 1 faults in " + (folder / "Boot.json").string()));
    t.world.scenes.loadNow("Room");
    EXPECT_NE(t.world.find("Lamp"), nullptr);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace eb
