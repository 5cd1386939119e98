/*
 * Turns content names into shared meshes, kept in one map from name to mesh. A lookup tries that
 * map, then the primitives, then a modelled override, then the mesh folder, and stores what it
 * finds, so later lookups of the name give the same pointer. The way back from mesh to name
 * compares those pointers, and scene fields use both directions.
 */
#include "engine/render/MeshLibrary.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/ContentFolder.h"
#include "engine/core/DropUnheld.h"
#include "engine/core/World.h"
#include "engine/render/GltfFile.h"
#include "engine/render/MeshFile.h"

namespace eb {

namespace {

// The names scene files give the primitives.
constexpr std::pair<const char*, PrimitiveShape> kPrimitives[] = {{"Box", PrimitiveShape::Box},
                                                                  {"Plane", PrimitiveShape::Plane},
                                                                  {"Sphere", PrimitiveShape::Sphere},
                                                                  {"Capsule", PrimitiveShape::Capsule},
                                                                  {"Cylinder", PrimitiveShape::Cylinder}};

}  // namespace

std::string MeshLibrary::folder() const { return folder_.empty() ? contentFolder("meshes") : folder_; }

void MeshLibrary::add(const std::string& name, Mesh mesh) {
    if (name.empty()) {
        world_.log.error("a mesh needs a name; it was not added");
        return;
    }
    if (const std::string problem = mesh.problem(); !problem.empty()) {
        world_.log.error("mesh '" + name + "' is not drawable (" + problem + "); not added");
        return;
    }
    // Holders of an earlier mesh of this name keep it; later lookups get the new one.
    meshes_[name] = std::make_shared<const Mesh>(std::move(mesh));
    // A mesh from code has no file to come back from, so its name must leave the set that
    // dropUnused works from.
    fromFiles_.erase(name);
    lookup_.found(name);
}

// Looks at memory alone: a mesh whose file has not been read yet gives false.
bool MeshLibrary::has(std::string_view name) const {
    for (const auto& [primitive, shape] : kPrimitives)
        if (name == primitive) return true;
    return meshes_.find(std::string(name)) != meshes_.end();
}

MeshRef MeshLibrary::find(const std::string& name) {
    if (name.empty()) return nullptr;
    // Checked before the primitives, so a mesh added as "Box" wins over the built-in one.
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
    for (const auto& [primitive, shape] : kPrimitives)
        if (name == primitive) return meshes_[name] = Mesh::primitive(shape);
    if (const std::filesystem::path path = ContentLookup::overridePath(name, {".glb", ".gltf"}); !path.empty()) {
        std::string problem;
        if (Mesh mesh = readGltf(path, problem); problem.empty()) {
            ContentLookup::overrideTaken(world_.log, "mesh", name, path);
            lookup_.found(name);
            return meshes_[name] = std::make_shared<const Mesh>(std::move(mesh));
        }
        ContentLookup::overrideRefused(world_.log, "mesh", name, path, problem);
    }
    const std::filesystem::path path = lookup_.locate(world_.log, name, folder(), {".ebmesh"});
    if (path.empty()) return nullptr;
    const FileBytes file = ContentLookup::read(path, FileCaps::kMesh);
    std::string problem = file.ok() ? std::string() : "it " + file.why;
    Mesh mesh = file.ok() ? decodeMesh(file.bytes, problem) : Mesh{};
    lookup_.found(name);
    fromFiles_.insert(name);
    if (!problem.empty()) {
        world_.log.error("mesh file " + path.string() + " cannot be read: " + problem + "; a small box is drawn instead");
        return meshes_[name] = std::make_shared<const Mesh>(*standIn());  // its own, so nameOf finds this name
    }
    return meshes_[name] = std::make_shared<const Mesh>(std::move(mesh));
}

int MeshLibrary::dropUnused() {
    return dropUnheld(meshes_, fromFiles_);
}

MeshRef MeshLibrary::standIn() {
    // A box a quarter of a unit across: where a figure should stand, it is plainly missing.
    static const MeshRef box = [] {
        Mesh mesh = Mesh::make(PrimitiveShape::Box);
        // Corners 0.5 from the centre on each axis come to 0.125; equal scaling on all axes leaves
        // the normals right.
        for (glm::vec3& p : mesh.positions) p *= 0.25f;
        return std::make_shared<const Mesh>(std::move(mesh));
    }();
    return box;
}

std::string MeshLibrary::nameOf(const Mesh* mesh) const {
    if (!mesh) return {};
    for (const auto& [name, m] : meshes_)
        if (m.get() == mesh) return name;
    // Catches primitives taken straight from Mesh::primitive and not looked up by name.
    for (const auto& [primitive, shape] : kPrimitives)
        if (Mesh::primitive(shape).get() == mesh) return primitive;
    return {};
}

// The field keeps references to world and mesh, so both must outlive it. An unknown name fails and
// leaves the old mesh in place, while an empty one clears it and succeeds.
AssetField meshAsset(World& world, MeshRef& mesh, Need need) {
    AssetField a;
    a.kind = "mesh";
    a.need = need;
    a.assign = [&world, &mesh](std::string_view name) {
        if (name.empty()) {
            mesh.reset();
            return true;
        }
        MeshRef found = world.system<MeshLibrary>().find(std::string(name));
        if (!found) return false;
        mesh = std::move(found);
        return true;
    };
    a.name = [&world, &mesh] { return world.system<MeshLibrary>().nameOf(mesh.get()); };
    return a;
}

}  // namespace eb
