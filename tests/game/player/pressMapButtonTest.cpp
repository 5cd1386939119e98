/*
 * Drives the map button on the loaded player level by touch and checks what opening and closing
 * the map does to the HUD, fog, time scale, sounds, footsteps and host commands. The fixture
 * builds on the player level, installs a host that watches commands, then adds the button and
 * wires it to level objects and to plain ones it creates. Tests press with fingers, let frames
 * pass and read the state back. The map's open state carries over between presses, so presses
 * alternate between opening and closing it.
 */
#include "game/player/pressMapButton.h"

#include <functional>
#include <memory>

#include "PlayerLevelFixture.h"

#include "engine/audio/Audio.h"
#include "engine/gui/GuiTexture.h"
#include "engine/host/HostLink.h"
#include "engine/render/RenderSettings.h"
#include "game/player/soundEffects.h"

namespace game {
namespace {

// A host that lets the test look at the game at the moment a command arrives.
struct WatchingHost : eb::Host {
    // Called inside send, before it returns, so a callback sees the game exactly as it stood when
    // the command left. Empty until set, in which case commands are accepted unseen.
    std::function<void(std::string_view, std::string_view)> onSend;
    eb::HostResult send(std::string_view method, std::string_view text) override {
        if (onSend) onSend(method, text);
        return eb::HostResult::success();
    }
};

class pressMapButtonTest : public test::PlayerLevelTest {
protected:
    // The base SetUp must run first: it loads the level and fills rig, which the wiring below
    // reads.
    void SetUp() override {
        PlayerLevelTest::SetUp();
        // The host link takes ownership; the raw pointer only lets tests swap onSend later.
        host = &t.world.system<eb::HostLink>().install(std::make_unique<WatchingHost>());
        host->onSend = [this](std::string_view method, std::string_view text) {
            sent.push_back(std::string(method) + " " + std::string(text));
        };

        auto& bankObject = t.world.create("SoundEffects");
        auto& bank = bankObject.add<soundEffects>();
        // 4410 samples at 44100 Hz last 0.1 s, about six frames: long enough to be found playing
        // just after a press, short enough to wait out.
        bank.clickMapOpen = eb::SoundClip::fromSamples("map open", std::vector<float>(4410, 0.2f), 1, 44100);
        bank.clickMapClose = eb::SoundClip::fromSamples("map close", std::vector<float>(4410, 0.2f), 1, 44100);

        auto& b = t.world.create("MapButton");
        b.transform.setLocalScale({0, 0, 1});
        // The inset covers x 1700 to 1800 and y 900 to 1000, so kButton is its centre.
        b.add<eb::GuiTexture>().pixelInset = {1700, 900, 100, 100};
        button = &b.add<pressMapButton>();
        button->soundEffectsHolder = &bankObject;
        button->mapUpvikt = "map_unfolded";
        button->mapHopvikt = "map_folded";
        button->map = &hidden("Map");
        // The level's own pad, so opening the map hides the control a finger may be holding.
        button->joystick = &rig.movePad->object();
        button->joystickRing = t.world.find("MovePadRing");
        button->HealthMeter = &shown("HealthMeter");
        button->flashlight = t.world.find("Flashlight");
        button->flashlightMap = &hidden("FlashlightMap");
        button->footstepHolder = rig.player;
        button->booksCounter = &shown("BooksCounter");
        button->keyCounter = &shown("KeyCounter");
        button->flashlightButton = &shown("FlashlightButton");
        button->flashlightDarkness = &hidden("FlashlightDarkness");
        button->optionButton = &shown("OptionButton");
        // One frame with everything wired, before a test presses anything.
        t.step();
    }

    eb::SceneObject& shown(const char* name) { return t.world.create(name); }
    eb::SceneObject& hidden(const char* name) {
        auto& o = t.world.create(name);
        o.setActive(false);
        return o;
    }
    void pressButton(int finger = 5) { t.tap(finger, kButton); }
    bool active(const eb::Handle<eb::SceneObject>& o) { return o->activeSelf(); }
    // Clips now playing at a point, in the order the audio system lists them. Footsteps play as
    // Kind::Over, so walking never shows up here.
    std::vector<std::string> oneShots() {
        std::vector<std::string> clips;
        for (const auto& p : t.world.system<eb::Audio>().playing())
            if (p.kind == eb::Audio::Kind::AtPoint) clips.push_back(p.clip);
        return clips;
    }

    static constexpr glm::vec2 kButton{1750, 950};
    WatchingHost* host = nullptr;
    std::vector<std::string> sent;
    pressMapButton* button = nullptr;
};

TEST_F(pressMapButtonTest, UnfoldAndFoldShowAndHideWhatTheMapCovers) {
    pressButton();
    const pressMapButton& m = *button;
    EXPECT_TRUE(m.mapActive);
    EXPECT_TRUE(active(m.map));
    EXPECT_EQ(button->object().get<eb::GuiTexture>()->texture, "map_unfolded");
    for (const auto* h : {&m.joystick, &m.joystickRing, &m.HealthMeter, &m.flashlight, &m.booksCounter,
                          &m.flashlightButton, &m.flashlightDarkness, &m.optionButton, &m.keyCounter})
        EXPECT_FALSE(active(*h)) << (*h)->name << " hidden while the map is open";
    EXPECT_TRUE(active(m.flashlightMap));
    EXPECT_FALSE(t.world.system<eb::RenderSettings>().fog);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 0);
    EXPECT_EQ(oneShots(), std::vector<std::string>{"map open"});

    pressButton();
    EXPECT_FALSE(m.mapActive);
    EXPECT_FALSE(active(m.map));
    EXPECT_EQ(button->object().get<eb::GuiTexture>()->texture, "map_folded");
    // flashlightDarkness is left out: it comes back only if the light was off, which
    // DarknessFollowsTheLightAcrossTheMap covers.
    for (const auto* h : {&m.joystick, &m.joystickRing, &m.HealthMeter, &m.flashlight, &m.booksCounter,
                          &m.flashlightButton, &m.optionButton, &m.keyCounter})
        EXPECT_TRUE(active(*h)) << (*h)->name << " back when the map folds";
    EXPECT_FALSE(active(m.flashlightMap));
    EXPECT_TRUE(t.world.system<eb::RenderSettings>().fog);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    // The second tap comes within the opening click's 0.1 s, so that clip can still be in the
    // list; only the last entry is compared.
    EXPECT_EQ(oneShots().back(), "map close");
    EXPECT_EQ(sent, (std::vector<std::string>{"ADShowNative 101", "ADShowNative 101"}));
}

TEST_F(pressMapButtonTest, HiddenUntilTheMapIsFound) {
    button->object().setActive(false);
    pressButton();
    EXPECT_FALSE(button->mapActive);
    EXPECT_TRUE(sent.empty());
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);

    button->object().setActive(true);  // what picking up the map does
    pressButton();
    EXPECT_TRUE(button->mapActive);
    EXPECT_EQ(sent.size(), 1u);
}

// flashlightOnOff is true when the light is off. With it true, the darkness goes from shown to
// hidden on opening and back to shown on closing; with it false, it stays hidden throughout. Each
// case ends with the map folded, ready for the next.
TEST_F(pressMapButtonTest, DarknessFollowsTheLightAcrossTheMap) {
    const struct {
        bool lightOff;
        bool darkWhileOpen, darkAfterClose;
    } cases[] = {{true, false, true}, {false, false, false}};
    for (const auto& c : cases) {
        button->flashlightOnOff = c.lightOff;
        // Set by hand to match the flag, since writing the field directly bypasses whatever would
        // normally switch the darkness.
        button->flashlightDarkness->setActive(c.lightOff);
        pressButton();
        EXPECT_EQ(active(button->flashlightDarkness), c.darkWhileOpen) << "light off " << c.lightOff;
        pressButton();
        EXPECT_EQ(active(button->flashlightDarkness), c.darkAfterClose) << "light off " << c.lightOff;
    }
}

// Each snapshot is taken inside send, so it must show the state before that press: folded, fog on
// and time scale 1 for the first, open, fog off and time scale 0 for the second.
TEST_F(pressMapButtonTest, EachPressSendsOneCommandBeforeAnythingChanges) {
    struct Seen {
        bool mapActive, mapShown, fog;
        float timeScale;
        std::size_t oneShots;
    };
    std::vector<Seen> seen;
    // Replaces the recorder from SetUp, so sent stays empty in this test.
    host->onSend = [&](std::string_view method, std::string_view text) {
        EXPECT_EQ(method, "ADShowNative");
        EXPECT_EQ(text, "101");
        seen.push_back({button->mapActive, button->map->activeSelf(), t.world.system<eb::RenderSettings>().fog,
                        t.world.time.timeScale, oneShots().size()});
    };
    pressButton();
    t.stepSeconds(0.3f);  // the click ends; scaled time stands, sound runs on real time
    pressButton();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].mapActive);
    EXPECT_FALSE(seen[0].mapShown);
    EXPECT_TRUE(seen[0].fog);
    EXPECT_FLOAT_EQ(seen[0].timeScale, 1);
    EXPECT_EQ(seen[0].oneShots, 0u);
    EXPECT_TRUE(seen[1].mapActive);
    EXPECT_TRUE(seen[1].mapShown);
    EXPECT_FALSE(seen[1].fog);
    EXPECT_FLOAT_EQ(seen[1].timeScale, 0);
    EXPECT_EQ(seen[1].oneShots, 0u);
}

// Finger 1 holds the pad throughout while finger 5 works the button, so the steps must stop
// because of the map and not because the pad was released.
TEST_F(pressMapButtonTest, OpeningStopsTheFootstepsWhileAFingerHoldsThePad) {
    t.press(1, kKnob, 1);
    t.step();
    t.moveTo(1, kKnob + glm::vec2(0, 200));
    ASSERT_FALSE(stepsDuring(30).empty()) << "walking before the map opens";

    t.press(5, kButton);
    t.step();
    t.release(5);
    t.step();
    EXPECT_TRUE(button->mapActive);
    EXPECT_EQ(playingClip(), "") << "stopped in the frame the map opened";
    EXPECT_FALSE(headBob().isPlaying("HeadBobAnimation"));
    t.moveTo(1, kKnob + glm::vec2(30, 180));  // the finger stays on the hidden pad
    // Moving the held finger for another 30 frames must not start the steps again.
    EXPECT_TRUE(stepsDuring(30).empty());
}

// Both points lie inside the button, the second at 1770, 970. Each finger counts as a press of its
// own even in a shared frame, so the map ends folded, time runs again and two commands have gone
// out.
TEST_F(pressMapButtonTest, TwoFingersLiftedTogetherOpenAndCloseAgain) {
    t.press(5, kButton);
    t.press(6, kButton + glm::vec2(20, 20));
    t.step();
    t.release(5);
    t.release(6);
    t.step();
    EXPECT_FALSE(button->mapActive);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    EXPECT_EQ(sent.size(), 2u);
}

}  // namespace
}  // namespace game
