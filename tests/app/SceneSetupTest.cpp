#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/SceneSetup.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/testing/TestWorld.h"

namespace app {
namespace {

// The app starts in the boot scene from its file, which opens the menu from its file; a touch
// lifted on the play button's picture opens the difficulty screen.
TEST(SceneSetupTest, TheBootSceneOpensTheMenuWhoseButtonsWork) {
    eb::TestWorld t({.width = 1280, .height = 720});
    t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
    registerSceneFiles(t.world);
    t.world.scenes.loadNow("Boot");
    t.step(2);
    ASSERT_EQ(t.world.scenes.activeName(), "Menu");
    // The intro video plays first and holds the input: the buttons are for after it.
    for (int i = 0; i < 60 * 30 && t.world.find("video1"); ++i) t.step();

    eb::SceneObject* play = t.world.find("PlayButton");
    ASSERT_TRUE(play);
    const eb::Rect button = play->get<eb::GuiTexture>()->screenRect();
    // The plate covers its inset only: 200 x 56 dp around the point it is placed at, a dp being
    // 2 pixels on a 720-pixel-high screen.
    EXPECT_FLOAT_EQ(button.width, 400);
    EXPECT_FLOAT_EQ(button.height, 112);
    EXPECT_FALSE(t.world.find("difficultyMenu"));  // hidden objects are not found

    const glm::vec2 centre{button.x + button.width / 2, button.y + button.height / 2};
    t.press(0, centre);
    t.step();
    t.release(0);
    t.step(2);
    EXPECT_TRUE(t.world.find("difficultyMenu"));
    EXPECT_FALSE(t.world.find("MenuButtons"));
}

// The test folder's files are scenes by their names, after the game's own, whose build indices
// stay as they were.
TEST(SceneSetupTest, TheTestFolderHoldsScenesByTheirNames) {
    eb::TestWorld t;
    registerSceneFiles(t.world);
    EXPECT_EQ(t.world.scenes.indexOf("Boot"), 0);
    EXPECT_LT(t.world.scenes.indexOf("Scene"), t.world.scenes.indexOf("PlayerTest"));
    EXPECT_FALSE(t.world.scenes.has("test/PlayerTest"));
    t.world.scenes.loadNow("PlayerTest");
    t.step();
    EXPECT_TRUE(t.world.find("Player"));
    EXPECT_TRUE(t.world.find("MovePad"));
}

// --check-scenes reads the test folder too: a fault there fails the check, named by its file.
TEST(SceneSetupTest, CheckScenesFindsAFaultInATestScene) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "check-scenes";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "test");
    std::ofstream(folder / "Good.json") << R"({"objects": [{"name": "A"}]})";
    std::ofstream(folder / "test" / "Bad.json") << R"({"objects": [{"name": "B", "components": [{"type": "NoSuchThing"}]}]})";

    std::FILE* out = std::tmpfile();
    ASSERT_TRUE(out);
    EXPECT_EQ(checkScenes(out, folder.string()), 1);
    std::rewind(out);
    std::string printed(4096, '\0');
    printed.resize(std::fread(printed.data(), 1, printed.size(), out));
    std::fclose(out);
    EXPECT_NE(printed.find("Bad.json"), std::string::npos) << printed;
    EXPECT_NE(printed.find("2 scene files"), std::string::npos) << printed;
}

}  // namespace
}  // namespace app
