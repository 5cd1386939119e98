#pragma once
// A screen-space picture: buttons, the joystick, tints, the health bar. Its rectangle is the
// transform's position as a fraction of the screen, plus the transform's scale as a fraction of
// the screen size centred there, plus the pixel inset. So a texture at (0, 0) with zero scale
// is placed by its inset in absolute pixels, and a full-screen overlay has position
// (0.5, 0.5), scale (1, 1) and a zero inset. Drawn in order of the transform's z (then
// creation order).

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace eb {

class GuiTexture : public Component {
public:
    Rect pixelInset{0, 0, 0, 0};
    glm::vec4 color{1, 1, 1, 1};   // multiplies the picture; alpha is the opacity
    std::string texture;           // content name of the picture; empty draws a plain colour

    Rect screenRect() const;               // in pixels, origin at the lower left
    bool hitTest(glm::vec2 screenPoint) const;  // inside screenRect; false while switched off

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;
};

}  // namespace eb
