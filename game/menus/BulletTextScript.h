#pragma once
// Scales the screen text on its object with the screen: fontSize is per thousand of the
// screen's width and height, and the smaller of the two wins.

#include "engine/core/Behaviour.h"

namespace game {

class BulletTextScript : public eb::Behaviour {
public:
    int fontSize = 0;

    void frame() override;
    void fields(eb::FieldVisitor& f) override;

    // The size for a screen: integer arithmetic, truncated, as the phones compute it.
    static int scaledSize(int fontSize, int screenWidth, int screenHeight);
};

}  // namespace game
