/*
 * Checks how PlayerHealth turns hits, Velmora's drain and regrowth into health, a bar, tint
 * alphas, sounds and haptic calls. The fixture builds a small world, wires its objects into the
 * component and steps one frame so the component has started before a test body runs. Tests then
 * call triggerEnter or the health methods directly and step 0.1 s frames to let time-based changes
 * run. Hits act at once, so their results are read before stepping, while the bar, regrowth and
 * fades need a frame. A second fixture repeats the build with a "ScreenEffect" object that takes
 * the place of the three tints.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Rotation.h"
#include "engine/gui/GuiTexture.h"
#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "game/enemies/PlayMusic.h"
#include "game/level/PlayerHealth.h"

namespace game {
namespace {

// The player with his health, the bar and three separate tints, a camera in his head, the
// stare scream and Velmora's model with "Attack". Nothing else runs.
class PlayerHealthTest : public ::testing::Test {
protected:
    void SetUp() override { build(); }

    // Everything must exist and be assigned before the step at the end, because the component
    // reads its screens in that first frame. With sharedEffect a fourth texture named
    // "ScreenEffect" is added, which replaces the three tints without being assigned to any field
    // here.
    void build(bool sharedEffect = false) {
        auto& w = t.world;
        player = &w.create("Player");
        player->tag = "Player";
        head = &w.create("Head", player);
        head->transform.setLocalPosition({0, 1.6f, 0});
        w.create("Main Camera", head).add<eb::Camera>();
        auto gui = [&w](const char* name) -> eb::GuiTexture& {
            auto& o = w.create(name);
            o.transform.setLocalScale({1, 1, 1});
            auto& g = o.add<eb::GuiTexture>();
            // The inset and the alpha of 1 are deliberately not the values expected after the
            // start, so a start that failed to clear them would show.
            g.pixelInset = {10, 10, 50, 50};
            g.color = {0.5f, 0.1f, 0.1f, 1};
            return g;
        };
        bar = &gui("Bar");
        // The bar's own height of 0.4 stands for full health, and later heights are fractions of
        // it. The width of 0.02 has to stay as it is.
        bar->transform().setLocalScale({0.02f, 0.4f, 1});
        blood = &gui("Blood");
        riven = &gui("Riven");
        tint = &gui("VelmoraTint");
        if (sharedEffect) effect = &gui("ScreenEffect");

        auto& scream = w.create("ScreenSound");
        screamSource = &scream.add<eb::SoundSource>();
        // Half volume leaves room both ways, so a step up to 0.52 and a step down to 0.48 can each
        // be seen.
        screamSource->setVolume(0.5f);
        scream.add<PlayMusic>();
        model = &w.create("VelmoraModel");
        model->add<eb::ClipPlayer>().addClip(eb::KeyframeClip("Attack", 1, eb::WrapMode::Loop));

        h = &player->add<PlayerHealth>();
        h->playerHead = head;
        h->greenBar = bar;
        h->bloodScreen = blood;
        h->rivenScreen = riven;
        h->bloodScreenVelmora = tint;
        h->screenSoundHolder = &scream;
        h->velmoraAnim = model;
        h->differentHealtNumbers = 30;
        // 441 samples at 44100 Hz last 0.01 s, less than one 0.1 s frame, so the tests count hit
        // sounds before they step again.
        std::vector<float> samples(441, 0.2f);
        h->playerGethit = eb::SoundClip::fromSamples("hit", samples, 1, 44100);
        t.step();
    }

    // A hit volume's collider, tagged as the enemies tag theirs.
    eb::Collider& volume(const char* tag) {
        // The tests pass this collider to triggerEnter themselves, so its position does not
        // matter; only the tag decides what the hit does.
        auto& o = t.world.create(tag);
        o.tag = tag;
        return o.add<eb::Collider>().makeTrigger();
    }
    int hitSounds() {
        int n = 0;
        // Counts only the hit clip played at a point, which keeps the scream's own source out of
        // the number.
        for (const auto& p : t.world.system<eb::Audio>().playing())
            if (p.clip == "hit" && p.kind == eb::Audio::Kind::AtPoint) ++n;
        return n;
    }

    // At 0.1 s a frame, a rate per second moves a tenth of itself each step: regrowth of 4 a
    // second is 0.4 a step.
    eb::TestWorld t{{.frameTime = 0.1f}};
    eb::SceneObject* player = nullptr;
    eb::SceneObject* head = nullptr;
    eb::SceneObject* model = nullptr;
    eb::GuiTexture* bar = nullptr;
    eb::GuiTexture* blood = nullptr;
    eb::GuiTexture* riven = nullptr;
    eb::GuiTexture* tint = nullptr;
    // Stays null unless build was called with sharedEffect.
    eb::GuiTexture* effect = nullptr;
    eb::SoundSource* screamSource = nullptr;
    PlayerHealth* h = nullptr;
};

TEST_F(PlayerHealthTest, StartClearsTheTintsAndFillsHealth) {
    for (eb::GuiTexture* g : {blood, riven, tint}) {
        EXPECT_EQ(g->pixelInset, (eb::Rect{0, 0, 0, 0}));
        EXPECT_EQ(g->color, glm::vec4(0.5f, 0.1f, 0.1f, 0)) << "alpha 0, the colour kept";
    }
    EXPECT_EQ(h->health, 100);
    EXPECT_TRUE(h->healthFull);
    EXPECT_FLOAT_EQ(bar->transform().localScale().y, 0.4f);
    EXPECT_EQ(bar->color, PlayerHealth::kBarColour80);
}

TEST_F(PlayerHealthTest, BarColourBandAtEachBorder) {
    // Painted on before every case, so the cases below zero can prove that no colour was written
    // at all.
    const glm::vec4 kept{0.1f, 0.2f, 0.3f, 1};
    struct Case {
        float health;
        glm::vec4 colour;
    };
    // Each band includes its lower border: 80 still has the top colour and 79.99 the next one.
    // Zero belongs to the last band, and anything below it matches no band.
    const Case cases[] = {
        {100, PlayerHealth::kBarColour80}, {80, PlayerHealth::kBarColour80},    {79.99f, PlayerHealth::kBarColour60},
        {60, PlayerHealth::kBarColour60},  {59.99f, PlayerHealth::kBarColour40}, {40, PlayerHealth::kBarColour40},
        {39.99f, PlayerHealth::kBarColour20}, {20, PlayerHealth::kBarColour20},  {19.99f, PlayerHealth::kBarColour0},
        {0, PlayerHealth::kBarColour0},    {-0.01f, kept},                        {-15, kept},
    };
    for (const Case& c : cases) {
        bar->color = kept;
        // Health is written directly rather than through a hit, so no regrowth moves it before the
        // bar is read.
        h->health = c.health;
        t.step();
        EXPECT_EQ(bar->color, c.colour) << "health " << c.health;
        EXPECT_FLOAT_EQ(bar->transform().localScale().y, 0.4f * c.health / 100) << "health " << c.health;
        EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0.02f);
    }
}

TEST_F(PlayerHealthTest, TempBlockLeavesTheBarHeight) {
    h->tempBlock = true;
    // Without the block, half health would shrink the bar to 0.2.
    h->health = 50;
    t.step();
    EXPECT_FLOAT_EQ(bar->transform().localScale().y, 0.4f);
    EXPECT_EQ(bar->color, PlayerHealth::kBarColour40) << "the colour still follows";
}

TEST_F(PlayerHealthTest, HitOf45At30HealthLeavesMinus15AndKeepsTheColour) {
    h->health = 30;
    t.step();
    ASSERT_EQ(bar->color, PlayerHealth::kBarColour20);
    // A hit larger than the health left is not cut off at zero: 30 - 45 = -15.
    h->differentHealtNumbers = 45;
    h->triggerEnter(volume("babyBite"));
    EXPECT_FLOAT_EQ(h->health, -15);
    EXPECT_EQ(hitSounds(), 1);
    // The hit has already loaded the timer from the old delay, so changing the delay alone would
    // come too late for this frame; the timer is set as well.
    h->healthBackTid = 100;  // no regrowth in this frame
    h->healthBackTimer = 100;
    t.step();
    EXPECT_EQ(bar->color, PlayerHealth::kBarColour20);
    EXPECT_FLOAT_EQ(bar->transform().localScale().y, 0.4f * -0.15f) << "the bar goes negative";
}

TEST_F(PlayerHealthTest, BiteAndRivenHitsSetTheirTintsAndFlags) {
    // Set before the hit, because the hit copies this delay into healthBackTimer.
    h->healthBackTid = 5;
    h->triggerEnter(volume("babyBite"));
    EXPECT_FLOAT_EQ(h->health, 70);
    EXPECT_FLOAT_EQ(h->Tempohealth, 70);
    EXPECT_TRUE(blood->enabled());
    EXPECT_FLOAT_EQ(blood->color.w, 0.2f);
    EXPECT_FLOAT_EQ(riven->color.w, 0);
    // A bite sets its own tint to 0.2 and also adds 0.2 to Velmora's, which started at 0.
    EXPECT_FLOAT_EQ(tint->color.w, 0.2f);
    EXPECT_TRUE(h->playerBleed);
    EXPECT_TRUE(h->playerHealthBack);
    EXPECT_FALSE(h->healthFull);
    EXPECT_EQ(h->healthBackTimer, 5);

    h->triggerEnter(volume("momRivHand"));
    EXPECT_FLOAT_EQ(h->health, 40);
    EXPECT_FLOAT_EQ(riven->color.w, 0.3f);
    // The second hit adds to Velmora's tint, 0.2 + 0.2, while the riven tint is simply set to 0.3.
    // No frame runs in between, so nothing has faded.
    EXPECT_FLOAT_EQ(tint->color.w, 0.4f);
    EXPECT_TRUE(h->playerRiven);
    EXPECT_EQ(hitSounds(), 2);

    h->triggerEnter(volume("Untagged"));
    EXPECT_FLOAT_EQ(h->health, 40) << "other volumes do nothing";
}

TEST_F(PlayerHealthTest, HitsBuzzShortlyAndTheDeathLongOnce) {
    // The link takes ownership of the recorder; the reference stays usable for reading the calls.
    auto& host = t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
    const auto buzzes = [&host] {
        std::vector<std::string> lengths;
        // Other host calls are skipped, and the text of a haptic call is its length.
        for (const auto& call : host.calls)
            if (call.method == eb::Haptics::kHostCommand) lengths.push_back(call.text);
        return lengths;
    };
    h->triggerEnter(volume("babyBite"));
    h->triggerEnter(volume("momRivHand"));
    EXPECT_EQ(buzzes(), (std::vector<std::string>{"80", "80"}));
    t.step();
    EXPECT_EQ(buzzes().size(), 2u) << "wounded is not dying";
    h->triggerEnter(volume("babyBite"));
    h->triggerEnter(volume("babyBite"));  // 100 - 4 x 30
    // Three frames rather than one show that the long buzz is sent once and not again in each
    // frame below zero.
    t.step(3);
    EXPECT_EQ(buzzes(), (std::vector<std::string>{"80", "80", "80", "80", "600"}));
}

TEST_F(PlayerHealthTest, HitWhileVelmorasTintIs07RaisesItTo09) {
    for (const char* tag : {"babyBite", "momRivHand"}) {
        // Two very different health values show that a hit adds a fixed 0.2 to this tint, whereas
        // the drain computes it from the health left.
        for (float health : {100.0f, 35.0f}) {
            h->health = health;
            tint->color.w = 0.7f;
            h->triggerEnter(volume(tag));
            EXPECT_FLOAT_EQ(tint->color.w, 0.9f) << tag << " at " << health;
        }
    }
}

TEST_F(PlayerHealthTest, HitsAreIgnoredOnceThePlayerIsDead) {
    h->playerIsDead = true;
    h->triggerEnter(volume("babyBite"));
    h->triggerEnter(volume("momRivHand"));
    EXPECT_EQ(h->health, 100);
    EXPECT_EQ(hitSounds(), 0);
    EXPECT_EQ(blood->color.w, 0);
}

TEST_F(PlayerHealthTest, RegrowthStartsAfterTheDelayAndASecondHitResetsIt) {
    // Deliberately not a whole number of frames: after 19 steps 0.05 s remain, so rounding cannot
    // move the end of the delay to another frame.
    h->healthBackTid = 1.95f;
    h->HealthDecreaseBite();
    t.step(19);  // 0.05 s of the delay left
    EXPECT_FLOAT_EQ(h->health, 70) << "nothing grows during the delay";
    t.step();  // the delay runs out in this frame, which already grows
    EXPECT_NEAR(h->health, 70.4f, 1e-4f);
    EXPECT_NEAR(h->Tempohealth, 70.4f, 1e-4f);
    t.step();
    EXPECT_NEAR(h->health, 70.8f, 1e-4f);

    h->HealthDecreaseBite();  // a second hit during regrowth starts the delay over
    EXPECT_EQ(h->healthBackTimer, 1.95f);
    t.step(19);
    // 70.8 - 30 = 40.8, and it stays there through the 19 frames of the renewed delay.
    EXPECT_NEAR(h->health, 40.8f, 1e-4f);
    // The first of these ten frames ends the delay and already grows, so all ten count: 10 x 0.4 =
    // 4.
    t.step(10);
    EXPECT_NEAR(h->health, 44.8f, 1e-3f) << "4 a second once the delay has passed";
}

TEST_F(PlayerHealthTest, WithNoDelayRegrowthStartsAtTheNextFrame) {
    // The delay is left at its initial value here, so the hit loads a timer that holds nothing
    // back.
    h->HealthDecreaseBite();
    t.step();
    EXPECT_NEAR(h->health, 70.4f, 1e-4f);
}

TEST_F(PlayerHealthTest, RegrowthPastFullFadesVelmorasTintThenEnds) {
    h->healthBackTid = 1.5f;
    // The hit is only there to open the regrowth cycle and clear healthFull; the numbers it leaves
    // are overwritten next.
    h->HealthDecreaseBite();
    h->health = 99.9f;
    tint->color.w = 0.15f;
    h->healthBackTimer = 0;
    t.step();  // 100.3: past full, the tint starts its fade
    EXPECT_TRUE(h->playerHealthBack);
    // Two fades act in this frame: the regrowth's 0.04 a second gives 0.004, and the one past full
    // health, 0.5 a second, gives 0.05.
    EXPECT_NEAR(tint->color.w, 0.15f - 0.004f - 0.05f, 1e-5f);
    t.step();  // clamped to 100, full again; the tint fades on while health grows past 100
    EXPECT_TRUE(h->healthFull);
    // About 0.096 was left after the first frame and each frame takes at least 0.05, so these
    // steps are more than enough to reach zero.
    t.step(3);
    EXPECT_FALSE(h->playerHealthBack) << "the cycle ends once the tint is gone";
    EXPECT_EQ(tint->color.w, 0);
    EXPECT_EQ(h->healthBackTimer, 1.5f) << "the delay is loaded for the next cycle";
    EXPECT_EQ(h->health, 100);
    EXPECT_EQ(h->Tempohealth, 100);
}

TEST_F(PlayerHealthTest, BleedFadeRunsOnlyWhileItsFlagIsClear) {
    // A rate of 1 a second takes 0.1 of alpha per frame, so the 0.2 of a bite is gone after two
    // frames of fading.
    h->healthDecayRate = 1;
    h->HealthDecreaseBite();
    h->healthBackTid = 100;
    h->healthBackTimer = 100;
    t.step(3);
    EXPECT_FLOAT_EQ(blood->color.w, 0.2f) << "a hit sets the flag, so its tint stays";
    // Clearing the flag is what lets the fade run; once the tint is gone the component sets it
    // again, which stops the fade until the next clearing.
    h->playerBleed = false;
    t.step();
    EXPECT_NEAR(blood->color.w, 0.1f, 1e-6f);
    t.step(2);
    EXPECT_TRUE(h->playerBleed);
    EXPECT_FALSE(blood->enabled()) << "hidden once faded out";
}

TEST_F(PlayerHealthTest, VelmorasDrainLowersHealthAtItsRateAndSetsHerTint) {
    // The drain scales with frame time: 20 a second over 0.1 s costs 2 health per call.
    h->healthDecayRateBlood = 20;
    h->HealthDecreaseBlood();
    EXPECT_FLOAT_EQ(h->health, 98);
    EXPECT_FLOAT_EQ(h->Tempohealth, 98);
    EXPECT_FLOAT_EQ(tint->color.w, 1 - 98.0f / 100);
    EXPECT_FLOAT_EQ(screamSource->volume(), 0.52f) << "the stare scream comes up";
    auto* anim = model->get<eb::ClipPlayer>();
    EXPECT_TRUE(anim->isPlaying("Attack"));
    EXPECT_EQ(anim->speed("Attack"), 0.5f);
    EXPECT_TRUE(h->playerHealthBack);
    EXPECT_FALSE(h->healthFull);

    // The next call takes Tempohealth from 0 to -2, which gives an alpha of 1.02; the value is not
    // limited to 1.
    h->Tempohealth = 0;
    h->HealthDecreaseBlood();
    EXPECT_FLOAT_EQ(tint->color.w, 1 + 2.0f / 100) << "1 - Tempohealth / startingHealth, past 1 below zero";
}

TEST_F(PlayerHealthTest, HealthIncreaseBloodFadesTheScreamOnlyWhenNotFull) {
    h->HealthIncreaseBlood();
    EXPECT_EQ(screamSource->volume(), 0.5f) << "full health: nothing";
    h->HealthDecreaseBite();
    // Above the maximum on purpose, to show that the call also brings Tempohealth back to 100.
    h->Tempohealth = 130;
    h->HealthIncreaseBlood();
    EXPECT_FLOAT_EQ(screamSource->volume(), 0.48f);
    EXPECT_EQ(h->Tempohealth, 100);
}

TEST_F(PlayerHealthTest, FaceGhostTurnsBodyAndHeadTowardsLookAt) {
    auto& lookAt = t.world.create("LookAt");
    lookAt.transform.setPosition({10, 1.6f, 0});  // to his right
    t.step();
    h->speed = 5;  // half the way per 0.1 s call
    // The aim is from the camera's near plane, 0.3 ahead of the head, to "LookAt".
    const glm::quat towards = eb::lookRotation(glm::vec3(10, 1.6f, 0) - glm::vec3(0, 1.6f, 0.3f));
    const float start = eb::angleBetween(player->transform.rotation(), towards);
    h->faceGhost();
    EXPECT_NEAR(eb::angleBetween(player->transform.rotation(), towards), start / 2, 0.05f);
    // The body's turn already carries the head half way, and the head then turns by itself as
    // well, so it ends up nearer to the aim than the body.
    EXPECT_LT(eb::angleBetween(head->transform.rotation(), towards), start / 2 - 1) << "the head turns on top of its parent";
    // As he turns the near plane's centre moves with him, until he looks straight at her.
    for (int i = 0; i < 20; ++i) h->faceGhost();
    const eb::Transform& camera = t.world.find("Main Camera")->transform;
    EXPECT_LT(eb::angleBetween(camera.forward(), lookAt.transform.position() - camera.position()), 0.5f);
    EXPECT_LT(eb::angleBetween(player->transform.rotation(), head->transform.rotation()), 0.5f);

    const glm::quat before = player->transform.rotation();
    lookAt.transform.setPosition({-10, 1.6f, 0});
    // Either flag alone must stop the turn, so both are cleared and just one is set in each round.
    // "LookAt" has moved to his other side, so a turn would show.
    for (bool PlayerHealth::*stop : {&PlayerHealth::seeVelmoraFreeze, &PlayerHealth::deadPlayer}) {
        h->seeVelmoraFreeze = h->deadPlayer = false;
        h->*stop = true;
        h->faceGhost();
        EXPECT_EQ(player->transform.rotation(), before);
    }
}

TEST_F(PlayerHealthTest, FaceGhostWithoutLookAtDoesNothing) {
    const glm::quat before = player->transform.rotation();
    h->faceGhost();
    EXPECT_EQ(player->transform.rotation(), before);
    EXPECT_FALSE(h->target);
}

class PlayerHealthSharedEffectTest : public PlayerHealthTest {
protected:
    // Runs in place of the base SetUp, so the world is built once, with the shared texture.
    void SetUp() override { build(true); }
};

TEST_F(PlayerHealthSharedEffectTest, BiteSetsTheSharedOverlayTo02ThenRaisesItTo04) {
    EXPECT_EQ(h->bloodScreen, effect);
    EXPECT_EQ(h->rivenScreen, effect);
    EXPECT_EQ(h->bloodScreenVelmora, effect);
    // Still the alpha from the build: the start cleared only the texture that the fields now point
    // to.
    EXPECT_EQ(blood->color.w, 1) << "the separate textures are left alone";
    EXPECT_EQ(effect->color.w, 0);
    h->HealthDecreaseBite();
    // All three fields are one texture, so the bite's own 0.2 and the 0.2 added for Velmora's tint
    // land on the same alpha.
    EXPECT_FLOAT_EQ(effect->color.w, 0.4f);
    h->HealthDecreaseRiven();
    // The riven hit sets the alpha to 0.3, dropping the earlier 0.4, before the shared 0.2 is
    // added.
    EXPECT_FLOAT_EQ(effect->color.w, 0.5f) << "0.3, then 0.2 more";
}

TEST_F(PlayerHealthSharedEffectTest, RegrowthFadesTheSharedOverlayAway) {
    h->HealthDecreaseBite();  // 70 health, overlay 0.4
    t.step(70);               // 7 s of regrowth: 98 health
    // 7 s at 4 a second bring 70 health to 98, still short of full, so only the slow fade has run:
    // 0.4 - 0.28 = 0.12.
    EXPECT_NEAR(effect->color.w, 0.4f - 0.04f * 7, 1e-4f);
    t.step(10);               // past full: the rest fades at 0.5 a second, then the cycle ends
    EXPECT_FALSE(h->playerHealthBack);
    EXPECT_EQ(effect->color.w, 0);
}

}  // namespace
}  // namespace game
