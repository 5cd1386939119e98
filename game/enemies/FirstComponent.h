#pragma once
// The first component of type T on an object, as SceneObject::get<T>() finds it, looked up again
// only when that may have changed. Components are only ever added after an object's others, so
// the one found stays the first until it is gone or being destroyed, or another object is asked
// about. For the lookups an enemy makes several times a frame (its body's clips, its footsteps).

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

template <class T>
class FirstComponent {
public:
    T* on(const eb::SceneObject* object) {
        T* kept = found_.get();
        if (object && object == object_ && kept && !kept->destroyRequested()) return kept;
        object_ = object;
        kept = object ? object->get<T>() : nullptr;
        found_ = kept;
        return kept;
    }

private:
    const eb::SceneObject* object_ = nullptr;
    eb::Handle<T> found_;
};

}  // namespace game
