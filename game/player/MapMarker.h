#pragma once
// "You are here" on the unfolded map: while the map is shown, this object's picture stands on
// the page of the storey the player is on, at his place, pointing where he faces (one of eight
// pictures, "mapMarker0" north to "mapMarker7" north-west). Outside the pages' area (the yard,
// the road) it stands at the nearest edge of his storey's page. The map's pages and their area
// are the content tool's (content/tools/HouseMap.h): the fields here must say the same. It
// also lays the map out, when pageHeight is set: every page square and whole on the screen.

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace eb {
class GuiTexture;
}

namespace game {

class MapMarker : public eb::Behaviour {
public:
    eb::Handle<eb::GuiTexture> mapView;   // the unfolded map's picture
    eb::Handle<eb::SceneObject> player;   // "Player" when left empty
    glm::vec2 areaMin{-2, -18};           // world x and z at a page's lower left
    glm::vec2 areaMax{26, 10};            // and upper right
    int pages = 3;                        // ground storey, upper storey, cellar, left to right
    float upperStoreyHeight = 2.5f;       // at and above: the upper storey's page
    float cellarHeight = -0.5f;           // below: the cellar's page
    // The pages side by side, square, as tall as this share of the safe area's height, or
    // smaller so that all of them fit across it left of keepClearOf (the button that folds
    // the map, at the right), in the middle of what is left. 0 leaves the view as the scene
    // lays it.
    float pageHeight = 0;
    eb::Handle<eb::GuiTexture> keepClearOf;

    // Where the marker goes for a point of the level, as a fraction of the screen, and which
    // picture points along a heading.
    glm::vec2 placeFor(glm::vec3 at) const;
    static int eighthsFor(glm::vec3 forward);
    int pageFor(float height) const;  // the storey's page for a height in the level

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
    void frame() override;

private:
    void layOutPages();
};

}  // namespace game
