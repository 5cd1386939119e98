#include "game/enemies/Apparitions.h"

#include <string>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/World.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

void paint(eb::SceneObject& o, const char* mesh) {
    auto& look = o.add<eb::MeshRenderer>(o.world().system<eb::MeshLibrary>().find(mesh));
    look.material.mainTexture = Apparitions::kPalette;
    look.material.smoothness = 0.35f;  // pale skin that catches the flashlight
}

}  // namespace

void Apparitions::dressBigHead(eb::SceneObject& figure) { paint(figure, kBigHeadMesh); }

void Apparitions::dressMomFly(eb::SceneObject& figure) {
    const std::string bodyName = figure.name + " body";  // the clip moves it by this name
    auto& body = figure.world().create(bodyName, &figure);
    paint(body, kMomFlyMesh);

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
