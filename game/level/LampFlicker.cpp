#include "game/level/LampFlicker.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/render/PointLight.h"

namespace game {

void LampFlicker::fields(eb::FieldVisitor& f) {
    f.field("period", period).nonNegative();  // 0: a steady lamp
    f.field("stutter", stutter).nonNegative();
    f.field("lowest", lowest).range(0, 1);    // a share of the lamp's full intensity
}

void LampFlicker::sceneStart() {
    light = object().get<eb::PointLight>();
    if (!light) {
        world().log.error("LampFlicker on '" + object().name + "' has no PointLight to flicker");
        return;
    }
    full = light->intensity;
    // Lamps of the same name in other rooms still stutter apart: their places differ.
    const glm::vec3 at = transform().position();
    seed = static_cast<unsigned>(std::hash<std::string>{}(object().name + std::to_string(at.x) + std::to_string(at.z))) | 1u;
    next = draw() * period;
}

float LampFlicker::draw() {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return static_cast<float>(seed % 10000) / 10000.0f;
}

void LampFlicker::frame() {
    if (!light || period <= 0) return;
    clock += world().time.deltaTime;
    if (clock > next + stutter) next = clock + period * (0.5f + draw());
    float share = 1;
    if (clock >= next) {
        // A few quick blinks inside the stutter, deepest in its middle.
        const float t = (clock - next) / std::max(stutter, 0.01f);
        const float blink = 0.5f + 0.5f * std::sin(t * 40.0f + static_cast<float>(seed % 7));
        share = 1 - (1 - lowest) * std::sin(3.14159f * t) * blink;
    }
    light->intensity = full * share;
}

}  // namespace game
