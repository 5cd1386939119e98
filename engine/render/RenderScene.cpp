/*
 * Sends each renderer or light that turns on or off to the sorted list of its kind, and works out
 * the key that orders those lists.
 */
#include "engine/render/RenderScene.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/SpotLight.h"

namespace eb {

RenderScene::Key RenderScene::keyOf(const Component& c) {
    const SceneObject& object = c.object();
    std::size_t place = 0;
    // A component not found among its object's gets their count as its place: 3 where there are
    // three.
    const auto& components = object.components();
    while (place < components.size() && components[place].get() != &c) ++place;
    return {object.creationOrder(), place};
}

void RenderScene::follow(MeshRenderer& c, bool on) { on ? meshRenderers_.add(c) : meshRenderers_.remove(c); }
void RenderScene::follow(PointLight& c, bool on) { on ? pointLights_.add(c) : pointLights_.remove(c); }
void RenderScene::follow(SpotLight& c, bool on) { on ? spotLights_.add(c) : spotLights_.remove(c); }

}  // namespace eb
