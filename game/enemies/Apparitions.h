#pragma once
// The scare figures, built from primitives until the level's own meshes take their place: the
// giant head and the flying mother. Each dresses an object the scene gives (looking along its
// +z) and leaves it as it is shown or hidden. The head behind the washing machine's hatch is a
// picture of the content tools, named here for the hatch's trigger.

#include <glm/vec3.hpp>

namespace eb {
class SceneObject;
}

namespace game {

class Apparitions {
public:
    // Pictures the washing-machine trigger swaps on the hatch
    static constexpr const char* kLuckaHead = "luckaHead";
    static constexpr const char* kLuckaNoHead = "luckaNoHead";
    // The flying mother's one flight, played when she is first shown
    static constexpr const char* kMomFlyClip = "MomFly";
    static constexpr float kMomFlySeconds = 1.6f;
    static constexpr glm::vec3 kMomFlyTravel{0, 0.6f, 9};  // from where she starts, in her frame

    // Figures: children with renderers under `figure`
    static void dressBigHead(eb::SceneObject& figure);  // a pale face 3 units tall, sockets and a gaping mouth
    static void dressMomFly(eb::SceneObject& figure);   // the mother lying on the air, arms reaching ahead
};

}  // namespace game
