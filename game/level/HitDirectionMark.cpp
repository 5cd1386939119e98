#include "game/level/HitDirectionMark.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/SoundField.h"
#include "game/level/PlayerHealth.h"

namespace game {

void HitDirectionMark::fields(eb::FieldVisitor& f) {
    f.ref("mark", mark, eb::Need::Required);
    f.ref("view", view);
    soundField(f, "hitHand", hitHand, *this);
    soundField(f, "hitBite", hitBite, *this);
    f.field("showSeconds", showSeconds);
    f.field("edge", edge);
    f.field("alpha", alpha);
}

void HitDirectionMark::sceneStart() {
    if (!view) view = world().find("Main Camera");
    if (mark) mark->setEnabled(false);
}

glm::vec2 HitDirectionMark::placeFor(glm::vec3 attacker) const {
    const eb::Transform& eye = view ? view->transform : transform();
    const glm::vec3 local = eye.inverseTransformDirection(attacker - eye.position());
    // Ahead is the top edge, behind the bottom, and the sides are the sides: the attacker's
    // bearing on the ground, whatever the view's pitch.
    const float bearing = std::atan2(local.x, local.z);
    return {0.5f + edge * std::sin(bearing), 0.5f + edge * std::cos(bearing)};
}

void HitDirectionMark::triggerEnter(eb::Collider& other) {
    const std::string& tag = other.object().tag;
    if (tag != "momRivHand" && tag != "babyBite") return;
    if (const auto* health = object().get<PlayerHealth>(); health && health->playerIsDead) return;
    // The blow comes from the attacker's body, the nearest one above the hand that walks: a
    // swiping hand can reach past the camera and would put the mark on the far side.
    const eb::Transform* body = &other.transform();
    for (const eb::Transform* t = body; t; t = t->parent())
        if (t->object().get<eb::NavAgent>()) {
            body = t;
            break;
        }
    if (mark) {
        const glm::vec2 at = placeFor(body->position());
        mark->transform().setPosition({at.x, at.y, mark->transform().position().z});
        mark->color.w = alpha;
        mark->setEnabled(true);
    }
    left = showSeconds;
    const eb::SoundClipRef& blow = tag == "babyBite" ? hitBite : hitHand;
    if (blow) world().system<eb::Audio>().playAt(blow, other.transform().position());
}

void HitDirectionMark::frame() {
    if (left <= 0 || !mark) return;
    left -= world().time.deltaTime;
    mark->color.w = left > 0 ? alpha * left / showSeconds : 0;
    if (left <= 0) mark->setEnabled(false);
}

}  // namespace game
