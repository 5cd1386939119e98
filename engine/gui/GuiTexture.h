#pragma once
// A screen-space picture: buttons, the joystick, tints, the health bar. Its rectangle is the
// transform's position as a fraction of the screen, plus the transform's scale as a fraction of
// the screen size centred there, plus the pixel inset. So a texture at (0, 0) with zero scale
// is placed by its inset in absolute pixels, and a full-screen overlay has position
// (0.5, 0.5), scale (1, 1) and a zero inset. The place says whether the fractions are of the
// screen or of its safe area and whether the inset is in pixels or dp (GuiPlace.h). Drawn in
// order of the transform's z (then creation order).
//
// A picture with its aspect given can cover its rectangle (grown to the picture's shape about
// its centre, the overflow cropped by the screen's edge) or be contained in it (shrunk to the
// picture's shape about its centre) instead of being stretched, and can
// be drawn as a nine-slice plate: its border, slice of the picture's height on each side, keeps
// its shape on the screen (slice of the rectangle's height) while the middle stretches.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/gui/GuiPlace.h"

namespace eb {

class GuiTexture : public Component {
public:
    Rect pixelInset{0, 0, 0, 0};
    glm::vec4 color{1, 1, 1, 1};   // multiplies the picture; alpha is the opacity
    std::string texture;           // content name of the picture; empty draws a plain colour
    GuiPlace place;
    enum class Fit { Stretch, Cover, Contain };
    Fit fit = Fit::Stretch;
    float aspect = 0;              // the picture's width over its height; 0: not given
    float slice = 0;               // nine-slice border, a share of the height (0: none)

    Rect screenRect() const;               // in pixels, origin at the lower left
    // How it is drawn: one piece, or nine for a sliced plate; v runs down the picture.
    struct Piece {
        Rect rect;
        float u0, v0, u1, v1;  // the picture's part, (u0, v0) at the rectangle's top left
    };
    std::vector<Piece> pieces() const;
    bool hitTest(glm::vec2 screenPoint) const;  // inside screenRect; false while switched off

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;
};

}  // namespace eb
