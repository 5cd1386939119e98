#pragma once
// The scare figures: the giant head and the flying mother, dressed on objects the scene gives
// (they look along +z) from the content's meshes "giantHead" and "flyingMother". The flying
// mother also gets her one flight, played when she is first shown. The head behind the washing
// machine's hatch is the hatch's picture "luckaHead", swapped in by its trigger.

#include <glm/vec3.hpp>

namespace eb {
class SceneObject;
}

namespace game {

class Apparitions {
public:
    // Content names
    static constexpr const char* kBigHeadMesh = "giantHead";
    static constexpr const char* kMomFlyMesh = "flyingMother";
    static constexpr const char* kPalette = "figurePalette";  // the figures' paint
    static constexpr const char* kLuckaHead = "luckaHead";    // the hatch with the head behind it
    static constexpr const char* kLuckaNoHead = "luckaNoHead";

    // The flying mother's flight, from where she starts, in her own frame
    static constexpr const char* kMomFlyClip = "MomFly";
    static constexpr float kMomFlySeconds = 1.6f;
    static constexpr glm::vec3 kMomFlyTravel{0, 0.6f, 9};

    static void dressBigHead(eb::SceneObject& figure);  // the mesh on the object itself
    static void dressMomFly(eb::SceneObject& figure);   // the mesh on a child the clip moves
};

}  // namespace game
