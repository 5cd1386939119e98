#pragma once
// Meshes by content name ("motherBody", "babyJaw"). Meshes are added in code or read on first
// use from <folder>/<name>.ebmesh (MeshFile.h); the folder is the content root's "meshes"
// unless set. The primitives answer to their own names ("Box", "Plane", "Sphere", "Capsule",
// "Cylinder"). A name that cannot be found is logged once and gives null, which a renderer
// draws as nothing; a file that is there but cannot be read is logged once and gives the
// stand-in, a small box, so a scene naming it still builds. A modelled override (ContentFolder.h)
// <name>.glb or .gltf is read first (GltfFile.h); one that cannot be read is logged and the
// folder's mesh is used.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/ContentLookup.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/Mesh.h"

namespace eb {

using MeshRef = std::shared_ptr<const Mesh>;

class MeshLibrary : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    // Where files are read from
    void setFolder(std::string folder) { folder_ = std::move(folder); }
    std::string folder() const;

    // Meshes
    void add(const std::string& name, Mesh mesh);  // replaces one of that name; refused if broken
    bool has(std::string_view name) const;         // added, read or a primitive
    MeshRef find(const std::string& name);         // read on first use; null when none
    std::string nameOf(const Mesh* mesh) const;    // the content name it was found by, or ""
    static MeshRef standIn();                      // a box 0.25 across, shared
    // Forgets the meshes read from files that nothing holds now (low memory); the next find
    // reads them again. The number dropped.
    int dropUnused();

private:
    std::unordered_map<std::string, MeshRef> meshes_;
    std::unordered_set<std::string> fromFiles_;  // names whose mesh can be read again
    ContentLookup lookup_{"mesh", "nothing is drawn"};
    std::string folder_;
};

// A scene-file field that names a mesh: `f.asset("mesh", eb::meshAsset(world(), mesh));`
AssetField meshAsset(World& world, MeshRef& mesh, Need need = Need::Optional);

}  // namespace eb
