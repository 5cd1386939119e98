#pragma once
// A scare's first frames: the figure or picture it sits on comes up larger and snaps to its
// own size over a few frames, while a flash covers the screen for those frames, so the scare
// lands as a jolt instead of simply being there. It plays when its object first shows (unless
// onShow is off), and at play() for a scare that comes back (the washer's head).

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class ScareFlash : public eb::Behaviour {
public:
    int frames = 3;                     // how long the jolt lasts
    float zoomFrom = 1.3f;              // the size at the first frame, times the object's own (1: no zoom)
    eb::Handle<eb::SceneObject> flash;  // a full-screen tint shown for those frames; may be empty
    bool onShow = true;                 // plays when its object first shows; false: only at play()

    void play();
    bool playing() const { return left_ > 0; }

    void fields(eb::FieldVisitor& f) override;
    void created() override;
    void frame() override;

private:
    glm::vec3 restScale_{1, 1, 1};
    int left_ = 0;
};

}  // namespace game
