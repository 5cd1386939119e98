#pragma once
// A scene-settable mesh field. Meshes are named by content name; the built-in primitives are
// "Box", "Plane", "Sphere", "Capsule" and "Cylinder".
//
//   f.asset("mesh", meshAsset(*this, mesh));

#include <memory>

#include "engine/core/Fields.h"
#include "engine/render/Mesh.h"

namespace eb {

class Component;

AssetField meshAsset(Component& owner, std::shared_ptr<const Mesh>& mesh, Need need = Need::Optional);

}  // namespace eb
