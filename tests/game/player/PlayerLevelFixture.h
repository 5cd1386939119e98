#pragma once
// The player test level in a test world with 1/60 s frames and physics steps.

#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/CharacterMover.h"
#include "engine/testing/TestWorld.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Footsteps.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerTestLevel.h"

namespace game::test {

class PlayerLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.world.time.fixedDeltaTime = 1.0f / 60.0f;
        rig = buildPlayerTestLevel(t.world);
        t.world.scenes.add(kPlayerTestScene, [](eb::World&) {});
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
