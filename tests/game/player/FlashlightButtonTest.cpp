#include "game/player/FlashlightButton.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/gui/GuiTexture.h"
#include "engine/testing/TestWorld.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/EnemyEye.h"
#include "game/enemies/EnemyEye2.h"
#include "game/enemies/NPCMovement.h"
#include "game/player/pressMapButton.h"
#include "game/player/soundEffects.h"

namespace game {
namespace {

class FlashlightButtonTest : public ::testing::Test {
protected:
    FlashlightButtonTest() {
        auto& b = t.world.create("FlashlightButton");
        b.transform.setLocalScale({0, 0, 1});
        b.add<eb::GuiTexture>().pixelInset = {1600, 100, 120, 120};
        button = &b.add<FlashlightButton>();
        button->lightOn = "light_on";
        button->lightOff = "light_off";

        auto& bankObject = t.world.create("SoundEffects");
        bankObject.add<soundEffects>().flashlightLjud =
            eb::SoundClip::fromSamples("click", std::vector<float>(2205, 0.3f), 1, 44100);
        button->soundEffectsHolder = &bankObject;
        auto& darkness = t.world.create("FlashlightDarkness");
        darkness.setActive(false);
        button->FlashlightOff = &darkness;

        // The enemies' own logic stays off: only the fields the button writes matter here.
        mom = &still<AIfollow>("Mom");
        baby = &still<AIfollow2>("Baby");
        eyes = {&still<EnemyEye>("MomEyeFront"), &still<EnemyEye>("MomEyeBack"), &still<EnemyEye2>("BabyEyeFront"),
                &still<EnemyEye2>("BabyEyeBack")};
        velmora = &still<NPCMovement>("Velmora");
        map = &still<pressMapButton>("MapButton");
        button->mom = &mom->object();
        button->baby = &baby->object();
        button->momEyeFront = &eyes[0]->object();
        button->momEyeBack = &eyes[1]->object();
        button->babyEyeFront = &eyes[2]->object();
        button->babyEyeBack = &eyes[3]->object();
        button->velmora = &velmora->object();
        button->mapButton = &map->object();
        t.step();
    }

    template <class T>
    T& still(const char* name) {
        T& behaviour = t.world.create(name).add<T>();
        behaviour.setEnabled(false);
        return behaviour;
    }
    void lift(int finger = 3) { t.tap(finger, kButton); }
    int clicks() {
        int n = 0;
        for (const auto& p : t.world.system<eb::Audio>().playing()) n += p.clip == "click";
        return n;
    }
    void expectLight(bool lit, const char* when) {
        const float reach = lit ? FlashlightButton::kEyeReachLit : FlashlightButton::kEyeReachDark;
        EXPECT_EQ(button->flashlightOn, !lit) << when;
        EXPECT_EQ(button->FlashlightOff->activeSelf(), !lit) << when;
        EXPECT_EQ(button->object().get<eb::GuiTexture>()->texture, lit ? "light_on" : "light_off") << when;
        EXPECT_EQ(map->flashlightOnOff, !lit) << when;
        EXPECT_EQ(mom->playerHiding, !lit) << when;
        EXPECT_EQ(baby->playerHiding, !lit) << when;
        for (EnemySight* eye : eyes) EXPECT_FLOAT_EQ(eye->eyeDistance, reach) << eye->object().name << " " << when;
    }

    static constexpr glm::vec2 kButton{1660, 160};
    eb::TestWorld t;
    FlashlightButton* button = nullptr;
    AIfollow* mom = nullptr;
    AIfollow2* baby = nullptr;
    std::vector<EnemySight*> eyes;
    NPCMovement* velmora = nullptr;
    pressMapButton* map = nullptr;
};

TEST_F(FlashlightButtonTest, OffAndOnAgainWriteTheWholeHouse) {
    lift();
    expectLight(false, "after switching off");
    EXPECT_EQ(clicks(), 1);
    t.stepSeconds(0.2f);
    lift();
    expectLight(true, "after switching on");
    EXPECT_EQ(clicks(), 1) << "the off click has ended; the on click plays";
}

TEST_F(FlashlightButtonTest, OnlyAFingerLiftedOverTheButtonCounts) {
    // Pressed on the button, slid off, lifted elsewhere: nothing.
    t.press(1, kButton);
    t.step();
    t.moveTo(1, {900, 500});
    t.step();
    t.release(1);
    t.step();
    EXPECT_FALSE(button->flashlightOn);
    EXPECT_EQ(clicks(), 0);
    EXPECT_FLOAT_EQ(eyes[0]->eyeDistance, 20) << "the scene's value until the first switch";

    // Landed elsewhere, slid over the button, lifted there: the light goes off.
    t.press(2, {900, 500});
    t.step();
    t.moveTo(2, kButton);
    t.step();
    EXPECT_FALSE(button->flashlightOn) << "holding over it is not yet a press";
    t.release(2);
    t.step();
    expectLight(false, "lifted over the button");
}

TEST_F(FlashlightButtonTest, TwoFingersLiftedInOneFrameSwitchTwice) {
    t.press(1, kButton);
    t.press(2, kButton + glm::vec2(30, 30));
    t.step();
    t.release(1);
    t.release(2);
    t.step();
    expectLight(true, "off and on again in one frame");
    EXPECT_EQ(clicks(), 2);
}

TEST_F(FlashlightButtonTest, VelmoraIsFooledOnlyIfNotAlreadyStaring) {
    // Off while she stares: she keeps draining.
    velmora->velmoraSeePlayer = true;
    lift();
    ASSERT_TRUE(button->flashlightOn);
    EXPECT_FALSE(velmora->playerFlashlightOff);

    // On clears her flag; she looks away; off again protects the player.
    velmora->playerFlashlightOff = true;  // as an earlier switch may have left it
    lift();
    EXPECT_FALSE(velmora->playerFlashlightOff) << "switching on always clears it";
    velmora->velmoraSeePlayer = false;
    lift();
    EXPECT_TRUE(velmora->playerFlashlightOff);

    // Staring again later does not undo it; switching on does.
    velmora->velmoraSeePlayer = true;
    t.step(5);
    EXPECT_TRUE(velmora->playerFlashlightOff);
    lift();
    EXPECT_FALSE(velmora->playerFlashlightOff);
}

}  // namespace
}  // namespace game
