/*
 * Turns level geometry into compressed tile cache layers and derives the matching Detour settings.
 * planGrid comes first, because its bounds, border and cell counts drive the later stages.
 * buildLayers then sorts the geometry into tiles once and takes each occupied tile through
 * rasterising, layering and packing, collecting the results in PackedLayers, which owns the
 * buffers. detourParams needs the number of layers, since that decides how reference bits are
 * shared between tiles and polygons.
 */
#include "engine/navigation/NavMeshBuild.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <DetourAlloc.h>
#include <DetourTileCacheBuilder.h>

namespace eb::navbuild {

namespace {

// Rounds up to a power of two: 5 gives 8, 8 stays 8, and both 0 and 1 give 1.
unsigned nextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Exact for powers of two, as nextPow2 returns: 512 gives 9 and 1 gives 0.
int log2OfPow2(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

std::string tileName(int tx, int ty) { return std::to_string(tx) + "," + std::to_string(ty); }

// Recast reports problems through its context; keep the first error for the log.
class BuildContext final : public rcContext {
public:
    // The base constructor switches on both logging and timers; only logging is wanted, as doLog
    // feeds firstError.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<std::size_t>(len));
    }
};

// Which pieces reach each tile (border included), and the walkable flag of every triangle.
struct TileBuckets {
    // areas has one entry per triangle of the whole level; the two lists below have one bucket per
    // tile, at z * tilesX + x, holding level-wide triangle or box numbers.
    std::vector<unsigned char> areas;
    std::vector<std::vector<int>> triangles;
    std::vector<std::vector<int>> boxes;
};

TileBuckets sortIntoTiles(const NavGeometry& geometry, const NavSettings& s, const NavGrid& g) {
    const int tw = g.tilesX;
    const int th = g.tilesZ;
    const int triCount = static_cast<int>(geometry.triangles.size() / 9);
    const int boxCount = static_cast<int>(geometry.boxes.size() / 6);
    // Widens the item's bounds by the border, so it also lands in neighbours whose padding it
    // touches. With tiles 10 wide and a pad of 1, an item from 9.5 to 9.8 gives floor(0.85) = 0
    // and floor(1.08) = 1, so it goes into both tiles. The clamp keeps items on the level's outer
    // edge within the grid.
    auto tilesOf = [&](float minX, float minZ, float maxX, float maxZ, std::vector<std::vector<int>>& buckets, int item) {
        const int x0 = std::clamp(static_cast<int>(std::floor((minX - g.pad - g.bmin[0]) / g.tileWorld)), 0, tw - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor((maxX + g.pad - g.bmin[0]) / g.tileWorld)), 0, tw - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor((minZ - g.pad - g.bmin[2]) / g.tileWorld)), 0, th - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor((maxZ + g.pad - g.bmin[2]) / g.tileWorld)), 0, th - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) buckets[static_cast<std::size_t>(z * tw + x)].push_back(item);
    };
    TileBuckets out;
    out.areas.assign(static_cast<std::size_t>(triCount), RC_NULL_AREA);
    out.triangles.resize(static_cast<std::size_t>(tw * th));
    out.boxes.resize(static_cast<std::size_t>(tw * th));
    // Walkable: ground no steeper than the slope limit.
    const float walkableCos = std::cos(s.maxSlope / 180.0f * 3.14159265f);
    for (int t = 0; t < triCount; ++t) {
        const float* v = &geometry.triangles[static_cast<std::size_t>(t) * 9];
        const float e0[3] = {v[3] - v[0], v[4] - v[1], v[5] - v[2]};
        const float e1[3] = {v[6] - v[0], v[7] - v[1], v[8] - v[2]};
        const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2], e0[0] * e1[1] - e0[1] * e1[0]};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // n[1] / len is the cosine of the slope, so a limit of 45 degrees needs more than about
        // 0.707. Downward faces come out negative, and triangles without area fail the length
        // test; both keep RC_NULL_AREA. They are still put into buckets, because unwalkable
        // surfaces must block the space they fill.
        if (len > 0 && n[1] / len > walkableCos) out.areas[static_cast<std::size_t>(t)] = RC_WALKABLE_AREA;
        tilesOf(std::min({v[0], v[3], v[6]}), std::min({v[2], v[5], v[8]}), std::max({v[0], v[3], v[6]}),
                std::max({v[2], v[5], v[8]}), out.triangles, t);
    }
    for (int b = 0; b < boxCount; ++b) {
        const float* v = &geometry.boxes[static_cast<std::size_t>(b) * 6];
        // A box is its minimum corner followed by its maximum corner, so 0 and 2 are the lower x
        // and z, 3 and 5 the upper.
        tilesOf(v[0], v[2], v[3], v[5], out.boxes, b);
    }
    return out;
}

// A solid box as one span per cell it overlaps, from its bottom to its walkable top; the
// heights are rounded as Recast rounds a rasterised triangle's.
bool addSolidBox(rcContext* ctx, rcHeightfield& hf, const float* box, int mergeClimb) {
    const float ics = 1.0f / hf.cs;
    const float ich = 1.0f / hf.ch;
    const int x0 = std::max(0, static_cast<int>(std::floor((box[0] - hf.bmin[0]) * ics)));
    // Ceil minus one makes the upper edge exclusive: with cells of 0.5, a box from 1.0 to 2.0
    // covers cells 2 and 3 and does not spill into cell 4.
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::ceil((box[3] - hf.bmin[0]) * ics)) - 1);
    const int z0 = std::max(0, static_cast<int>(std::floor((box[2] - hf.bmin[2]) * ics)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::ceil((box[5] - hf.bmin[2]) * ics)) - 1);
    // A box that misses this heightfield, or has no width on a cell boundary, adds nothing and is
    // not an error.
    if (x0 > x1 || z0 > z1) return true;
    const int low = std::clamp(static_cast<int>(std::floor((box[1] - hf.bmin[1]) * ich)), 0, RC_SPAN_MAX_HEIGHT);
    // The lower bound of low + 1 gives a flat box some thickness: with a cell height of 0.25 and
    // both faces 1.0 above the floor, low is 4 and high becomes 5.
    const int high = std::clamp(static_cast<int>(std::ceil((box[4] - hf.bmin[1]) * ich)), low + 1, RC_SPAN_MAX_HEIGHT);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            if (!rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(low), static_cast<unsigned short>(high),
                           RC_WALKABLE_AREA, mergeClimb))
                return false;
    return true;
}

// The tile's triangles and boxes into its heightfield, border included.
bool rasteriseTile(BuildContext& ctx, const NavGeometry& geometry, const TileBuckets& buckets, const NavGrid& g,
                   int tx, int ty, rcHeightfield& hf) {
    // Must be the same index formula as in sortIntoTiles, or the tile would get another tile's
    // geometry.
    const std::size_t at = static_cast<std::size_t>(ty * g.tilesX + tx);
    // Neighbouring heightfields overlap by their borders: with tiles 10 wide and a pad of 1, tile
    // 1 reaches from 9 to 21 past the level's minimum. The y origin is the level's own for each
    // tile, so quantised heights mean the same on both sides of a seam.
    const float tbmin[3] = {g.bmin[0] + static_cast<float>(tx) * g.tileWorld - g.pad, g.bmin[1],
                            g.bmin[2] + static_cast<float>(ty) * g.tileWorld - g.pad};
    const float tbmax[3] = {g.bmin[0] + static_cast<float>(tx + 1) * g.tileWorld + g.pad, g.bmax[1],
                            g.bmin[2] + static_cast<float>(ty + 1) * g.tileWorld + g.pad};
    if (!rcCreateHeightfield(&ctx, hf, g.cfg.width, g.cfg.height, tbmin, tbmax, g.cfg.cs, g.cfg.ch)) return false;
    std::vector<int> indices;
    std::vector<unsigned char> areas;
    for (int t : buckets.triangles[at]) {
        // Triangles share no vertices, so triangle t owns vertices 3t to 3t + 2; triangle 2 uses
        // 6, 7 and 8.
        indices.insert(indices.end(), {t * 3, t * 3 + 1, t * 3 + 2});
        areas.push_back(buckets.areas[static_cast<std::size_t>(t)]);
    }
    const int triCount = static_cast<int>(geometry.triangles.size() / 9);
    // The indices are level-wide, so the whole vertex array and its full count are passed even for
    // one triangle. A tile holding only boxes skips the call.
    if (!areas.empty() && !rcRasterizeTriangles(&ctx, geometry.triangles.data(), triCount * 3, indices.data(),
                                                areas.data(), static_cast<int>(areas.size()), hf, g.cfg.walkableClimb))
        return false;
    for (int b : buckets.boxes[at])
        if (!addSolidBox(&ctx, hf, &geometry.boxes[static_cast<std::size_t>(b) * 6], g.cfg.walkableClimb)) return false;
    return true;
}

// The heightfield's walkable surface, kept an agent radius from edges, split into storeys.
bool findWalkableLayers(BuildContext& ctx, const NavGrid& g, rcHeightfield& hf, rcCompactHeightfield& chf,
                        rcHeightfieldLayerSet& lset) {
    const rcConfig& cfg = g.cfg;
    // No ledge filter: eroding by the agent radius already keeps agents off the edges of
    // drops, and the filter costs a sixth of the build.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, hf);
    // Runs after the low-obstacle filter, which can make spans walkable again; this one then
    // clears those without headroom. In the other order such spans could end up walkable.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, hf);
    // Erosion has to precede layering, which reads the eroded areas. The layer step also cuts off
    // the border, so the packed cells cover just the tile itself.
    return rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, hf, chf) &&
           rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf) &&
           rcBuildHeightfieldLayers(&ctx, chf, cfg.borderSize, cfg.walkableHeight, lset);
}

// Each storey as the tile cache keeps it: its header and its cells.
bool packLayers(dtTileCacheCompressor& compressor, const rcHeightfieldLayerSet& lset, int tx, int ty, PackedLayers& out) {
    for (int i = 0; i < lset.nlayers; ++i) {
        const rcHeightfieldLayer& layer = lset.layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        std::copy(layer.bmin, layer.bmin + 3, header.bmin);
        std::copy(layer.bmax, layer.bmax + 3, header.bmax);
        // The narrowing loses nothing: a layer is one tile wide without its border, and planGrid
        // keeps even the padded width within 255.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        // Detour allocates the buffer and sets data and size. Once pushed it belongs to out, so a
        // later failure still frees the layers packed so far.
        PackedLayer packed{tx, ty, nullptr, 0};
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &packed.data, &packed.size)))
            return false;
        out.layers.push_back(packed);
    }
    return true;
}

}  // namespace

// dtFree ignores null, so whoever takes over a buffer must set its data to null here, or it would
// be freed twice.
PackedLayers::~PackedLayers() {
    for (PackedLayer& l : layers) dtFree(l.data);
}

// Fills g from the bounds and settings. After a false return g may be half filled and must not be
// used.
bool planGrid(const NavGeometry& geometry, const NavSettings& s, NavGrid& g, std::string& error) {
    if (geometry.empty()) {
        error = "no geometry";
        return false;
    }
    // The bounds start inside out, so the first point sets both ends.
    for (int a = 0; a < 3; ++a) {
        g.bmin[a] = std::numeric_limits<float>::max();
        g.bmax[a] = -std::numeric_limits<float>::max();
    }
    auto grow = [&](const float* p) {
        for (int a = 0; a < 3; ++a) {
            g.bmin[a] = std::min(g.bmin[a], p[a]);
            g.bmax[a] = std::max(g.bmax[a], p[a]);
        }
    };
    for (std::size_t i = 0; i < geometry.triangles.size(); i += 3) grow(&geometry.triangles[i]);
    // A step of three floats visits both corners of each box.
    for (std::size_t i = 0; i < geometry.boxes.size(); i += 3) grow(&geometry.boxes[i]);
    // Room above the highest surface for the agent's headroom.
    g.bmax[1] += s.agentHeight;

    const float cs = s.cellSize;
    const int ts = s.tileSize;
    // Rounded up so the agent never gets less clearance than asked: radius 0.4 with cells of 0.3
    // gives 2 cells, hence a border of 5. Erosion also eats inwards from the heightfield's outer
    // edge, and a border wider than the radius keeps that out of the tile proper.
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    const int border = walkableRadius + 3;
    // Layer sizes are stored in single bytes. A tile of 240 cells with a border of 8 makes 256 and
    // is refused.
    if (ts + 2 * border > 255) {
        error = "tile size " + std::to_string(ts) + " plus a border of " + std::to_string(border) +
                " cells on each side exceeds 255 cells; lower the tile size or raise the cell size";
        return false;
    }
    int gw = 0;
    int gh = 0;
    rcCalcGridSize(g.bmin, g.bmax, cs, &gw, &gh);
    // Geometry thinner than a cell along an axis still makes one column of tiles.
    gw = std::max(gw, 1);
    gh = std::max(gh, 1);
    // Rounds up, so a partial tile at the far edge counts: 100 cells in tiles of 48 give 147 / 48
    // = 3.
    g.tilesX = (gw + ts - 1) / ts;
    g.tilesZ = (gh + ts - 1) / ts;
    g.tileWorld = static_cast<float>(ts) * cs;
    g.pad = static_cast<float>(border) * cs;

    rcConfig& cfg = g.cfg;
    cfg = rcConfig{};
    cfg.cs = cs;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height rounds up and climb rounds down, both to the stricter side. With cells 0.5 high, an
    // agent 1.8 tall needs 4 and a climb of 0.9 allows 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = walkableRadius;
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = ts;
    cfg.borderSize = border;
    // The padded size in cells, which has to agree with the padded world bounds rasteriseTile
    // computes from tileWorld and pad.
    cfg.width = ts + 2 * border;
    cfg.height = ts + 2 * border;
    return true;
}

// Appends layers row by row in tile order. On failure out keeps those of earlier tiles until it is
// destroyed.
bool buildLayers(const NavGeometry& geometry, const NavSettings& s, const NavGrid& g,
                 dtTileCacheCompressor& compressor, PackedLayers& out, std::string& error) {
    const TileBuckets buckets = sortIntoTiles(geometry, s, g);
    BuildContext ctx;
    for (int ty = 0; ty < g.tilesZ; ++ty) {
        for (int tx = 0; tx < g.tilesX; ++tx) {
            const std::size_t at = static_cast<std::size_t>(ty * g.tilesX + tx);
            // A tile nothing reaches gets no layers at all, so the layer count can be lower than
            // the tile count.
            if (buckets.triangles[at].empty() && buckets.boxes[at].empty()) continue;
            std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> hf(rcAllocHeightfield(), rcFreeHeightField);
            std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> chf(rcAllocCompactHeightfield(),
                                                                                       rcFreeCompactHeightfield);
            std::unique_ptr<rcHeightfieldLayerSet, void (*)(rcHeightfieldLayerSet*)> lset(rcAllocHeightfieldLayerSet(),
                                                                                         rcFreeHeightfieldLayerSet);
            // A failed allocation is reported here too, in which case firstError may be empty.
            if (!hf || !chf || !lset || !rasteriseTile(ctx, geometry, buckets, g, tx, ty, *hf)) {
                error = "rasterising tile " + tileName(tx, ty) + " failed: " + ctx.firstError;
                return false;
            }
            if (!findWalkableLayers(ctx, g, *hf, *chf, *lset)) {
                error = "layering tile " + tileName(tx, ty) + " failed: " + ctx.firstError;
                return false;
            }
            if (!packLayers(compressor, *lset, tx, ty, out)) {
                error = "packing tile " + tileName(tx, ty) + " failed";
                return false;
            }
        }
    }
    // A single tile without walkable ground yields zero layers and is no error; only a level with
    // none anywhere fails.
    if (out.layers.empty()) {
        error = "no walkable surface (ground flatter than " + std::to_string(static_cast<int>(s.maxSlope)) +
                " degrees with room for the agent)";
        return false;
    }
    return true;
}

bool detourParams(const NavGrid& g, const NavSettings& s, int layerCount, dtTileCacheParams& tcp,
                  dtNavMeshParams& nmp, std::string& error) {
    // Counts layers rather than grid tiles, because each storey becomes a mesh tile of its own.
    // For 300 layers this is 512, or 9 bits, which leaves 22 - 9 = 13 bits and so 8192 polygons
    // per tile.
    const unsigned maxTiles = nextPow2(static_cast<unsigned>(layerCount));
    const int polyBits = kPolyAndTileBits - log2OfPow2(maxTiles);
    // 4096 layers take 12 bits and just pass with 10 left; 4097 round up to 8192, leave 9 and are
    // refused.
    if (polyBits < 10) {
        error = "the level needs " + std::to_string(layerCount) + " tiles, too many for polygon references; raise the tile size";
        return false;
    }
    tcp = dtTileCacheParams{};
    std::copy(g.bmin, g.bmin + 3, tcp.orig);
    tcp.cs = g.cfg.cs;
    tcp.ch = g.cfg.ch;
    // Without the border, matching the layers as they were packed.
    tcp.width = g.cfg.tileSize;
    tcp.height = g.cfg.tileSize;
    // These three are in world units, so they come from the settings and not from the cell counts
    // in cfg.
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.maxClimb;
    tcp.maxSimplificationError = g.cfg.maxSimplificationError;
    tcp.maxTiles = static_cast<int>(maxTiles);
    tcp.maxObstacles = kMaxObstacles;

    nmp = dtNavMeshParams{};
    // Origin and tile size must match the cache's, so that a tile coordinate names the same ground
    // in both.
    std::copy(g.bmin, g.bmin + 3, nmp.orig);
    nmp.tileWidth = g.tileWorld;
    nmp.tileHeight = g.tileWorld;
    nmp.maxTiles = static_cast<int>(maxTiles);
    nmp.maxPolys = 1 << polyBits;
    return true;
}

}  // namespace eb::navbuild
