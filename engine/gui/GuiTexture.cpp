/*
 * Turns a picture's transform, inset and place into a pixel rectangle, and that rectangle into the
 * pieces to draw. pieces() and hitTest() both start from screenRect(), so a touch is judged by the
 * fitted shape, the overflow of a covering picture included. The rectangle is worked out anew at
 * each call.
 */
#include "engine/gui/GuiTexture.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/AssetChecks.h"
#include "engine/core/Fields.h"

namespace eb {

Rect GuiTexture::screenRect() const {
    const auto& screen = world().screen;
    const Rect frame = place.frame(screen);
    const float u = place.pixels(screen);
    const glm::vec3 p = transform().position();
    const glm::vec3 s = transform().localScale();
    const float width = s.x * frame.width, height = s.y * frame.height;
    Rect r{frame.x + p.x * frame.width - width * 0.5f + pixelInset.x * u, frame.y + p.y * frame.height - height * 0.5f + pixelInset.y * u,
           width + pixelInset.width * u, height + pixelInset.height * u};
    // Aspect 2 in a 100 by 100 rectangle: 1 < 2, so Cover widens it to 200 and Contain lowers it
    // to 50. The size checks keep the division from a zero height.
    if (fit != Fit::Stretch && aspect > 0 && r.width > 0 && r.height > 0) {
        const glm::vec2 c = r.center();
        if ((r.width / r.height < aspect) == (fit == Fit::Cover))
            r.width = r.height * aspect;
        else
            r.height = r.width / aspect;
        r.x = c.x - r.width * 0.5f;
        r.y = c.y - r.height * 0.5f;
    }
    return r;
}

std::vector<GuiTexture::Piece> GuiTexture::pieces() const {
    const Rect r = screenRect();
    // The border's share of the picture's width is slice / aspect, so without an aspect the
    // picture is drawn whole.
    if (slice <= 0 || aspect <= 0) return {{r, 0, 0, 1, 1}};
    // The border is slice of the height on the screen and in the picture, so the plate's ends
    // keep their round; a plate narrower than its two ends shares its width between them.
    const float border = std::min(slice * r.height, r.width * 0.5f);
    const float xs[4] = {r.x, r.x + border, r.x + r.width - border, r.x + r.width};
    const float ys[4] = {r.y, r.y + border, r.y + r.height - border, r.y + r.height};
    // Slice 0.25 and aspect 2 on a 400 by 100 plate: the border is 25 pixels, and across is 0.125
    // of the picture's width.
    const float across = std::min(slice / aspect, 0.5f);
    const float us[4] = {0, across, 1 - across, 1};
    const float vs[4] = {1, 1 - slice, slice, 0};  // from the bottom up
    std::vector<Piece> out;
    out.reserve(9);
    // Rows go from the bottom up while v runs down, so a piece's top edge takes vs[j + 1] and its
    // bottom edge vs[j].
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            out.push_back({{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, us[i], vs[j + 1], us[i + 1], vs[j]});
    return out;
}

bool GuiTexture::hitTest(glm::vec2 screenPoint) const {
    return isActiveAndEnabled() && screenRect().contains(screenPoint);
}

void GuiTexture::fields(FieldVisitor& f) {
    f.field("pixelInset", pixelInset);
    f.field("color", color);
    place.fields(f);
    static const std::vector<std::string_view> fitNames{"stretch", "cover", "contain"};
    f.choice("fit", fit, fitNames);
    f.field("aspect", aspect).range(0, 100);
    f.field("slice", slice).range(0, 0.5f);
    AssetField picture;
    picture.kind = "texture";
    picture.assign = [this](std::string_view name) {
        // An empty name is let through to clear the picture; a refused name leaves the old one in
        // place.
        if (!name.empty() && !AssetChecks::global().exists("texture", world(), name)) return false;
        texture = std::string(name);
        return true;
    };
    picture.name = [this] { return texture; };
    f.asset("texture", std::move(picture));
}

}  // namespace eb
