#include "game/player/MapMarker.h"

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
}

void MapMarker::sceneStart() {
    if (!player) player = world().find("Player");
    if (auto* own = object().get<eb::GuiTexture>()) own->setEnabled(false);
}

glm::vec2 MapMarker::placeFor(glm::vec3 at) const {
    const int page = at.y < cellarHeight ? 2 : at.y < upperStoreyHeight ? 0 : 1;
    const glm::vec2 span = areaMax - areaMin;
    const float u = (at.x - areaMin.x) / span.x, v = (at.z - areaMin.y) / span.y;  // north up
    const eb::Rect r = mapView ? mapView->screenRect() : eb::Rect{};
    const auto& screen = world().screen;
    const float x = r.x + (static_cast<float>(page) + u) / static_cast<float>(std::max(pages, 1)) * r.width;
    const float y = r.y + v * r.height;
    return {x / static_cast<float>(std::max(screen.width, 1)), y / static_cast<float>(std::max(screen.height, 1))};
}

int MapMarker::eighthsFor(glm::vec3 forward) {
    // Clockwise from north (+z) towards east (+x), as the map is drawn.
    const float bearing = std::atan2(forward.x, forward.z);
    const int eighths = static_cast<int>(std::lround(bearing / (3.14159265f / 4)));
    return (eighths % 8 + 8) % 8;
}

void MapMarker::frame() {
    auto* own = object().get<eb::GuiTexture>();
    if (!own || !player || !mapView) return;
    const bool shown = mapView->object().activeInHierarchy();
    own->setEnabled(shown);
    if (!shown) return;
    const glm::vec2 at = placeFor(player->transform.position());
    transform().setPosition({at.x, at.y, transform().position().z});
    own->texture = "mapMarker" + std::to_string(eighthsFor(player->transform.forward()));
}

}  // namespace game
