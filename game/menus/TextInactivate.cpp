#include "game/menus/TextInactivate.h"

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void TextInactivate::fields(eb::FieldVisitor& f) {
    f.field("travelDown", travelDown);
    f.field("timer", timer);
}

void TextInactivate::show(eb::SceneObject* sign) {
    if (!sign) return;
    sign->setActive(true);
    if (auto* text = sign->get<TextInactivate>()) text->travelDown = true;
}

void TextInactivate::setHeight(float y) {
    glm::vec3 p = transform().localPosition();
    p.y = y;
    transform().setLocalPosition(p);
}

// Runs before the first frame in which the sign is shown, so a sign shown for the first time
// needs no travelDown from its caller; later showings do.
void TextInactivate::sceneStart() {
    setHeight(kRestY);
    travelDown = true;
}

void TextInactivate::frame() {
    if (travelDown) {
        timer -= world().time.deltaTime;
        // A fixed step: the sign keeps drifting while the map or the options stop time.
        setHeight(transform().localPosition().y - kStep);
    }
    if (timer < 0) {
        travelDown = false;
        timer = kShowSeconds;
        setHeight(kRestY);
        object().setActive(false);
    }
}

}  // namespace game
