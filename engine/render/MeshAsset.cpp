#include "engine/render/MeshAsset.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace eb {

namespace {

constexpr std::array<std::pair<std::string_view, PrimitiveShape>, 5> kPrimitives = {{
    {"Box", PrimitiveShape::Box},
    {"Plane", PrimitiveShape::Plane},
    {"Sphere", PrimitiveShape::Sphere},
    {"Capsule", PrimitiveShape::Capsule},
    {"Cylinder", PrimitiveShape::Cylinder},
}};

}  // namespace

AssetField meshAsset(Component& /*owner*/, std::shared_ptr<const Mesh>& mesh, Need need) {
    AssetField a;
    a.kind = "mesh";
    a.need = need;
    a.assign = [&mesh](std::string_view name) {
        if (name.empty()) {
            mesh.reset();
            return true;
        }
        for (const auto& [primitiveName, shape] : kPrimitives)
            if (name == primitiveName) {
                mesh = Mesh::primitive(shape);
                return true;
            }
        return false;
    };
    a.name = [&mesh] {
        for (const auto& [primitiveName, shape] : kPrimitives)
            if (mesh && mesh == Mesh::primitive(shape)) return std::string(primitiveName);
        return std::string(mesh ? "(made in code)" : "");
    };
    return a;
}

}  // namespace eb
