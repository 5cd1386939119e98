// The enemies on the real level make themselves heard: each one's own sound plays from the
// start, positioned where it is, and reaches a listener 10 m away at no less than half the
// level music's volume, so a player hears it coming before it can reach him.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "tests/game/level/HouseLevelFixture.h"

namespace game {
namespace {

class EnemySoundsOnTheLevelTest : public test::HouseLevelTest {};

TEST_F(EnemySoundsOnTheLevelTest, EachEnemyIsHeardTenMetresAwayFromTheStart) {
    auto& audio = t.world.system<eb::Audio>();
    const auto* music = find("InGameMusic").get<eb::SoundSource>();
    ASSERT_NE(music, nullptr);
    eb::SceneObject& player = find("Player");
    eb::SceneObject& camera = find("Main Camera");
    t.stepSeconds(1);
    for (const char* name : {"Velmora", "Mother", "Baby"}) {
        eb::SceneObject& enemy = find(name);
        // Its loudest own sound, with the listener put 10 m beside it at the same height.
        float loudest = 0;
        std::vector<const eb::SoundSource*> sources;
        for (auto* s : enemy.getAll<eb::SoundSource>()) sources.push_back(s);
        for (const eb::Transform* child : enemy.transform.children())
            for (auto* s : child->object().getAll<eb::SoundSource>()) sources.push_back(s);
        for (const eb::SoundSource* s : sources) {
            if (!s->isPlaying() || !s->loop) continue;
            const glm::vec3 at = s->transform().position();
            const glm::vec3 eye = camera.transform.position() - player.transform.position();
            player.transform.setPosition(at + glm::vec3(10, 0, 0) - eye);
            t.step();
            EXPECT_NEAR(glm::length(audio.listenerPosition() - s->transform().position()), 10, 0.2f) << name;
            loudest = std::max(loudest, audio.heardGain(*s));
        }
        EXPECT_GE(loudest, 0.5f * music->volume()) << name << " is not heard 10 m away";
    }
}

}  // namespace
}  // namespace game
