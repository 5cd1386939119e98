#pragma once
// Private to engine/navigation (it names Detour types): the Recast build of a tiled mesh, the
// Detour tile cache that re-carves tiles under obstacles, and the query object over both.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <glm/vec3.hpp>

#include "engine/navigation/NavShortcut.h"
#include "engine/navigation/Navigation.h"

namespace eb {

namespace navbuild {
struct PackedLayers;
}

// World-space level geometry. Solid boxes square to the axes are sampled whole, one solid
// column per cell, which is exact for a solid box and far cheaper than clipping its six faces.
struct NavGeometry {
    std::vector<float> triangles;  // nine floats each, wound clockwise seen from outside
    std::vector<float> boxes;      // six floats each: min x, y, z, then max x, y, z

    bool empty() const { return triangles.empty() && boxes.empty(); }
};

// A box to cut out of the mesh, in world space, already grown by the agent radius.
struct CarveBox {
    glm::vec3 center{0, 0, 0};
    glm::vec3 half{0, 0, 0};
    float yawRadians = 0;  // turn about +y; used when oriented
    bool oriented = false;
};

class TiledNavMesh {
public:
    static constexpr int kMaxPath = 1024;  // polygons in a path; one across the house needs a few hundred

    TiledNavMesh();
    ~TiledNavMesh();
    TiledNavMesh(const TiledNavMesh&) = delete;
    TiledNavMesh& operator=(const TiledNavMesh&) = delete;

    // On failure, error says why.
    bool build(const NavGeometry& geometry, const NavSettings& settings, std::string& error);
    // The cache's settings and every tile's bytes, and back. A load takes only the settings a
    // build of this geometry would use, and checks every tile against its own size and counts
    // before Detour reads it; on failure, error says why.
    std::vector<std::uint8_t> save() const;
    bool load(std::span<const std::uint8_t> bytes, const NavGeometry& geometry, const NavSettings& settings,
              std::string& error);

    const NavSettings& settings() const { return settings_; }
    int layerCount() const { return layers_; }

    // Queries
    dtNavMeshQuery& query() { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }
    dtNavMesh& mesh() { return *mesh_; }
    dtPolyRef nearest(glm::vec3 point, glm::vec3 halfExtents, glm::vec3& onMesh) const;
    glm::vec3 feetReach() const;         // how far from an agent's position its polygon is looked for
    glm::vec3 destinationReach() const;  // the same for a destination
    dtPolyRef* pathScratch() { return pathScratch_.data(); }  // kMaxPath polygons, for one search at a time
    NavShortcut& shortcut() { return shortcut_; }              // the agents' shortcut, over polygons kept for this mesh

    // Carving. An obstacle that touches no tile must not be added: the cache would never free it.
    bool touchesTiles(const CarveBox& box) const;
    dtStatus addObstacle(const CarveBox& box, dtObstacleRef& ref);
    dtStatus removeObstacle(dtObstacleRef ref);
    bool rebuildCarvedTiles();  // until the cache is up to date; false if it failed

private:
    struct Parts;
    // The Detour half of a build or a load, in order.
    bool setUp(const dtTileCacheParams& cache, const dtNavMeshParams& mesh, std::string& error);
    bool cacheLayers(navbuild::PackedLayers& packed, std::string& error);  // the cache takes the layers' bytes
    bool buildMeshTiles(const navbuild::PackedLayers& packed, std::string& error);
    bool startQueries(std::string& error);

    // The last few nearest-polygon answers: many agents chasing one target ask for the very same
    // point in a frame. Forgotten whenever tiles change.
    struct Nearest {
        float point[3]{}, reach[3]{}, found[3]{};
        dtPolyRef ref = 0;
        bool used = false;
    };
    static constexpr int kNearestKept = 4;
    mutable std::array<Nearest, kNearestKept> nearest_{};
    mutable int nearestNext_ = 0;
    void forgetNearest() const { nearest_.fill(Nearest{}); }
    NavShortcut shortcut_;

    NavSettings settings_;
    std::unique_ptr<Parts> parts_;
    dtNavMesh* mesh_ = nullptr;
    dtTileCache* cache_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    int layers_ = 0;
    std::vector<dtPolyRef> pathScratch_ = std::vector<dtPolyRef>(kMaxPath);
};

}  // namespace eb
