/*
 * Lets a scene file set the mesh and material by name and value, and tells the world's RenderScene
 * whenever the component goes on or off.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/TextureLibrary.h"

namespace eb {

void MeshRenderer::fields(FieldVisitor& f) {
    // Bound to the member itself, so assigning a name changes what this component holds.
    f.asset("mesh", meshAsset(world(), mesh));
    f.field("color", material.color);
    f.asset("mainTexture", textureAsset(*this, material.mainTexture));
    f.field("smoothness", material.smoothness);
    f.field("worldTiling", material.worldTiling);
}

void MeshRenderer::activeChanged(bool on) { world().system<RenderScene>().follow(*this, on); }

}  // namespace eb
