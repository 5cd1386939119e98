#pragma once
// The player test level, test/PlayerTest.json, in a test world with 1/60 s frames and physics
// steps.

#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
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
    std::string playingClip() {
        const eb::SoundSource& s = footstepSource();
        return s.isPlaying() && s.clip ? s.clip->name() : "";
    }

    // The movement pad's knob centre at rest, on 1920 x 1080.
    static constexpr glm::vec2 kKnob{172.8f + 105.6f, 140.4f + 105.6f};

    eb::TestWorld t;
    PlayerTestRig rig;
};

}  // namespace game::test
