#pragma once
// Showing and hiding scene objects that a behaviour holds by handle. An object already gone
// (destroyed with its scene) is skipped: there is nothing left to show.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

inline void show(const eb::Handle<eb::SceneObject>& object) {
    if (object) object->setActive(true);
}
inline void hide(const eb::Handle<eb::SceneObject>& object) {
    if (object) object->setActive(false);
}
inline void showIf(const eb::Handle<eb::SceneObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace game
