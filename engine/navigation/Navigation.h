#pragma once
// The navigation mesh of the scene: where agents can walk. It is built from every active piece
// of static geometry when a scene has been built (and again on request), in tiles, so that
// carving obstacles rebuild only the tiles they touch. Each frame, after the behaviours' frame
// callbacks, it applies the obstacles' carving and then moves the agents.
//
//   auto& nav = world.system<eb::Navigation>();
//   nav.settings.agentRadius = 0.4f;
//   nav.build();
//   if (nav.isOnMesh(spot)) ...

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/WorldSystem.h"

namespace eb {

class NavAgent;
class NavObstacle;
class TiledNavMesh;

// What the mesh is built for: one kind of walker, and the grid the level is sampled on.
// The build's cost grows with the number of cells: 0.3 builds a two-storey 100 x 125 house in
// about 40 ms, 0.2 in about 80. The wall clearance is the radius rounded up to whole cells.
struct NavSettings {
    float agentRadius = 0.3f;  // the mesh keeps this far from walls
    float agentHeight = 1.8f;  // the least headroom that can be walked under
    float maxClimb = 0.4f;     // the highest step that can be walked up
    float maxSlope = 45;       // degrees; steeper ground is not walkable
    float cellSize = 0.3f;     // horizontal sampling of the level
    float cellHeight = 0.1f;   // vertical sampling of the level
    int tileSize = 64;         // cells along a tile's side (with a border of radius cells + 3 each side, at most 255); a carve rebuilds whole tiles
};

// A path along the mesh surface: its corners, from the start to the end.
struct NavPath {
    std::vector<glm::vec3> corners;
    bool complete = false;  // false: the end is out of reach and the path stops as near as it can

    bool found() const { return !corners.empty(); }
    float length() const;
};

class Navigation : public WorldSystem {
public:
    SystemPhase phase() const override { return SystemPhase::Navigation; }
    explicit Navigation(World& world);
    ~Navigation() override;

    NavSettings settings;  // read at each build

    // Building
    bool build();                     // now, from the scene's static geometry; false (logged) if nothing can be walked
    bool build(bool quiet);           // quiet: no log line on success
    bool isBuilt() const { return mesh_ != nullptr; }
    int tileCount() const;            // tiles of the mesh, counting each storey of a tile apart

    // Baking: the mesh saved with a hash of the static geometry and the settings it was built
    // from, so that a saved mesh is used only while the scene still matches it.
    enum class BakedLoad { Loaded, Missing, Stale, Damaged };
    std::uint64_t geometryHash();                   // of the scene's static geometry and the settings now
    std::vector<std::uint8_t> saveBaked() const;    // the built mesh; empty when there is none
    // Replaces the mesh when the bytes are a whole bake of this scene; why, if given, says what
    // was wrong otherwise. A file with any damage, or settings other than a build would use, is Damaged.
    BakedLoad loadBaked(std::span<const std::uint8_t> bytes, std::string* why = nullptr);

    // Queries. Each builds the mesh first if it has not been built since the scene loaded.
    std::optional<glm::vec3> nearestPoint(glm::vec3 point, float maxDistance = 2);
    bool isOnMesh(glm::vec3 point, float tolerance = 0.1f);  // a walkable point within tolerance, and under the point
    NavPath findPath(glm::vec3 from, glm::vec3 to);

    // Frame hooks
    void afterFrame(float dt) override;  // carving obstacles, then agents (scaled time)
    void sceneUnloading() override;
    void sceneLoaded() override;

    // Engine use: agents and obstacles join while they are active and leave when hidden or destroyed.
    void addAgent(NavAgent& agent);
    void removeAgent(NavAgent& agent);
    void addObstacle(NavObstacle& obstacle);
    void removeObstacle(NavObstacle& obstacle);
    TiledNavMesh* meshIfBuilt();     // builds on first use; null when there is nothing to walk on
    unsigned buildCount() const { return builds_; }        // grows with every (re)build
    unsigned carveCount() const { return carves_; }        // grows whenever carving changed tiles

private:
    struct ObstacleRecord;
    struct Geometry;
    void gather(Geometry& level);
    void meshReady();
    void applyObstacles();
    void forgetMesh();
    bool validSettings();

    std::unique_ptr<TiledNavMesh> mesh_;
    std::uint64_t meshHash_ = 0;  // of what the mesh was built from
    bool attempted_ = false;  // a build was tried since the scene loaded (it may have failed)
    unsigned builds_ = 0;
    unsigned carves_ = 0;
    bool carvePending_ = false;  // an obstacle left the cache outside the update
    std::vector<NavAgent*> agents_;  // in the order they joined, so updates are repeatable
    std::vector<ObstacleRecord> obstacles_;
};

}  // namespace eb
