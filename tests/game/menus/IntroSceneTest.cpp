// The menu's intro played live from the Intro scene's room: its events land on their moments
// (the candle, the books one by one, her face at the doorway, the dark, the title), the
// soundtrack keeps to its clock, and it ends when the old movie did. A missing or broken
// Intro scene costs the menu nothing: the intro is skipped with one line saying why.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/gui/GuiText.h"
#include "engine/render/PointLight.h"
#include "engine/video/LiveScene.h"
#include "engine/video/MoviePlayer.h"
#include "tests/game/menus/MenuFileFixture.h"

namespace game {
namespace {

class IntroSceneTest : public MenuFileTest {
protected:
    eb::MoviePlayer& player() { return *t.world.find("video1")->get<eb::MoviePlayer>(); }
    eb::World& room() { return player().liveScene()->world(); }
    bool roomShows(const std::string& name) {
        const eb::SceneObject* o = room().find(name);
        return o && o->activeInHierarchy();
    }
    int booksShown() {
        int n = 0;
        for (int i = 1; i <= 8; ++i) n += roomShows("Book" + std::to_string(i)) ? 1 : 0;
        return n;
    }
    double soundtrack() {
        for (const auto& p : t.world.system<eb::Audio>().playing())
            if (p.clip == "introSoundtrack") return p.time;
        return -1;
    }
};

TEST_F(IntroSceneTest, ItsEventsLandOnTheirMomentsWithTheSoundtrackAndItEndsAtSixSeconds) {
    ASSERT_TRUE(shown("video1"));
    struct Moment {
        float at;        // seconds into the intro
        int books;
        bool mother;
        bool lit;        // the candle burns
        bool titleUp;    // the title shows at all
    };
    const Moment moments[] = {
        {0.5f, 0, false, true, false}, {2.05f, 5, false, true, false}, {3.0f, 8, false, true, false},
        {3.9f, 8, true, true, false},  {5.5f, 8, false, false, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        while (player().time() + 1e-4f < m.at) t.step();
        ASSERT_NE(player().liveScene(), nullptr);
        EXPECT_NEAR(room().time.time, player().time(), 1e-4) << "the room runs on the video's clock";
        EXPECT_NEAR(soundtrack(), player().time(), 1.0 / 30) << "the soundtrack lands on the room's events";
        EXPECT_EQ(booksShown(), m.books);
        EXPECT_EQ(roomShows("Mother"), m.mother);
        const auto* light = room().find("Light")->get<eb::PointLight>();
        EXPECT_EQ(light->intensity > 0.05f, m.lit) << light->intensity;
        const auto* title = room().find("Title")->get<eb::GuiText>();
        EXPECT_EQ(title->color.w > 0, m.titleUp);
    }
    EXPECT_EQ(t.world.log.count(eb::LogLevel::Error), 0);
    int frames = 0;
    while (shown("video1") && frames < 60 * 10) {
        t.step();
        ++frames;
    }
    EXPECT_NEAR(5.5f + static_cast<float>(frames) / 60.0f, 6.0f, 1.5f / 60) << "it ends at six seconds, as the movie did";
    EXPECT_TRUE(ControllerVideo::introSeen);
    EXPECT_LT(soundtrack(), 0);
}

// The same menu with its Intro scene missing or broken.
class BrokenIntroTest : public MenuFileTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        folder = fs::temp_directory_path() / ("eb-broken-intro-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* file : {"Boot.json", "Menu.json"}) fs::copy_file(fs::path("content/scenes") / file, folder / file);
        fs::copy(fs::path("content/scenes/templates"), folder / "templates", fs::copy_options::recursive);
        if (std::string(GetParam()) != "missing") std::ofstream(folder / "Intro.json") << GetParam();
        eb::registerEngineComponents();
        registerGameComponents();
        eb::SceneFiles::registerAll(t.world, folder.string());
        t.world.scenes.loadNow(kBootScene);
        t.step(2);
        ASSERT_EQ(t.world.scenes.activeName(), kMenuScene);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_P(BrokenIntroTest, TheIntroIsSkippedWithOneLineAndTheMenuWorks) {
    t.step();  // the intro would be built in its second frame
    EXPECT_FALSE(shown("video1"));
    EXPECT_EQ(t.world.log.count("cannot play the scene 'Intro'"), 1);
    EXPECT_EQ(t.world.log.count(eb::LogLevel::Error), 1) << "one line, naming what is wrong";
    t.tap(0, middleOf("HelpButton"));
    t.step(2);
    EXPECT_TRUE(shown("HelpMenu")) << "the menu is the player's at once";
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenIntroTest,
                         ::testing::Values("missing", "{\"objects\": [", "{\"objects\": [{\"name\": \"Room\", \"colour\": 3}]}"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Missing" : info.index == 1 ? "NotJson" : "UnknownKey"); });

}  // namespace
}  // namespace game
