/*
 * Decides from raw bytes whether a baked cache layer or mesh tile has the structure this build
 * produces, giving an empty string for yes and a reason for no. Both checks work from the outside
 * in: size, magic and version, place in the grid, header values, then contents, so a later step
 * may index by what an earlier one has bounded. For a mesh tile, the start of each array is worked
 * out from the header's counts, and the end of the last must equal the size before an array is
 * read. No state is kept between calls, and the bytes are left unchanged.
 */
#include "engine/navigation/NavTileCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>

namespace eb::navbuild {

namespace {

// Rounds up to a multiple of four: 5 becomes 8 and 8 stays 8, as adding 3 carries a remainder over
// and the mask drops the low two bits.
constexpr std::size_t align4(std::size_t n) { return (n + 3) & ~static_cast<std::size_t>(3); }

bool finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

bool inGrid(int tx, int ty, int layer, const NavGrid& g) {
    return tx >= 0 && tx < g.tilesX && ty >= 0 && ty < g.tilesZ && layer >= 0 && layer < kMaxLayersPerTile;
}

// A count that a tile could hold: keeps the size sums below far from overflowing.
bool plausible(int count) { return count >= 0 && count <= (1 << 20); }

}  // namespace

// The header alone is rounded up, not the cells: a layer of 10 by 10 cells is the rounded header
// plus exactly 300 bytes.
std::size_t layerSize(const dtTileCacheParams& cache) {
    // The cache keeps layers as they are (no compressor): heights, areas and connections.
    return align4(sizeof(dtTileCacheLayerHeader)) + static_cast<std::size_t>(cache.width) * static_cast<std::size_t>(cache.height) * 3;
}

std::string checkLayer(const unsigned char* data, std::size_t size, const NavGrid& g, const dtTileCacheParams& cache) {
    // An exact match comes first, because the header copy and the walk over the areas below both
    // rely on the bytes being there.
    if (size != layerSize(cache)) return "its size is not a layer's";
    dtTileCacheLayerHeader h;
    // Copied out rather than cast, so unlike checkMeshTile this needs no alignment of data.
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION) return "its header is not a layer's";
    if (!inGrid(h.tx, h.ty, h.tlayer, g)) return "it lies outside the grid";
    if (h.width != cache.width || h.height != cache.height) return "its size is not the grid's tile size";
    // The used area is inclusive at both ends, so with a width of 48 a maxx of 47 passes and 48
    // does not. The fields are unsigned, so no test against zero is needed.
    if (h.minx > h.maxx || h.maxx >= h.width || h.miny > h.maxy || h.maxy >= h.height || h.hmin > h.hmax)
        return "its used area lies outside it";
    if (!finite3(h.bmin) || !finite3(h.bmax) || h.bmin[0] > h.bmax[0] || h.bmin[1] > h.bmax[1] || h.bmin[2] > h.bmax[2])
        return "its bounds are not a box";
    const std::size_t cells = static_cast<std::size_t>(h.width) * h.height;
    // The heights come first, one byte per cell, so the areas start one whole grid after the
    // header.
    const unsigned char* areas = data + align4(sizeof h) + cells;
    for (std::size_t i = 0; i < cells; ++i)
        if (areas[i] != DT_TILECACHE_NULL_AREA && areas[i] != DT_TILECACHE_WALKABLE_AREA) return "a cell has an unknown area";
    return {};
}

std::string checkMeshTile(const unsigned char* data, std::size_t size, const NavGrid& g, const dtNavMeshParams& mesh) {
    // Tile sizes vary with their content, so at first the size can be held only against the
    // header; the full sum follows once the counts are bounded.
    if (size < sizeof(dtMeshHeader)) return "it is shorter than its header";
    const auto& h = *reinterpret_cast<const dtMeshHeader*>(data);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "its header is not a tile's";
    if (!inGrid(h.x, h.y, h.layer, g)) return "it lies outside the grid";
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                      h.bvNodeCount, h.offMeshConCount})
        if (!plausible(count)) return "a count in its header is out of range";
    // Our build makes no off-mesh links, one detail mesh per polygon, and at least one polygon.
    if (h.polyCount < 1 || h.polyCount > mesh.maxPolys || h.detailMeshCount != h.polyCount || h.offMeshConCount != 0 ||
        h.offMeshBase != h.polyCount)
        return "its polygon counts are not ones our build makes";
    if (!finite3(h.bmin) || !finite3(h.bmax) || !std::isfinite(h.bvQuantFactor)) return "its bounds are not numbers";

    // The layout Detour assumes: each part after the last, each rounded up to four bytes.
    const std::size_t verts = align4(sizeof(dtMeshHeader));
    // Six vertices, for example, take 72 bytes, so the polygons would start 72 bytes after them.
    const std::size_t polys = verts + align4(sizeof(float) * 3 * static_cast<std::size_t>(h.vertCount));
    const std::size_t links = polys + align4(sizeof(dtPoly) * static_cast<std::size_t>(h.polyCount));
    const std::size_t details = links + align4(sizeof(dtLink) * static_cast<std::size_t>(h.maxLinkCount));
    const std::size_t detailVerts = details + align4(sizeof(dtPolyDetail) * static_cast<std::size_t>(h.detailMeshCount));
    const std::size_t detailTris = detailVerts + align4(sizeof(float) * 3 * static_cast<std::size_t>(h.detailVertCount));
    // Four bytes per detail triangle: three corner numbers and one of edge flags.
    const std::size_t bvTree = detailTris + align4(4 * static_cast<std::size_t>(h.detailTriCount));
    // With no off-mesh connections allowed above, this last part is empty and its start is also
    // the end of the tile.
    const std::size_t offMesh = bvTree + align4(sizeof(dtBVNode) * static_cast<std::size_t>(h.bvNodeCount));
    if (offMesh != size) return "its counts do not add up to its size";

    const auto* v = reinterpret_cast<const float*>(data + verts);
    for (int i = 0; i < h.vertCount * 3; ++i)
        if (!std::isfinite(v[i])) return "a vertex is not a number";
    const auto* p = reinterpret_cast<const dtPoly*>(data + polys);
    int edges = 0;
    int portals = 0;
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& poly = p[i];
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON || poly.getType() != DT_POLYTYPE_GROUND)
            return "polygon " + std::to_string(i) + " is not one our build makes";
        for (int j = 0; j < poly.vertCount; ++j) {
            if (poly.verts[j] >= h.vertCount) return "polygon " + std::to_string(i) + " names a vertex it does not have";
            // 0 marks an edge without a neighbour, and 1 to polyCount names a polygon by its index
            // plus one, so a value equal to polyCount is still valid. With the external bit set,
            // the low bits hold the side of the tile instead, 0 to 7.
            const unsigned short nei = poly.neis[j];
            if (nei & DT_EXT_LINK) {
                if ((nei & ~DT_EXT_LINK) > 7) return "polygon " + std::to_string(i) + " links to no neighbouring tile";
                ++portals;
            } else if (nei > h.polyCount) {
                return "polygon " + std::to_string(i) + " names a neighbour it does not have";
            }
        }
        // A square and a triangle make 7 edges; if one of them is a portal, the header must claim
        // 7 + 2 = 9 links.
        edges += poly.vertCount;
    }
    // As Detour sizes it: one link per edge and two more per portal edge.
    if (h.maxLinkCount != edges + 2 * portals) return "its link count does not fit its polygons";

    const auto* d = reinterpret_cast<const dtPolyDetail*>(data + details);
    const unsigned char* tris = data + detailTris;
    for (int i = 0; i < h.detailMeshCount; ++i) {
        const dtPolyDetail& dm = d[i];
        // Summed in 64 bits because the bases are 32-bit: 0xFFFFFFFF plus 2 would wrap round to 1
        // and pass.
        if (static_cast<std::uint64_t>(dm.vertBase) + dm.vertCount > static_cast<std::uint64_t>(h.detailVertCount) ||
            static_cast<std::uint64_t>(dm.triBase) + dm.triCount > static_cast<std::uint64_t>(h.detailTriCount) ||
            dm.triCount == 0)
            return "detail mesh " + std::to_string(i) + " reaches past the tile's detail";
        // A detail triangle numbers the polygon's own corners first and the extra detail vertices
        // after them. With 4 corners and 2 extra vertices, 0 to 5 are valid.
        const int corners = p[i].vertCount + dm.vertCount;
        for (unsigned t = dm.triBase; t < dm.triBase + dm.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tris[t * 4 + static_cast<unsigned>(k)] >= corners)
                    return "detail mesh " + std::to_string(i) + " names a vertex it does not have";
    }
    const auto* dv = reinterpret_cast<const float*>(data + detailVerts);
    for (int i = 0; i < h.detailVertCount * 3; ++i)
        if (!std::isfinite(dv[i])) return "a detail vertex is not a number";

    // A query walks the tree by escape offsets: each must land inside it, one node on at least.
    const auto* bv = reinterpret_cast<const dtBVNode*>(data + bvTree);
    for (int i = 0; i < h.bvNodeCount; ++i) {
        // Zero or more is a leaf's polygon index; a negative value is how many nodes to skip.
        // Skipping to exactly the end is allowed, since that finishes the walk: at node 2 of 10,
        // -8 lands on 10 and passes, while -9 is refused. The lower limit is tested first, so that
        // i - n cannot overflow.
        const int n = bv[i].i;
        if (n >= 0 ? n >= h.polyCount : (n < -h.bvNodeCount || i - n > h.bvNodeCount))
            return "its search tree points outside it";
    }
    return {};
}

}  // namespace eb::navbuild
