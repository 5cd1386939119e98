#pragma once
// The player of a test level with its health and the screens the health drives: the health bar,
// the blood, riven and Velmora screens, and a black screen that starts clear.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "game/level/PlayerHealth.h"

namespace game {

struct PlayerWithScreens {
    eb::SceneObject& player;
    PlayerHealth& health;
    eb::GuiTexture& blackScreen;
};

// A full-screen picture in the middle of the screen
inline eb::GuiTexture& screenPicture(eb::World& w, const std::string& name) {
    auto& o = w.create(name);
    o.transform.setPosition({0.5f, 0.5f, 0});
    return o.add<eb::GuiTexture>();
}

inline PlayerWithScreens makePlayerWithScreens(eb::World& w) {
    auto& player = w.create("Player");
    player.tag = "Player";
    auto& health = player.add<PlayerHealth>();
    health.greenBar = &screenPicture(w, "HealthBar");
    health.bloodScreen = &screenPicture(w, "BloodScreen");
    health.rivenScreen = &screenPicture(w, "RivenScreen");
    health.bloodScreenVelmora = &screenPicture(w, "VelmoraScreen");
    auto& black = screenPicture(w, "BlackScreen");
    black.color = {0, 0, 0, 0};
    health.blackScreen = &black.object();
    return {player, health, black};
}

}  // namespace game
