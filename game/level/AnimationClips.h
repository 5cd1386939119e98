#pragma once
// Gives the ClipPlayer on its object the house's clips named in `clips` ("DoorOpenR",
// "garderobVopen", "HeadBobAnimation", ...), shaped from the object's pose in the scene: a door
// swings about its own pivot, a wardrobe or cabinet leaf about its outer edge, the head bobs
// below where it stands. Scene files cannot hold keyframes, so the level's moving parts name
// their clips here. An unknown name is logged once with the object.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/KeyframeClip.h"
#include "engine/core/Behaviour.h"

namespace eb {
class Transform;
}

namespace game {

class AnimationClips : public eb::Behaviour {
public:
    std::vector<std::string> clips;

    void fields(eb::FieldVisitor& f) override;
    void created() override;

    // The clip of that name for an object standing as rest stands; empty for an unknown name.
    static std::optional<eb::KeyframeClip> make(std::string_view name, const eb::Transform& rest);
    static const std::vector<std::string_view>& names();  // every name make() knows
};

}  // namespace game
