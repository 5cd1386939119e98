/*
 * Places the map marker by turning a point of the level into a fraction of the screen. Each frame
 * the marker's visibility follows the map's; while the map is shown, the pages are laid out first,
 * then the player's height picks a page, his x and z a spot on it, and his heading the picture.
 * That order matters, because the spot is measured from the map picture's current screen
 * rectangle.
 */
#include "game/player/MapMarker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"

namespace game {

void MapMarker::fields(eb::FieldVisitor& f) {
    f.ref("mapView", mapView, eb::Need::Required);
    f.ref("player", player);
    f.field("areaMin", areaMin);
    f.field("areaMax", areaMax);
    f.field("pages", pages);
    f.field("upperStoreyHeight", upperStoreyHeight);
    f.field("cellarHeight", cellarHeight);
    f.field("pageHeight", pageHeight).range(0, 1);
    f.ref("keepClearOf", keepClearOf);
}

void MapMarker::sceneStart() {
    if (!player) player = world().find("Player");
    // Hidden until a frame finds the map shown, so the marker doesn't appear at its laid-out
    // position first.
    if (auto* own = object().get<eb::GuiTexture>()) own->setEnabled(false);
}

// Pages are numbered left to right, not by height: with the default limits -1 gives 2, 0 gives 0
// and 3 gives 1. A height exactly on a limit belongs to the storey above it.
int MapMarker::pageFor(float height) const { return height < cellarHeight ? 2 : height < upperStoreyHeight ? 0 : 1; }

glm::vec2 MapMarker::placeFor(glm::vec3 at) const {
    const int page = pageFor(at.y);
    const int count = std::max(pages, 1);
    const glm::vec2 span = areaMax - areaMin;
    const eb::Rect r = mapView ? mapView->screenRect() : eb::Rect{};
    const float pageWidth = r.width / static_cast<float>(count);
    // The marker's own half size keeps all of it on the page, as far as the page allows.
    const auto* own = object().get<eb::GuiTexture>();
    const eb::Rect mark = own ? own->screenRect() : eb::Rect{};
    // Capped at half the page, so the lower bound of each clamp below can't pass the upper one,
    // which std::clamp forbids.
    const float marginX = std::min(mark.width * 0.5f, pageWidth * 0.5f), marginY = std::min(mark.height * 0.5f, r.height * 0.5f);
    // The area must have a size on both axes. With the defaults it is 28 by 28, so x 12, z -4
    // gives 0.5, 0.5, the page's middle.
    const float u = (at.x - areaMin.x) / span.x, v = (at.z - areaMin.y) / span.y;  // north up
    const float left = r.x + static_cast<float>(page) * pageWidth;
    const float x = std::clamp(left + u * pageWidth, left + marginX, left + pageWidth - marginX);
    const float y = std::clamp(r.y + v * r.height, r.y + marginY, r.y + r.height - marginY);
    const auto& screen = world().screen;
    return {x / static_cast<float>(std::max(screen.width, 1)), y / static_cast<float>(std::max(screen.height, 1))};
}

int MapMarker::eighthsFor(glm::vec3 forward) {
    // Clockwise from north (+z) towards east (+x), as the map is drawn.
    const float bearing = std::atan2(forward.x, forward.z);
    const int eighths = static_cast<int>(std::lround(bearing / (3.14159265f / 4)));
    // atan2 gives -pi to pi, so the rounded value runs from -4 to 4. West is -2 and becomes 6;
    // south may be 4 or -4, and both become 4.
    return (eighths % 8 + 8) % 8;
}

void MapMarker::layOutPages() {
    const auto& screen = world().screen;
    const float w = static_cast<float>(std::max(screen.width, 1)), h = static_cast<float>(std::max(screen.height, 1));
    const eb::Rect safe = screen.safeRect();
    const int count = std::max(pages, 1);
    // Left of the band the button stands in, with a gap of an eighth of the button's size
    // there and at the safe area's left.
    float left = safe.x, right = safe.x + safe.width;
    if (keepClearOf && keepClearOf->enabled()) {
        const eb::Rect b = keepClearOf->screenRect();
        right = std::min(right, b.x - b.width / 8);
        left += b.width / 8;
    }
    const float across = std::max(right - left, 1.0f);
    // The tighter limit wins: 0.9 of a height of 720 is 648, but three pages in 1500 across get
    // 500 each.
    const float side = std::min(pageHeight * safe.height, across / static_cast<float>(count));
    eb::Transform& view = mapView->object().transform;
    view.setLocalScale({side * static_cast<float>(count) / w, side / h, view.localScale().z});
    view.setPosition({(left + right) * 0.5f / w, (safe.y + safe.height * 0.5f) / h, view.position().z});
}

void MapMarker::frame() {
    auto* own = object().get<eb::GuiTexture>();
    // layOutPages uses mapView unchecked and relies on this test.
    if (!own || !player || !mapView) return;
    const bool shown = mapView->object().activeInHierarchy();
    own->setEnabled(shown);
    if (!shown) return;
    if (pageHeight > 0) layOutPages();
    const glm::vec2 at = placeFor(player->transform.position());
    transform().setPosition({at.x, at.y, transform().position().z});
    own->texture = "mapMarker" + std::to_string(eighthsFor(player->transform.forward()));
}

}  // namespace game
