// A frame of the lost game's fade (the native ad, the slow-down, the fade, the game-over text,
// with the rest of the player's health step), and a frame in which the flashlight switches.

#include <memory>

#include <benchmark/benchmark.h>

#include "engine/gui/GuiTexture.h"
#include "engine/host/HostLink.h"
#include "engine/testing/TestWorld.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/EnemyEye.h"
#include "game/enemies/EnemyEye2.h"
#include "game/enemies/NPCMovement.h"
#include "game/level/PlayerHealth.h"
#include "game/level/startGameOverAds.h"
#include "game/player/FlashlightButton.h"
#include "game/player/pressMapButton.h"
#include "game/player/soundEffects.h"

namespace {

// Takes every command and answers nothing, as a host with no ads to show.
struct QuietHost : eb::Host {
    eb::HostResult send(std::string_view, std::string_view) override { return eb::HostResult::success(); }
};

eb::GuiTexture& gui(eb::World& w, const char* name) { return w.create(name).add<eb::GuiTexture>(); }

void BM_FadeFrame(benchmark::State& state) {
    eb::TestWorld t;
    t.world.system<eb::HostLink>().install(std::make_unique<QuietHost>());
    auto& player = t.world.create("Player");
    auto& health = player.add<game::PlayerHealth>();
    health.greenBar = &gui(t.world, "HealthBar");
    health.bloodScreen = &gui(t.world, "BloodScreen");
    health.rivenScreen = &gui(t.world, "RivenScreen");
    health.bloodScreenVelmora = &gui(t.world, "VelmoraScreen");
    auto& black = gui(t.world, "BlackScreen");
    health.blackScreen = &black.object();
    health.gameOverText = &t.world.create("GameOverText");
    health.gameController = &t.world.create("GameController");
    health.gameController->add<game::startGameOverAds>();
    t.step();
    health.health = 0;
    for (auto _ : state) {
        black.color = {0, 0, 0, 0};  // never dark enough to leave the level
        t.world.step();
    }
    state.counters["alpha_per_frame"] = black.color.w;
}
BENCHMARK(BM_FadeFrame)->Unit(benchmark::kMicrosecond);

template <class T>
eb::SceneObject& holder(eb::World& w, const char* name) {
    auto& o = w.create(name);
    o.add<T>().setEnabled(false);  // only the fields the button writes
    return o;
}

void BM_FlashlightSwitchFrame(benchmark::State& state) {
    eb::TestWorld t;
    auto& b = t.world.create("FlashlightButton");
    b.transform.setLocalScale({0, 0, 1});
    b.add<eb::GuiTexture>().pixelInset = {1600, 100, 120, 120};
    auto& button = b.add<game::FlashlightButton>();
    auto& bank = t.world.create("SoundEffects");
    bank.add<game::soundEffects>().flashlightLjud =
        eb::SoundClip::fromSamples("click", std::vector<float>(441, 0.3f), 1, 44100);
    button.soundEffectsHolder = &bank;
    button.FlashlightOff = &t.world.create("Darkness");
    button.mom = &holder<game::AIfollow>(t.world, "Mom");
    button.baby = &holder<game::AIfollow2>(t.world, "Baby");
    button.momEyeFront = &holder<game::EnemyEye>(t.world, "MomEyeFront");
    button.momEyeBack = &holder<game::EnemyEye>(t.world, "MomEyeBack");
    button.babyEyeFront = &holder<game::EnemyEye2>(t.world, "BabyEyeFront");
    button.babyEyeBack = &holder<game::EnemyEye2>(t.world, "BabyEyeBack");
    button.velmora = &holder<game::NPCMovement>(t.world, "Velmora");
    button.mapButton = &holder<game::pressMapButton>(t.world, "MapButton");
    t.step();
    long switches = 0;
    bool wasOff = button.flashlightOn;
    for (auto _ : state) {
        state.PauseTiming();
        t.press(1, {1660, 160});
        t.world.step();
        t.release(1);
        state.ResumeTiming();
        t.world.step();  // the finger is lifted over the button: the light switches
        switches += button.flashlightOn != wasOff;
        wasOff = button.flashlightOn;
    }
    state.counters["switches_per_frame"] = static_cast<double>(switches) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FlashlightSwitchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
