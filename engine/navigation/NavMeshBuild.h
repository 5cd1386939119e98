#pragma once
// Private to engine/navigation: the Recast half of a tiled mesh build, stage by stage. The grid
// comes from the geometry's bounds and the settings; each tile's geometry is rasterised, its
// walkable layers found and packed for the tile cache. The same grid gives the cache's and the
// mesh's settings, so a load can tell whether a bake's settings are the ones a build would use.

#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourTileCache.h>
#include <Recast.h>

#include "engine/navigation/Navigation.h"
#include "engine/navigation/TiledNavMesh.h"

namespace eb::navbuild {

constexpr int kMaxObstacles = 256;
constexpr int kPolyAndTileBits = 22;  // 32-bit references keep at least 10 bits of salt
constexpr int kMaxLayersPerTile = RC_NOT_CONNECTED;  // Recast's own limit of storeys in one tile

// The level's sampling: bounds, tiles, and the Recast settings of one tile with its border.
struct NavGrid {
    float bmin[3];
    float bmax[3];
    int tilesX = 0;
    int tilesZ = 0;
    float tileWorld = 0;  // a tile's side in world units
    float pad = 0;        // the border's width in world units
    rcConfig cfg{};
};

// Layers packed for the tile cache, in tile order; frees what nobody took.
struct PackedLayer {
    int tx = 0;
    int ty = 0;
    unsigned char* data = nullptr;  // from dtAlloc
    int size = 0;
};
struct PackedLayers {
    std::vector<PackedLayer> layers;
    PackedLayers() = default;
    PackedLayers(const PackedLayers&) = delete;
    PackedLayers& operator=(const PackedLayers&) = delete;
    ~PackedLayers();
};

// Stages
bool planGrid(const NavGeometry& geometry, const NavSettings& settings, NavGrid& grid, std::string& error);
bool buildLayers(const NavGeometry& geometry, const NavSettings& settings, const NavGrid& grid,
                 dtTileCacheCompressor& compressor, PackedLayers& out, std::string& error);

// Detour's settings for a grid holding layerCount layers; false when references cannot hold them.
bool detourParams(const NavGrid& grid, const NavSettings& settings, int layerCount, dtTileCacheParams& cache,
                  dtNavMeshParams& mesh, std::string& error);

}  // namespace eb::navbuild
