// The steps of the player's health that follow the enemies: the hunting music, the stare
// scream's fade and the baby's Velmora switch.

#include <gtest/gtest.h>

#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/testing/TestWorld.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/FadeHuntMusic.h"
#include "game/enemies/PlayMusic.h"
#include "game/level/PlayerHealth.h"

namespace game {
namespace {

// Gives the player three sound holders to drive: the hunting music starts silent, the level music
// and the stare scream at full volume, so each fade has somewhere to go. The tests set
// PlayerHealth's flags directly and read the volumes after stepping.
class PlayerHealthEnemyLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& player = t.world.create("Player");
        health = &player.add<PlayerHealth>();
        health->greenBar = &t.world.create("Bar").add<eb::GuiTexture>();
        health->huntingMusicHolder = &holder("HuntingMusic", 0);
        hunting = &health->huntingMusicHolder->add<FadeHuntMusic>();
        health->inGameMusicHolder = &holder("LevelMusic", 1);
        health->inGameMusicHolder->add<PlayMusic>();
        health->screenSoundHolder = &holder("StareScream", 1);
        health->screenSoundHolder->add<PlayMusic>();
        t.step();
    }
    eb::SceneObject& holder(const char* name, float volume) {
        auto& o = t.world.create(name);
        auto& s = o.add<eb::SoundSource>();
        // 22050 samples at a rate of 22050 last one second. The tests run longer than that, so the
        // source has to loop or isPlaying would turn false by itself.
        s.clip = eb::SoundClip::fromSamples(name, std::vector<float>(22050, 0.1f), 1, 22050);
        s.loop = true;
        s.setVolume(volume);
        return o;
    }
    eb::SoundSource& huntSource() { return *health->huntingMusicHolder->get<eb::SoundSource>(); }
    eb::SoundSource& levelSource() { return *health->inGameMusicHolder->get<eb::SoundSource>(); }
    eb::SoundSource& screamSource() { return *health->screenSoundHolder->get<eb::SoundSource>(); }

    eb::TestWorld t;
    PlayerHealth* health = nullptr;
    FadeHuntMusic* hunting = nullptr;
};

TEST_F(PlayerHealthEnemyLinksTest, HuntingMusicRisesWhileEitherHuntsAndStopsBelowAFifth) {
    struct Case {
        bool mom, baby;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "mom " << c.mom << " baby " << c.baby);
        // The cases share one world, and the previous one ends with the level music near 0.95, so
        // both volumes go back to their starting values.
        huntSource().setVolume(0);
        levelSource().setVolume(1);
        health->momHuntingPlayer = c.mom;
        health->babyHuntingPlayer = c.baby;
        // At 0.2 a second the hunting music goes from 0 to 0.2 and the level music from 1 to 0.8.
        // A step for each hunter would give 0.4 and 0.6 in the last case.
        t.stepSeconds(1);
        EXPECT_NEAR(huntSource().volume(), 0.2f, 0.005f) << "one fade step a frame, however many hunt";
        EXPECT_NEAR(levelSource().volume(), 0.8f, 0.005f);
        EXPECT_TRUE(hunting->musicOn);
        EXPECT_TRUE(huntSource().isPlaying());

        health->momHuntingPlayer = health->babyHuntingPlayer = false;
        int frames = 0;
        // The cap of 600 frames, ten seconds, ends the loop if the volume never falls. The
        // expected count is 0.15 / 0.2 * 60 = 45 frames.
        while (huntSource().volume() >= 0.05f && frames < 600) {
            EXPECT_TRUE(huntSource().isPlaying()) << "still playing at " << huntSource().volume();
            t.step();
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0f, 0.75f, 0.05f) << "0.2 down to 0.05 at 0.2 a second";
        EXPECT_FALSE(hunting->playMusic);
        // playMusic is already false in the frame that crosses 0.05; musicOn and the source are
        // checked one frame later.
        t.step();
        EXPECT_FALSE(hunting->musicOn);
        EXPECT_FALSE(huntSource().isPlaying()) << "below 0.05 it stops";
        EXPECT_NEAR(levelSource().volume(), 0.95f, 0.01f) << "the level music comes back";
    }
}

TEST_F(PlayerHealthEnemyLinksTest, AWonGameLeavesBothMusicsAlone) {
    // Half volume leaves room to move either way, and the loop tries both the hunted and the
    // unhunted direction.
    huntSource().setVolume(0.5f);
    levelSource().setVolume(0.5f);
    health->playerWon = true;
    for (const bool hunted : {true, false}) {
        health->momHuntingPlayer = hunted;
        t.stepSeconds(1);
        EXPECT_FLOAT_EQ(huntSource().volume(), 0.5f);
        EXPECT_FLOAT_EQ(levelSource().volume(), 0.5f);
    }
    EXPECT_FALSE(hunting->playMusic);
}

TEST_F(PlayerHealthEnemyLinksTest, FadeMusicLowersTheStareScreamEveryFrame) {
    t.stepSeconds(1);
    EXPECT_FLOAT_EQ(screamSource().volume(), 1) << "left alone without the switch";
    health->fadeMusic = true;
    t.stepSeconds(1);
    EXPECT_NEAR(screamSource().volume(), 0.8f, 0.005f);
}

TEST_F(PlayerHealthEnemyLinksTest, TheBabysVelmoraSwitchFadesTheStareScreamBelowFullHealth) {
    auto& baby = t.world.create("Baby").add<AIfollow2>();
    health->monster = &baby.object();
    baby.velmoraActive = true;
    t.stepSeconds(1);
    EXPECT_FLOAT_EQ(screamSource().volume(), 1) << "at full health it does nothing";
    // No hit is taken here, so the three fields are set by hand; 120 lies above full health to
    // show the cap at 100.
    health->health = 50;
    health->healthFull = false;
    health->Tempohealth = 120;
    t.stepSeconds(1);
    EXPECT_NEAR(screamSource().volume(), 0.8f, 0.005f);
    EXPECT_FLOAT_EQ(health->Tempohealth, 100) << "capped";
    // Clearing the switch stops the fade but does not bring the scream back up, so the volume
    // holds at 0.8.
    baby.velmoraActive = false;
    t.stepSeconds(1);
    EXPECT_NEAR(screamSource().volume(), 0.8f, 0.005f) << "the switch is off";
}

}  // namespace
}  // namespace game
