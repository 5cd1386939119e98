#pragma once
// The player test level, test/PlayerTest.json, in a test world with 1/60 s frames and physics
// steps.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/CharacterMover.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Footsteps.h"
#include "game/player/Joystick.h"

namespace game::test {

// The parts of the level the tests reach for.
struct PlayerTestRig {
    eb::SceneObject* player = nullptr;
    FPSControllerNEW* controller = nullptr;
    Footsteps* footsteps = nullptr;
    Joystick* movePad = nullptr;
};

// Loads test/PlayerTest.json into the world; an empty rig (and a failed assertion) if it did
// not build.
inline PlayerTestRig loadPlayerTestLevel(eb::World& world) {
    game::registerGameComponents();
    const eb::SceneBuild built = eb::loadScene(world, "test/PlayerTest");
    EXPECT_TRUE(built.ok()) << eb::faultsText(built);
    PlayerTestRig rig;
    rig.player = world.find("Player");
    if (!rig.player) return rig;
    rig.controller = rig.player->get<FPSControllerNEW>();
    rig.footsteps = rig.player->get<Footsteps>();
    if (eb::SceneObject* pad = world.find("MovePad")) rig.movePad = pad->get<Joystick>();
    return rig;
}

class PlayerLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.world.time.fixedDeltaTime = 1.0f / 60.0f;
        rig = loadPlayerTestLevel(t.world);
        ASSERT_TRUE(rig.controller && rig.footsteps && rig.movePad);
        t.step();  // created, scene start (spawn), first frame
    }

    eb::CharacterMover& mover() { return *rig.player->get<eb::CharacterMover>(); }
    eb::SoundSource& footstepSource() { return *rig.player->get<eb::SoundSource>(); }
    eb::ClipPlayer& headBob() { return *t.world.find("Head")->get<eb::ClipPlayer>(); }
    eb::ClipPlayer& flashlightSway() { return *t.world.find("Flashlight")->get<eb::ClipPlayer>(); }
    glm::vec3 position() { return rig.player->transform.position(); }
    // The steps heard now: the surface ("footstepDirt", "footstepWood", "footstepConcrete") of a
    // step playing over the footstep source, or "" when none plays.
    std::string playingClip() {
        for (const eb::Audio::Playing& p : t.world.system<eb::Audio>().playing())
            if (p.source == &footstepSource() && p.kind == eb::Audio::Kind::Over) return surfaceOf(p.clip);
        return "";
    }
    std::string surfaceOf(const std::string& clip) const {
        const Footsteps& f = *rig.footsteps;
        for (const auto& [name, steps] : {std::pair{"footstepDirt", &f.footstepDirt}, std::pair{"footstepWood", &f.footstepWood},
                                          std::pair{"footstepConcrete", &f.footstepConcrete}})
            for (const eb::SoundClipRef& step : *steps)
                if (step && step->name() == clip) return name;
        return "not a step: " + clip;
    }
    // A step that began in a frame, as heard.
    struct Step {
        int frame;
        std::string clip;
        float pitch, gain;
    };
    // Steps the world through `frames` frames and gives the steps that began in them.
    std::vector<Step> stepsDuring(int frames, const std::function<void()>& eachFrame = nullptr) {
        std::vector<Step> out;
        for (int frame = 0; frame < frames; ++frame) {
            if (eachFrame) eachFrame();
            t.step();
            for (const eb::Audio::Playing& p : t.world.system<eb::Audio>().playing())
                if (p.source == &footstepSource() && p.kind == eb::Audio::Kind::Over && p.time <= t.world.time.unscaledDeltaTime * p.pitch * 1.01)
                    out.push_back({frame, p.clip, p.pitch, p.gain});
        }
        return out;
    }

    // The movement pad's knob centre at rest, on 1920 x 1080.
    static constexpr glm::vec2 kKnob{172.8f + 105.6f, 140.4f + 105.6f};

    eb::TestWorld t;
    PlayerTestRig rig;
};

}  // namespace game::test
