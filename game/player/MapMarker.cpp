#include "game/player/MapMarker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/input/Input.h"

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
    f.field("shownPage", shownPage);
}

void MapMarker::sceneStart() {
    if (!player) player = world().find("Player");
    if (auto* own = object().get<eb::GuiTexture>()) own->setEnabled(false);
}

int MapMarker::pageFor(float height) const { return height < cellarHeight ? 2 : height < upperStoreyHeight ? 0 : 1; }

glm::vec2 MapMarker::placeFor(glm::vec3 at) const {
    const int page = pageFor(at.y);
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

void MapMarker::layOutPages() {
    const auto& screen = world().screen;
    const float aspect = static_cast<float>(std::max(screen.height, 1)) / static_cast<float>(std::max(screen.width, 1));
    const float pageWidth = pageHeight * aspect;  // as a share of the screen's width: square pages
    const int count = std::max(pages, 1);
    eb::Transform& view = mapView->object().transform;
    // The strip's middle, so that the shown page's middle is the screen's.
    const float middle = 0.5f + (0.5f * static_cast<float>(count) - 0.5f - static_cast<float>(shownPage)) * pageWidth;
    view.setLocalScale({pageWidth * static_cast<float>(count), pageHeight, view.localScale().z});
    view.setPosition({middle, 0.5f, view.position().z});
}

void MapMarker::turnToTappedPage() {
    const eb::Rect r = mapView->screenRect();
    const int count = std::max(pages, 1);
    for (const eb::Touch& touch : world().input.touches()) {
        if (touch.phase != eb::TouchPhase::Ended || !mapView->hitTest(touch.position)) continue;
        shownPage = std::clamp(static_cast<int>((touch.position.x - r.x) / r.width * static_cast<float>(count)), 0, count - 1);
    }
}

void MapMarker::frame() {
    auto* own = object().get<eb::GuiTexture>();
    if (!own || !player || !mapView) return;
    const bool shown = mapView->object().activeInHierarchy();
    own->setEnabled(shown);
    const bool opened = shown && !wasShown_;
    wasShown_ = shown;
    if (!shown) return;
    if (pageHeight > 0) {
        if (opened) shownPage = pageFor(player->transform.position().y);
        else turnToTappedPage();
        shownPage = std::clamp(shownPage, 0, std::max(pages, 1) - 1);
        layOutPages();
    }
    const glm::vec2 at = placeFor(player->transform.position());
    transform().setPosition({at.x, at.y, transform().position().z});
    own->texture = "mapMarker" + std::to_string(eighthsFor(player->transform.forward()));
}

}  // namespace game
