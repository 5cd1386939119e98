/*
 * Checks that lifting a finger over the flashlight button switches the light and passes the new
 * state on to the enemies, the map button, the darkness overlay and the click sound. The first
 * fixture keeps the enemies' behaviours disabled and compares the fields the button writes. The
 * second lets Velmora and the player's health run, so that the same switch is judged by the health
 * lost in a second. In both, the outcome for Velmora depends on whether she sees the player at the
 * moment the light goes off.
 */
#include "game/player/FlashlightButton.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/gui/GuiTexture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/TestWorld.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/EnemyEye.h"
#include "game/enemies/EnemyEye2.h"
#include "game/enemies/NPCMovement.h"
#include "game/level/PlayerHealth.h"
#include "game/player/pressMapButton.h"
#include "game/player/soundEffects.h"

namespace game {
namespace {

// Starts with the light on. The constructor's closing step gives the objects a first frame before
// a test touches the button.
class FlashlightButtonTest : public ::testing::Test {
protected:
    FlashlightButtonTest() {
        auto& b = t.world.create("FlashlightButton");
        // With no scale, pixelInset alone sizes the button: it covers x 1600 to 1720 and y 100 to
        // 220, and kButton is its centre.
        b.transform.setLocalScale({0, 0, 1});
        b.add<eb::GuiTexture>().pixelInset = {1600, 100, 120, 120};
        button = &b.add<FlashlightButton>();
        button->lightOn = "light_on";
        button->lightOff = "light_off";

        auto& bankObject = t.world.create("SoundEffects");
        // 2205 samples at 44100 Hz last 0.05 s, short enough for a 0.2 s wait to end one click
        // before the next.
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

    // The returned reference stays usable because the world owns the behaviour. Disabled, it
    // leaves its fields alone, so a changed value can be put down to the button.
    template <class T>
    T& still(const char* name) {
        T& behaviour = t.world.create(name).add<T>();
        behaviour.setEnabled(false);
        return behaviour;
    }
    void lift(int finger = 3) { t.tap(finger, kButton); }
    // Counts the clicks sounding right now, not all those started; a click that has ended is no
    // longer included.
    int clicks() {
        int n = 0;
        for (const auto& p : t.world.system<eb::Audio>().playing()) n += p.clip == "click";
        return n;
    }
    // Checks everything the switch writes except Velmora's flag, which follows a rule of its own.
    // Mind the polarity: flashlightOn, flashlightOnOff and playerHiding are all true while the
    // light is off.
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
    // Without this wait the first click would still be sounding and the count below would be 2.
    t.stepSeconds(0.2f);
    lift();
    expectLight(true, "after switching on");
    EXPECT_EQ(clicks(), 1) << "the off click has ended; the on click plays";
}

TEST_F(FlashlightButtonTest, OnlyAFingerLiftedOverTheButtonCounts) {
    // Pressed on the button, slid off, lifted elsewhere: nothing.
    t.press(1, kButton);
    t.step();
    // The finger started on the button, so this part shows that the place of the lift decides and
    // not the place of the press.
    t.moveTo(1, {900, 500});
    t.step();
    t.release(1);
    t.step();
    EXPECT_FALSE(button->flashlightOn);
    EXPECT_EQ(clicks(), 0);
    // The button does not push its state at start-up: eyeDistance keeps its initial value until a
    // switch writes one of the two reaches.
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
    // The second finger lands at (1690, 190), still inside the rectangle, so both lifts count in
    // the same frame.
    t.press(2, kButton + glm::vec2(30, 30));
    t.step();
    t.release(1);
    t.release(2);
    t.step();
    // Each lift toggles in turn, lit to dark to lit, so the end state looks untouched and only the
    // two clicks show that both were handled.
    expectLight(true, "off and on again in one frame");
    EXPECT_EQ(clicks(), 2);
}

TEST_F(FlashlightButtonTest, VelmoraIsFooledOnlyIfNotAlreadyStaring) {
    // Off while she stares: she keeps draining.
    velmora->velmoraSeePlayer = true;
    lift();
    ASSERT_TRUE(button->flashlightOn);
    // Her flag is set only if she does not see the player when the light goes off; the switch
    // itself still goes through.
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
    // The button decides at the moment of the switch. Later frames must not look at
    // velmoraSeePlayer again and take the protection away.
    t.step(5);
    EXPECT_TRUE(velmora->playerFlashlightOff);
    lift();
    EXPECT_FALSE(velmora->playerFlashlightOff);
}

// The same rule played out with Velmora's own decisions and the player's health: she stands
// 6 units in front of the player, in her near band, draining 10 a second while she sees him;
// regrowth gives 4 of them back (no delay), so a drained second costs 6.
class FlashlightVelmoraTest : public ::testing::Test {
protected:
    FlashlightVelmoraTest() {
        // Physics steps then match the 1/60 s frames one to one.
        t.world.time.fixedDeltaTime = 1.0f / 60.0f;
        auto& player = t.world.create("Player");
        player.tag = "Player";
        player.add<eb::Collider>().makeCapsule(0.4f, 1.8f, {0, 0.9f, 0});
        health = &player.add<PlayerHealth>();
        health->greenBar = &gui("HealthBar");
        health->bloodScreen = &gui("BloodScreen");
        health->rivenScreen = &gui("RivenScreen");
        health->bloodScreenVelmora = &gui("VelmoraScreen");
        auto& eye = t.world.create("PlayerEye", &player);
        eye.transform.setLocalPosition({0, 1.6f, 0});

        auto& v = t.world.create("Velmora");
        v.transform.setPosition({0, 0.1f, 6});
        v.add<eb::Collider>().makeCapsule(0.3f, 1.8f, {0, 0.9f, 0});
        // Her height then stays put, and with it the line between her eyes and the player's.
        v.add<eb::RigidBody>().useGravity = false;  // she hangs where she is
        velmora = &v.add<NPCMovement>();
        velmora->targetSeePoint = &eye;
        velmora->velmoraEyes = &child(v, "VelmoraEyes", {0, 1.6f, 0});
        velmora->velmoraRight = &child(v, "VelmoraRight", {0.5f, 1.5f, 0});
        velmora->velmoraLeft = &child(v, "VelmoraLeft", {-0.5f, 1.5f, 0});
        // Her distance of 6 lies between 1 and 10, which puts her in the band that drains by
        // killTimeShortDist.
        velmora->minimumRange = 1;
        velmora->middleRange = 10;
        velmora->maximumRange = 20;
        velmora->killTimeShortDist = 10;
        velmora->teleportRepeating = 1000;

        wall = &t.world.create("Wall");
        // Halfway between the player at z = 0 and Velmora at z = 6, so activating the wall blocks
        // her sight without moving either of them.
        wall->transform.setPosition({0, 1.5f, 3});
        wall->add<eb::Collider>().makeBox({4, 3, 0.2f});
        wall->setActive(false);

        auto& b = t.world.create("FlashlightButton");
        b.transform.setLocalScale({0, 0, 1});
        b.add<eb::GuiTexture>().pixelInset = {1600, 100, 120, 120};
        button = &b.add<FlashlightButton>();
        // Velmora is the only target given to this button, so a lift here also has to work with
        // the others left unassigned.
        button->velmora = &v;
        t.step();
    }

    eb::GuiTexture& gui(const char* name) { return t.world.create(name).add<eb::GuiTexture>(); }
    eb::SceneObject& child(eb::SceneObject& parent, const char* name, glm::vec3 at) {
        auto& o = t.world.create(name, &parent);
        o.transform.setLocalPosition(at);
        return o;
    }
    void lift() { t.tap(3, {1660, 160}); }
    // Runs the world on before reading, so the caller must take its "before" value first.
    float healthAfter(float seconds) {
        t.stepSeconds(seconds);
        return health->health;
    }

    eb::TestWorld t;
    PlayerHealth* health = nullptr;
    NPCMovement* velmora = nullptr;
    eb::SceneObject* wall = nullptr;
    FlashlightButton* button = nullptr;
};

TEST_F(FlashlightVelmoraTest, OffWhileSheStaresDrainsOffAfterSheLookedAwayProtects) {
    float before = health->health;
    float after = healthAfter(1);
    ASSERT_TRUE(velmora->velmoraSeePlayer);
    // 10 drained less 4 regrown leaves a net loss of 6 over the second.
    EXPECT_NEAR(before - after, 6, 0.5) << "light on: her drain";

    lift();  // off while she stares
    before = health->health;
    after = healthAfter(1);
    EXPECT_NEAR(before - after, 6, 0.5) << "too late to hide: she keeps draining";

    wall->setActive(true);  // she loses sight of him
    // A few frames let her own logic notice the wall; the flag is checked before going on because
    // the next switches depend on it.
    t.step(5);
    ASSERT_FALSE(velmora->velmoraSeePlayer);
    // The light was switched off under her gaze, which did not protect the player. It must go on
    // and off again while the wall still stands for her flag to be set.
    lift();  // on
    lift();  // off again, unseen
    EXPECT_TRUE(velmora->playerFlashlightOff);
    wall->setActive(false);  // she sees him again, in the dark
    before = health->health;
    after = healthAfter(1);
    EXPECT_TRUE(velmora->velmoraSeePlayer);
    // Not an exact value: with no drain, regrowth may raise the health or leave it at its limit.
    EXPECT_GE(after, before) << "hidden in the dark: no drain";

    lift();  // on: she drains again
    before = health->health;
    after = healthAfter(1);
    EXPECT_FALSE(velmora->playerFlashlightOff);
    EXPECT_NEAR(before - after, 6, 0.5);
}

}  // namespace
}  // namespace game
