/*
 * Ties a component's mesh field to the names used in scene files, in both directions. assign turns
 * a name into a mesh, trying the primitives and then the world's MeshLibrary; name turns the
 * current mesh back into a name by comparing pointers.
 */
#include "engine/render/MeshAsset.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/render/MeshLibrary.h"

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

// Both functions hold references to owner and mesh, so the two must outlive the returned
// AssetField.
AssetField meshAsset(Component& owner, std::shared_ptr<const Mesh>& mesh, Need need) {
    AssetField a;
    a.kind = "mesh";
    a.need = need;
    a.assign = [&owner, &mesh](std::string_view name) {
        if (name.empty()) {
            mesh.reset();
            return true;
        }
        for (const auto& [primitiveName, shape] : kPrimitives)
            if (name == primitiveName) {
                mesh = Mesh::primitive(shape);
                return true;
            }
        // Else a mesh the content tools made, by its content name.
        auto& library = owner.world().system<MeshLibrary>();
        // An unknown name leaves the field null and not with its former mesh.
        mesh = library.find(std::string(name));
        return mesh != nullptr;
    };
    a.name = [&owner, &mesh] {
        // Works because Mesh::primitive returns the same pointer each time.
        for (const auto& [primitiveName, shape] : kPrimitives)
            if (mesh && mesh == Mesh::primitive(shape)) return std::string(primitiveName);
        if (std::string named = owner.world().system<MeshLibrary>().nameOf(mesh.get()); !named.empty()) return named;
        return std::string(mesh ? "(made in code)" : "");
    };
    return a;
}

}  // namespace eb
