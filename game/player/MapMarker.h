#pragma once
// "You are here" on the unfolded map: while the map is shown, this object's picture stands on
// the page of the storey the player is on, at his place, pointing where he faces (one of eight
// pictures, "mapMarker0" north to "mapMarker7" north-west). The map's pages and their area are
// the content tool's (content/tools/HouseMap.h): the fields here must say the same.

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
    glm::vec2 areaMin{-5, -21};           // world x and z at a page's lower left
    glm::vec2 areaMax{29, 13};            // and upper right
    int pages = 3;                        // ground storey, upper storey, cellar, left to right
    float upperStoreyHeight = 2.5f;       // at and above: the upper storey's page
    float cellarHeight = -0.5f;           // below: the cellar's page

    // Where the marker goes for a point of the level, as a fraction of the screen, and which
    // picture points along a heading.
    glm::vec2 placeFor(glm::vec3 at) const;
    static int eighthsFor(glm::vec3 forward);

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
    void frame() override;
};

}  // namespace game
