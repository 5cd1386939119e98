#include "game/enemies/Apparitions.h"

#include <string>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

constexpr glm::vec4 kSkin{0.86f, 0.86f, 0.8f, 1};    // dead pale, so the flashlight makes it glow
constexpr glm::vec4 kHollow{0.02f, 0.01f, 0.01f, 1};  // sockets and mouth
constexpr glm::vec4 kHair{0.05f, 0.045f, 0.04f, 1};
constexpr glm::vec4 kDress{0.24f, 0.22f, 0.25f, 1};

eb::SceneObject& part(eb::SceneObject& parent, const char* name, eb::PrimitiveShape shape, glm::vec3 at,
                      glm::vec3 size, glm::vec4 color, glm::vec3 euler = {0, 0, 0}) {
    auto& o = parent.world().create(parent.name + " " + name, &parent);
    o.transform.setLocalPosition(at);
    o.transform.setLocalScale(size);
    o.transform.setLocalEulerAngles(euler);
    auto& look = o.add<eb::MeshRenderer>(shape);
    look.material.color = color;
    look.material.smoothness = color == kSkin ? 0.35f : 0.05f;
    return o;
}

}  // namespace

void Apparitions::dressBigHead(eb::SceneObject& figure) {
    using eb::PrimitiveShape;
    // A long skull, a little wider at the brow, tipped forward as if it leant over the player.
    part(figure, "skull", PrimitiveShape::Sphere, {0, 0, 0}, {2.2f, 3.0f, 2.4f}, kSkin, {8, 0, 0});
    part(figure, "eye left", PrimitiveShape::Sphere, {-0.48f, 0.35f, 1.02f}, {0.55f, 0.42f, 0.3f}, kHollow);
    part(figure, "eye right", PrimitiveShape::Sphere, {0.48f, 0.35f, 1.02f}, {0.55f, 0.42f, 0.3f}, kHollow);
    // The mouth hangs open far too long.
    part(figure, "mouth", PrimitiveShape::Sphere, {0, -0.75f, 1.0f}, {0.5f, 1.0f, 0.35f}, kHollow);
    part(figure, "nose", PrimitiveShape::Sphere, {0, -0.05f, 1.17f}, {0.16f, 0.3f, 0.15f}, kSkin);
    // Wet black hair down both sides and the back, longer than the face.
    part(figure, "hair back", PrimitiveShape::Box, {0, -0.4f, -0.55f}, {2.3f, 3.6f, 1.3f}, kHair);
    part(figure, "hair left", PrimitiveShape::Box, {-1.05f, -0.9f, 0.35f}, {0.35f, 2.8f, 1.1f}, kHair, {0, 0, -4});
    part(figure, "hair right", PrimitiveShape::Box, {1.05f, -0.9f, 0.35f}, {0.35f, 2.8f, 1.1f}, kHair, {0, 0, 4});
    part(figure, "hair top", PrimitiveShape::Sphere, {0, 0.95f, -0.1f}, {2.25f, 1.3f, 2.3f}, kHair);
}

void Apparitions::dressMomFly(eb::SceneObject& figure) {
    using eb::PrimitiveShape;
    // She lies on the air face down, head first along +z, the dress trailing behind.
    const std::string bodyName = figure.name + " body";  // the clip moves it by this name
    auto& body = figure.world().create(bodyName, &figure);
    part(body, "dress", PrimitiveShape::Capsule, {0, 0, -0.3f}, {0.55f, 0.8f, 0.4f}, kDress, {90, 0, 0});
    part(body, "dress tail", PrimitiveShape::Box, {0, 0.05f, -1.45f}, {0.7f, 0.12f, 0.9f}, kDress, {-6, 0, 0});
    part(body, "head", PrimitiveShape::Sphere, {0, 0.08f, 0.75f}, {0.3f, 0.34f, 0.36f}, kSkin);
    part(body, "eye left", PrimitiveShape::Sphere, {-0.07f, 0.02f, 0.9f}, {0.07f, 0.05f, 0.05f}, kHollow);
    part(body, "eye right", PrimitiveShape::Sphere, {0.07f, 0.02f, 0.9f}, {0.07f, 0.05f, 0.05f}, kHollow);
    part(body, "hair", PrimitiveShape::Box, {0, 0.2f, 0.35f}, {0.34f, 0.08f, 0.9f}, kHair, {-4, 0, 0});
    // Arms stretched far ahead with long hands, reaching for whoever she flies at.
    part(body, "arm left", PrimitiveShape::Capsule, {-0.2f, -0.05f, 1.15f}, {0.08f, 0.42f, 0.08f}, kSkin, {90, 0, 8});
    part(body, "arm right", PrimitiveShape::Capsule, {0.2f, -0.05f, 1.15f}, {0.08f, 0.42f, 0.08f}, kSkin, {90, 0, -8});
    part(body, "hand left", PrimitiveShape::Box, {-0.25f, -0.05f, 2.0f}, {0.1f, 0.03f, 0.28f}, kSkin);
    part(body, "hand right", PrimitiveShape::Box, {0.25f, -0.05f, 2.0f}, {0.1f, 0.03f, 0.28f}, kSkin);

    // One flight past the player, rising a little and rolling as she goes.
    eb::KeyframeClip fly(kMomFlyClip, kMomFlySeconds, eb::WrapMode::Once);
    fly.position(bodyName, 0, {0, 0, 0}).position(bodyName, kMomFlySeconds, kMomFlyTravel);
    fly.rotationEuler(bodyName, 0, {0, 0, 0}).rotationEuler(bodyName, kMomFlySeconds * 0.5f, {0, 0, 12});
    fly.rotationEuler(bodyName, kMomFlySeconds, {-10, 0, -6});
    auto& player = figure.add<eb::ClipPlayer>();
    player.addClip(fly);
    player.autoPlay = kMomFlyClip;
}

}  // namespace game
