/*
 * Calls the sound bank's operations and compares the world's list of playing voices with the
 * expected clip, kind and position. The fixture gives the bank five short clips and a place away
 * from the origin, so a sound played at the origin would be noticed. A voice stays in the list
 * until its clip has run out, so a test either waits for that or counts the overlapping voices.
 */
#include "game/player/soundEffects.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/testing/TestWorld.h"

namespace game {
namespace {

eb::SoundClipRef clip(const char* name) {
    const std::vector<float> samples(4410, 0.25f);  // a tenth of a second
    return eb::SoundClip::fromSamples(name, samples, 1, 44100);
}

class soundEffectsTest : public ::testing::Test {
protected:
    soundEffectsTest() {
        bank.washerLuckaHead = clip("lucka head");
        bank.clickMapOpen = clip("map open");
        bank.clickMapClose = clip("map close");
        bank.velmoraBigHead = clip("big head");
        bank.flashlightLjud = clip("flashlight click");
        holder.transform.setPosition({3, 1, -2});
        t.step();
    }
    std::vector<eb::Audio::Playing> playing() { return t.world.system<eb::Audio>().playing(); }

    eb::TestWorld t;
    eb::SceneObject& holder = t.world.create("SoundEffects");
    soundEffects& bank = holder.add<soundEffects>();
};

TEST_F(soundEffectsTest, EachOperationPlaysItsClipOnceAtTheBank) {
    const struct {
        // Lambdas without captures convert to plain function pointers, which lets the table hold
        // the calls.
        void (*operation)(soundEffects&);
        const char* clip;
    } cases[] = {
        {[](soundEffects& b) { b.seeHeadInLucka(); }, "lucka head"},
        {[](soundEffects& b) { b.mapOpen(); }, "map open"},
        {[](soundEffects& b) { b.mapClose(); }, "map close"},
        {[](soundEffects& b) { b.bigHead(); }, "big head"},
        {[](soundEffects& b) { b.flashlightOnOff(); }, "flashlight click"},
    };
    for (const auto& c : cases) {
        c.operation(bank);
        const auto now = playing();
        // ASSERT ends the test here on a wrong count, since now[0] must not be read from an empty
        // list.
        ASSERT_EQ(now.size(), 1u) << c.clip;
        EXPECT_EQ(now[0].clip, c.clip);
        EXPECT_EQ(now[0].kind, eb::Audio::Kind::AtPoint);
        EXPECT_EQ(now[0].position, glm::vec3(3, 1, -2));
        EXPECT_FALSE(now[0].loop);
        t.stepSeconds(0.3f);  // played to its end, then gone
        EXPECT_TRUE(playing().empty()) << c.clip;
    }
}

TEST_F(soundEffectsTest, TwoCallsInAFrameOverlapAndMovingTheBankMovesOnlyLaterSounds) {
    bank.flashlightOnOff();
    bank.flashlightOnOff();
    EXPECT_EQ(playing().size(), 2u);
    holder.transform.setPosition({-7, 0, 4});
    bank.mapOpen();
    // The frame passes after the move, so a voice that followed the bank would show (-7, 0, 4)
    // instead of its starting point (3, 1, -2).
    t.step();
    const auto now = playing();
    ASSERT_EQ(now.size(), 3u);
    for (const auto& p : now)
        EXPECT_EQ(p.position, p.clip == "map open" ? glm::vec3(-7, 0, 4) : glm::vec3(3, 1, -2)) << p.clip;
}

TEST_F(soundEffectsTest, AMissingClipIsNamedAndPlaysNothing) {
    bank.velmoraBigHead.reset();
    bank.bigHead();
    EXPECT_TRUE(playing().empty());
    // The log has to name both the empty field and the object that holds the bank.
    EXPECT_TRUE(t.logged("velmoraBigHead"));
    EXPECT_TRUE(t.logged("SoundEffects"));
}

}  // namespace
}  // namespace game
