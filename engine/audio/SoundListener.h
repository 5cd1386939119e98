#pragma once
// Where the player hears from: put it on the camera object. With several shown, the first one
// added is used; with none, the listener stays where the last one was.

#include "engine/core/Component.h"

namespace eb {

class SoundListener : public Component {
protected:
    void attached() override;
    void detaching() override;
};

}  // namespace eb
