// The one-shot scares and the washing machine's hatch.
#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/TestWorld.h"
#include "game/enemies/TriggerBigHead.h"
#include "game/enemies/TriggerMomFly.h"
#include "game/enemies/WashingMashineTrigger.h"
#include "game/player/soundEffects.h"

namespace game {
namespace {

// 22050 samples at 44100 a second make half a second of sound, long enough to be still playing
// when heard() looks a frame later.
eb::SoundClipRef clip(const char* name) {
    return eb::SoundClip::fromSamples(name, std::vector<float>(22050, 0.2f), 1, 44100);
}

// The tests call triggerEnter() by hand to try each script's rule alone; only the last one lets
// the physics find the overlap. The members are built before the constructor body runs, so the
// bank already exists when its clips are filled in.
class ScareTriggersTest : public ::testing::Test {
protected:
    ScareTriggersTest() {
        bank.velmoraBigHead = clip("big head");
        bank.washerLuckaHead = clip("lucka head");
        t.step();
    }

    // Only the tag tells the player from any other body here; the shape is the same for all.
    eb::Collider& body(const char* name, const char* tag) {
        auto& o = t.world.create(name);
        o.tag = tag;
        return o.add<eb::Collider>().makeCapsule(0.4f, 1.8f);
    }
    eb::SceneObject& hidden(const char* name) {
        auto& o = t.world.create(name);
        o.setActive(false);
        return o;
    }
    // Counts the sounds playing at this moment, so two overlapping plays of one clip give 2 and a
    // finished one no longer counts.
    int heard(const std::string& name) {
        int n = 0;
        for (const auto& p : t.world.system<eb::Audio>().playing()) n += p.clip == name;
        return n;
    }

    // Must stay the first member: the initialisers below create their objects in this world, and
    // members are built in the order they are declared.
    eb::TestWorld t;
    eb::SceneObject& bankObject = t.world.create("SoundEffects");
    soundEffects& bank = bankObject.add<soundEffects>();
    eb::Collider& player = body("Player", "Player");
};

TEST_F(ScareTriggersTest, TheOneShotsShowTheirFigureAndRemoveThemselves) {
    auto& head = hidden("BigHead");
    auto& headZone = t.world.create("BigHeadTrigger");
    auto& bigHead = headZone.add<TriggerBigHead>();
    bigHead.bigHead = &head;
    bigHead.soundHolder = &bankObject;
    auto& fly = hidden("MomFly");
    auto& flyZone = t.world.create("MomFlyTrigger");
    auto& momFly = flyZone.add<TriggerMomFly>();
    momFly.momFly = &fly;
    // Taken before the scares fire, to tell afterwards whether the trigger objects are gone.
    eb::Handle<eb::SceneObject> headTrigger(&headZone), flyTrigger(&flyZone);
    t.step();

    // The figure and the sound come within the call, but the removal waits for the step, so both
    // scripts can still be used until then.
    bigHead.triggerEnter(player);
    momFly.triggerEnter(player);
    EXPECT_TRUE(head.activeSelf());
    EXPECT_TRUE(fly.activeSelf());
    EXPECT_EQ(heard("big head"), 1);
    t.step();
    EXPECT_FALSE(headTrigger) << "the head's trigger is gone after its frame";
    EXPECT_FALSE(flyTrigger);
}

TEST_F(ScareTriggersTest, BodiesNotTaggedPlayerNeverFire) {
    auto& head = hidden("BigHead");
    auto& bigHead = t.world.create("BigHeadTrigger").add<TriggerBigHead>();
    bigHead.bigHead = &head;
    bigHead.soundHolder = &bankObject;
    auto& fly = hidden("MomFly");
    auto& momFly = t.world.create("MomFlyTrigger").add<TriggerMomFly>();
    momFly.momFly = &fly;
    auto& hatch = t.world.create("Lucka").add<eb::MeshRenderer>(eb::PrimitiveShape::Cylinder);
    hatch.material.mainTexture = "luckaNoHead";
    auto& washer = t.world.create("WashingMachine").add<WashingMashineTrigger>();
    washer.Lucka = &hatch;
    washer.luckaHead = "luckaHead";
    washer.soundEffectsHolder = &bankObject;
    t.step();

    // The lower-case "player" shows that the tag is compared with its case.
    for (const char* tag : {"Untagged", "babyBite", "momRivHand", "Terrain", "player"}) {
        // Each round adds a fresh body and calls all three scripts with it, then steps so that a
        // removal asked for by mistake would take effect.
        eb::Collider& other = body("Other", tag);
        bigHead.triggerEnter(other);
        momFly.triggerEnter(other);
        washer.triggerEnter(other);
        t.step();
        EXPECT_FALSE(head.activeSelf()) << tag;
        EXPECT_FALSE(fly.activeSelf()) << tag;
        EXPECT_EQ(hatch.material.mainTexture, "luckaNoHead") << tag;
        EXPECT_FALSE(bigHead.destroyRequested()) << tag;
        EXPECT_FALSE(momFly.object().destroyRequested()) << tag;
    }
    EXPECT_TRUE(t.world.system<eb::Audio>().playing().empty());
}

TEST_F(ScareTriggersTest, TheHatchShowsTheHeadOnEveryEntryUnlessSeeHeadIsSet) {
    auto& hatch = t.world.create("Lucka").add<eb::MeshRenderer>(eb::PrimitiveShape::Cylinder);
    hatch.material.mainTexture = "luckaNoHead";
    auto& washer = t.world.create("WashingMachine").add<WashingMashineTrigger>();
    washer.Lucka = &hatch;
    washer.luckaHead = "luckaHead";
    washer.luckaNoHead = "luckaNoHead";
    washer.soundEffectsHolder = &bankObject;
    t.step();

    washer.triggerEnter(player);
    EXPECT_EQ(hatch.material.mainTexture, "luckaHead");
    EXPECT_EQ(heard("lucka head"), 1);
    // Without this reset the next check would pass on the texture left by the first entry.
    hatch.material.mainTexture = "luckaNoHead";  // as a scene might put it back
    washer.triggerEnter(player);
    EXPECT_EQ(hatch.material.mainTexture, "luckaHead") << "the scare repeats";
    // No step lies between the two entries, so the first sound is still playing and the count
    // rises from 1 to 2.
    EXPECT_EQ(heard("lucka head"), 2);
    t.step();
    EXPECT_FALSE(washer.destroyRequested()) << "the hatch's trigger stays";

    // The flag stops the picture and the sound together: the texture stays as set below and the
    // count stays at 2.
    washer.seeHead = true;
    hatch.material.mainTexture = "luckaNoHead";
    washer.triggerEnter(player);
    EXPECT_EQ(hatch.material.mainTexture, "luckaNoHead");
    EXPECT_EQ(heard("lucka head"), 2);
}

TEST_F(ScareTriggersTest, WalkingIntoTheVolumeFiresThroughThePhysics) {
    t.world.time.fixedDeltaTime = 1.0f / 60.0f;
    auto& head = hidden("BigHead");
    auto& zone = t.world.create("BigHeadTrigger");
    zone.transform.setPosition({0, 1, 5});
    zone.add<eb::Collider>().makeBox({4, 3, 2}).makeTrigger();
    auto& bigHead = zone.add<TriggerBigHead>();
    bigHead.bigHead = &head;
    bigHead.soundHolder = &bankObject;
    eb::Handle<eb::SceneObject> trigger(&zone);
    // He starts five units from the zone's centre, outside it, so that walking on makes a real
    // entry.
    player.object().transform.setPosition({0, 1, 0});
    t.step();
    // At 0.1 a frame he reaches the zone's centre, z = 5, at frame 50, so 120 frames are ample.
    // The loop ends as soon as the trigger is gone, while the half-second sound can still be
    // heard.
    for (int frame = 0; frame < 120 && trigger; ++frame) {
        player.object().transform.setPosition({0, 1, static_cast<float>(frame) * 0.1f});
        t.step();
    }
    EXPECT_TRUE(head.activeSelf());
    EXPECT_FALSE(trigger);
    EXPECT_EQ(heard("big head"), 1);
}

}  // namespace
}  // namespace game
