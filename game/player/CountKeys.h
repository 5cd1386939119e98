#pragma once
// The keys the player holds, shown on screen. Picking up a key counts up; a locked door that
// takes a key lowers `keys` directly.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace eb {
class GuiText;
}

namespace game {

class CountKeys : public eb::Behaviour {
public:
    int keys = 0;
    eb::Handle<eb::GuiText> keyText;  // shows `keys`

    void fields(eb::FieldVisitor& f) override;
    void frame() override;

    void countUpkeys() { ++keys; }
    void countDownkeys() { --keys; }
};

}  // namespace game
