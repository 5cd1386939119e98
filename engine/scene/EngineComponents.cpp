/*
 * Registers a fixed set of component classes under string names in one process-wide table, and a
 * texture check in another. Both are reached through their global() accessors, so whatever looks
 * names up there depends on this having run first.
 */
#include "engine/scene/EngineComponents.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/AssetChecks.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/World.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/TextLabel.h"
#include "engine/input/TouchStick.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/SpotLight.h"
#include "engine/render/TextureLibrary.h"
#include "engine/video/MoviePlayer.h"

namespace eb {

void registerEngineComponents() {
    // A function-local static is initialised by the first call only, and C++ makes concurrent
    // first calls wait for it, so the lambda runs once however many callers there are.
    static const bool done = [] {
        auto& types = ComponentTypes::global();
        types.add<Collider>("Collider");
        types.add<RigidBody>("RigidBody");
        types.add<CharacterMover>("CharacterMover");
        types.add<SoundSource>("SoundSource");
        types.add<SoundListener>("SoundListener");
        types.add<MeshRenderer>("MeshRenderer");
        types.add<SpotLight>("SpotLight");
        types.add<PointLight>("PointLight");
        types.add<Camera>("Camera");
        types.add<GuiTexture>("GuiTexture");
        types.add<GuiText>("GuiText");
        types.add<TextLabel>("TextLabel");
        types.add<TouchStick>("TouchStick");
        types.add<NavAgent>("NavAgent");
        types.add<NavObstacle>("NavObstacle");
        types.add<ClipPlayer>("ClipPlayer");
        types.add<MoviePlayer>("MoviePlayer");
        // The check is handed its world instead of capturing one: it is registered once per
        // process, while the world may differ from call to call.
        AssetChecks::global().set("texture", [](World& world, std::string_view name) {
            return world.system<TextureLibrary>().exists(name);
        });
        return true;
    }();
    (void)done;
}

}  // namespace eb
