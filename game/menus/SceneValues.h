#pragma once
// Behaviours that only carry values for the scene: nothing reads them at run time.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"

namespace eb {
class GuiTexture;
}

namespace game {

class fadeText : public eb::Behaviour {
public:
    eb::Handle<eb::GuiTexture> text;
    float fadeTextSpeed = 0;

    void fields(eb::FieldVisitor& f) override;
};

class HealthBarStretch : public eb::Behaviour {
public:
    float scaledWidth = 0;
    float scaledHeight = 0;
    eb::Rect defaultRect;
    eb::Handle<eb::GuiTexture> gui;

    void fields(eb::FieldVisitor& f) override;
};

}  // namespace game
