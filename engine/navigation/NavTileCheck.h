#pragma once
// Private to engine/navigation: whether the bytes of one baked tile can be handed to Detour.
// Detour trusts the counts in a tile's header and indexes by them, so every count is checked
// against the tile's size, every index against its count, and every value against what our
// own build makes, before Detour sees the bytes.

#include <cstddef>
#include <string>

#include <DetourNavMesh.h>
#include <DetourTileCache.h>

#include "engine/navigation/NavMeshBuild.h"

namespace eb::navbuild {

// The size of a cache layer of this grid: its header and three bytes per cell.
std::size_t layerSize(const dtTileCacheParams& cache);

// Empty when the bytes are a cache layer (as buildLayers packs them) of this grid; else why not.
std::string checkLayer(const unsigned char* data, std::size_t size, const NavGrid& grid, const dtTileCacheParams& cache);

// Empty when the bytes are a mesh tile (as the tile cache builds them) of this grid; else why not.
// data must be aligned as dtAlloc aligns.
std::string checkMeshTile(const unsigned char* data, std::size_t size, const NavGrid& grid, const dtNavMeshParams& mesh);

}  // namespace eb::navbuild
