#include "engine/render/RenderScene.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/SpotLight.h"

namespace eb {

RenderScene::Key RenderScene::keyOf(const Component& c) {
    const SceneObject& object = c.object();
    std::size_t place = 0;
    const auto& components = object.components();
    while (place < components.size() && components[place].get() != &c) ++place;
    return {object.creationOrder(), place};
}

void RenderScene::on(MeshRenderer& c) { meshRenderers_.add(c); }
void RenderScene::off(MeshRenderer& c) { meshRenderers_.remove(c); }
void RenderScene::on(PointLight& c) { pointLights_.add(c); }
void RenderScene::off(PointLight& c) { pointLights_.remove(c); }
void RenderScene::on(SpotLight& c) { spotLights_.add(c); }
void RenderScene::off(SpotLight& c) { spotLights_.remove(c); }

}  // namespace eb
