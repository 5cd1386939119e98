#pragma once
// The mother's face scare of the menu: armed by the play button, it shows her face with a scream
// at its next frame step, unless faceNot holds it back. The face stays up.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace game {

class MomHead : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> momFaceScare;  // hidden until the scare fires
    bool faceReady = false;                    // armed
    bool faceNot = false;                      // while set, an armed scare waits
    eb::Handle<eb::SceneObject> ljudHolder;    // carries soundEffectsMenu

    void frame() override;
    void fields(eb::FieldVisitor& f) override;
};

}  // namespace game
