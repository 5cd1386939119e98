#pragma once
// The scare figures, built from primitives until the level's own meshes take their place: the
// giant head, the flying mother and the picture of the head pressed to the washing machine's
// hatch. Each dresses an object the scene gives (looking along its +z) and leaves it as it is
// shown or hidden.

#include <glm/vec3.hpp>

#include "engine/render/Image.h"

namespace eb {
class SceneObject;
class TextureLibrary;
}  // namespace eb

namespace game {

class Apparitions {
public:
    // Pictures the washing-machine trigger swaps on the hatch
    static constexpr const char* kLuckaHead = "lucka_head";
    static constexpr const char* kLuckaNoHead = "lucka_no_head";
    // The flying mother's one flight, played when she is first shown
    static constexpr const char* kMomFlyClip = "MomFly";
    static constexpr float kMomFlySeconds = 1.6f;
    static constexpr glm::vec3 kMomFlyTravel{0, 0.6f, 9};  // from where she starts, in her frame

    // Figures: children with renderers under `figure`
    static void dressBigHead(eb::SceneObject& figure);  // a pale face 3 units tall, sockets and a gaping mouth
    static void dressMomFly(eb::SceneObject& figure);   // the mother lying on the air, arms reaching ahead

    // The hatch's two pictures, round glass in a steel ring, with and without the face
    static eb::Image luckaPicture(bool withHead);
    static void addPictures(eb::TextureLibrary& library);  // both, under the names above
};

}  // namespace game
