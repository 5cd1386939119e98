/*
 * Makes a Detour navigation mesh in tiles, saves and reloads it, finds points on it and carves
 * boxes out of it. build() sorts geometry into tiles, has Recast turn each into layers, keeps the
 * layers in a tile cache and lets the cache make the mesh tiles; load() fills cache and mesh from
 * saved bytes instead. Both allocate into the same members, so each object is filled once, and one
 * that failed is only fit to be destroyed. Obstacle calls merely queue requests;
 * rebuildCarvedTiles() must follow before the mesh changes.
 */
#include "engine/navigation/TiledNavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

namespace eb {

namespace {

// The bit WalkableFlags puts on walkable polygons and the query filter asks for; the two must
// agree or no query finds anything.
constexpr unsigned short kWalkFlag = 1;
// Obstacle slots in the cache; with all of them taken, adding another fails.
constexpr int kMaxObstacles = 256;
constexpr int kQueryNodes = 8192;      // enough for a path across the whole house
constexpr int kMaxUpdateCalls = 4096;  // each call rebuilds one tile; a guard against a stuck cache
constexpr int kPolyAndTileBits = 22;   // 32-bit references keep at least 10 bits of salt

// The smallest power of two not below v: 5 gives 8, 8 gives 8, and 0 or 1 gives 1.
unsigned nextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}

// The exponent of a power of two: 128 gives 7 and 1 gives 0.
int log2OfPow2(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

// The package has no compressor for cached tiles; tiles are small, so they are kept as they are.
struct CopyCompressor final : dtTileCacheCompressor {
    // A plain copy never grows, so the input size is enough room.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        // Refuses a tile larger than the buffer instead of writing past its end.
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Scratch memory for rebuilding one tile: the cache resets it before each tile, so a bump
// allocator saves the many small mallocs of a carve. Oversized requests fall back to malloc.
class ScratchAlloc final : public dtTileCacheAlloc {
public:
    ScratchAlloc() : buffer_(kCapacity) {}  // operator new aligns it to 16 bytes
    ~ScratchAlloc() override { reset(); }
    ScratchAlloc(const ScratchAlloc&) = delete;
    ScratchAlloc& operator=(const ScratchAlloc&) = delete;

    // Ends the life of every block handed out since the last reset, both those in the buffer and
    // the spilled ones.
    void reset() override {
        top_ = 0;
        for (void* p : spill_) std::free(p);
        spill_.clear();
    }
    void* alloc(const size_t size) override {
        // Rounds up to a multiple of 16 so that the next block starts aligned too: 20 bytes take
        // 32.
        const std::size_t aligned = (size + 15) & ~static_cast<std::size_t>(15);
        if (top_ + aligned <= buffer_.size()) {
            void* p = buffer_.data() + top_;
            top_ += aligned;
            return p;
        }
        // The buffer's top stays where it is, so smaller requests after this one can still be
        // served from the buffer. The spill list is what frees this block later.
        void* p = std::malloc(size);
        if (p) spill_.push_back(p);
        return p;
    }
    void free(void* /*ptr*/) override {}  // everything goes at the next reset

private:
    static constexpr std::size_t kCapacity = 512 * 1024;
    std::vector<unsigned char> buffer_;
    std::size_t top_ = 0;
    std::vector<void*> spill_;
};

// Without flags every query would pass no polygon and still report success.
struct WalkableFlags final : dtTileCacheMeshProcess {
    // The cache calls this for each tile it makes, on the first build and again after a carve, so
    // flags survive rebuilding. Polygons of any other area get 0 and the filter passes them over.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i)
            polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkFlag : 0;
    }
};

// Recast reports problems through its context; keep the first error for the log.
class BuildContext final : public rcContext {
public:
    // Logging is on, so that doLog is called; the timers are not needed and are switched off.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<std::size_t>(len));
    }
};

// A solid box as one span per cell it overlaps, from its bottom to its walkable top; the
// heights are rounded as Recast rounds a rasterised triangle's.
bool addSolidBox(rcContext* ctx, rcHeightfield& hf, const float* box, int mergeClimb) {
    const float ics = 1.0f / hf.cs;
    const float ich = 1.0f / hf.ch;
    // First and last cell the box overlaps, limited to the grid. With 0.3 cells, a box from 0.5 to
    // 1.0 past the grid's edge spans 1.67 to 3.33 and takes cells 1 to 3. Ceil minus one leaves
    // out the next cell when the box ends exactly on its edge.
    const int x0 = std::max(0, static_cast<int>(std::floor((box[0] - hf.bmin[0]) * ics)));
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::ceil((box[3] - hf.bmin[0]) * ics)) - 1);
    const int z0 = std::max(0, static_cast<int>(std::floor((box[2] - hf.bmin[2]) * ics)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::ceil((box[5] - hf.bmin[2]) * ics)) - 1);
    // A box wholly outside this grid adds nothing, and that is no error.
    if (x0 > x1 || z0 > z1) return true;
    const int low = std::clamp(static_cast<int>(std::floor((box[1] - hf.bmin[1]) * ich)), 0, RC_SPAN_MAX_HEIGHT);
    // At least one step above low, so a slab thinner than a cell height still leaves a span to
    // walk on.
    const int high = std::clamp(static_cast<int>(std::ceil((box[4] - hf.bmin[1]) * ich)), low + 1, RC_SPAN_MAX_HEIGHT);
    // Each span is marked walkable without a slope test, because the top of such a box is level.
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            if (!rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(low), static_cast<unsigned short>(high),
                           RC_WALKABLE_AREA, mergeClimb))
                return false;
    return true;
}

// One packed layer on its way into the cache. It has no destructor: data must be freed with dtFree
// until addTile() takes it over, which is why the error paths in build() clean up by hand.
struct LayerData {
    int tx, ty;
    unsigned char* data;
    int size;
};

}  // namespace

// Helpers the tile cache keeps pointers to; they have to outlive it.
struct TiledNavMesh::Parts {
    CopyCompressor compressor;
    ScratchAlloc alloc;
    WalkableFlags flags;
};

TiledNavMesh::TiledNavMesh() : parts_(std::make_unique<Parts>()) {
    filter_.setIncludeFlags(kWalkFlag);
    filter_.setExcludeFlags(0);
}

// The query goes before the mesh it points into. The cache is freed in this body, while parts_
// still exists, since members are destroyed only afterwards. Each call accepts null, so this also
// cleans up after a build or load that stopped early.
TiledNavMesh::~TiledNavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeTileCache(cache_);
    dtFreeNavMesh(mesh_);
}

bool TiledNavMesh::build(const NavGeometry& geometry, const NavSettings& s, std::string& error) {
    // Kept because the search reaches below are derived from them long after the build.
    settings_ = s;
    const std::vector<float>& triangles = geometry.triangles;
    const std::vector<float>& boxes = geometry.boxes;
    const int triCount = static_cast<int>(triangles.size() / 9);
    const int boxCount = static_cast<int>(boxes.size() / 6);
    if (triCount == 0 && boxCount == 0) {
        error = "no geometry";
        return false;
    }

    // Starting inside out, at the largest and smallest floats, lets the first point set both ends.
    float bmin[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float bmax[3] = {-bmin[0], -bmin[1], -bmin[2]};
    auto grow = [&](const float* p) {
        for (int a = 0; a < 3; ++a) {
            bmin[a] = std::min(bmin[a], p[a]);
            bmax[a] = std::max(bmax[a], p[a]);
        }
    };
    for (std::size_t i = 0; i < triangles.size(); i += 3) grow(&triangles[i]);
    // A step of three visits the low and the high corner of each box in turn.
    for (std::size_t i = 0; i < boxes.size(); i += 3) grow(&boxes[i]);
    // Room above the highest surface for the agent's headroom.
    bmax[1] += s.agentHeight;

    const float cs = s.cellSize;
    const float ch = s.cellHeight;
    const int ts = s.tileSize;
    // Each rounding goes to the strict side: headroom and radius up, climb down. A radius of 0.4
    // on 0.3 cells becomes 2 cells, so agents keep 0.6 clear.
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(s.maxClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    // Each tile also sees this many cells of its neighbours, so a wall just past its edge still
    // wears away the floor inside. With the default settings it is 1 + 3 = 4 cells.
    const int border = walkableRadius + 3;
    // Layer sizes and bounds are stored as single bytes in the cache header further down, so the
    // grid has to stay within what a byte holds.
    if (ts + 2 * border > 255) {
        error = "tile size " + std::to_string(ts) + " plus a border of " + std::to_string(border) +
                " cells on each side exceeds 255 cells; lower the tile size or raise the cell size";
        return false;
    }

    int gw = 0;
    int gh = 0;
    rcCalcGridSize(bmin, bmax, cs, &gw, &gh);
    // Geometry thinner than a cell along an axis still makes one column of tiles.
    gw = std::max(gw, 1);
    gh = std::max(gh, 1);
    // Rounds up, so a partly filled tile still counts: 130 cells at 64 a tile make 3 tiles.
    const int tw = (gw + ts - 1) / ts;
    const int th = (gh + ts - 1) / ts;
    const float tileWorld = static_cast<float>(ts) * cs;
    const float pad = static_cast<float>(border) * cs;

    // Each piece into the tiles its box reaches, border included.
    auto tilesOf = [&](float minX, float minZ, float maxX, float maxZ, std::vector<std::vector<int>>& buckets, int item) {
        // With the defaults a tile is 19.2 wide and pad 1.2. A wall from 19 to 20 then reaches
        // from 17.8 to 21.2 and lands in tiles 0 and 1. The clamp keeps pieces at the outer edge
        // in the last tile.
        const int x0 = std::clamp(static_cast<int>(std::floor((minX - pad - bmin[0]) / tileWorld)), 0, tw - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor((maxX + pad - bmin[0]) / tileWorld)), 0, tw - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor((minZ - pad - bmin[2]) / tileWorld)), 0, th - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor((maxZ + pad - bmin[2]) / tileWorld)), 0, th - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) buckets[static_cast<std::size_t>(z * tw + x)].push_back(item);
    };
    // Walkable flags once per triangle: ground no steeper than the slope limit.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_NULL_AREA);
    std::vector<std::vector<int>> triBuckets(static_cast<std::size_t>(tw * th));
    std::vector<std::vector<int>> boxBuckets(static_cast<std::size_t>(tw * th));
    // Comparing the normal's y with this cosine saves an arccosine per triangle; at 45 degrees the
    // bound is 0.707.
    const float walkableCos = std::cos(s.maxSlope / 180.0f * 3.14159265f);
    for (int t = 0; t < triCount; ++t) {
        const float* v = &triangles[static_cast<std::size_t>(t) * 9];
        const float e0[3] = {v[3] - v[0], v[4] - v[1], v[5] - v[2]};
        const float e1[3] = {v[6] - v[0], v[7] - v[1], v[8] - v[2]};
        // The cross product of two edges, so winding decides which way it points: a triangle
        // facing down has a negative y and is never walkable.
        const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2], e0[0] * e1[1] - e0[1] * e1[0]};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A triangle without area has length 0; it is skipped here to avoid dividing by zero and
        // stays unwalkable.
        if (len > 0 && n[1] / len > walkableCos) areas[static_cast<std::size_t>(t)] = RC_WALKABLE_AREA;
        // Steep triangles go into the buckets as well, since walls must block the floor beside
        // them.
        tilesOf(std::min({v[0], v[3], v[6]}), std::min({v[2], v[5], v[8]}), std::max({v[0], v[3], v[6]}),
                std::max({v[2], v[5], v[8]}), triBuckets, t);
    }
    for (int b = 0; b < boxCount; ++b) {
        const float* v = &boxes[static_cast<std::size_t>(b) * 6];
        tilesOf(v[0], v[2], v[3], v[5], boxBuckets, b);
    }
    std::vector<int> indices(static_cast<std::size_t>(triCount) * 3);
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = walkableHeight;
    cfg.walkableClimb = walkableClimb;
    cfg.walkableRadius = walkableRadius;
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = ts;
    cfg.borderSize = border;
    // The tile plus its border on both sides, 64 + 2 * 4 = 72 cells with the defaults.
    cfg.width = ts + 2 * border;
    cfg.height = ts + 2 * border;

    BuildContext ctx;
    std::vector<LayerData> layers;
    std::vector<int> tileIndices;
    std::vector<unsigned char> tileAreas;
    // For the error paths up to the point where the cache takes the layers; clearing the list
    // keeps a pointer from being freed twice.
    auto freeLayers = [&layers] {
        for (LayerData& l : layers) dtFree(l.data);
        layers.clear();
    };

    for (int ty = 0; ty < th; ++ty) {
        for (int tx = 0; tx < tw; ++tx) {
            const std::vector<int>& bucket = triBuckets[static_cast<std::size_t>(ty * tw + tx)];
            const std::vector<int>& boxBucket = boxBuckets[static_cast<std::size_t>(ty * tw + tx)];
            // A tile that nothing reaches gets no layers and stays a gap in the mesh.
            if (bucket.empty() && boxBucket.empty()) continue;
            // Sideways the bounds grow by the border, but vertically each tile spans the whole
            // level, so that cell heights count from the same floor in all of them.
            float tbmin[3] = {bmin[0] + static_cast<float>(tx) * tileWorld - pad, bmin[1],
                              bmin[2] + static_cast<float>(ty) * tileWorld - pad};
            float tbmax[3] = {bmin[0] + static_cast<float>(tx + 1) * tileWorld + pad, bmax[1],
                              bmin[2] + static_cast<float>(ty + 1) * tileWorld + pad};

            tileIndices.clear();
            tileAreas.clear();
            // The rasteriser expects one area per listed triangle, so the areas are gathered in
            // bucket order. Vertices are not shared, which makes triangle 2 simply points 6, 7 and
            // 8.
            for (int t : bucket) {
                tileIndices.insert(tileIndices.end(), {t * 3, t * 3 + 1, t * 3 + 2});
                tileAreas.push_back(areas[static_cast<std::size_t>(t)]);
            }

            // Fresh fields for each tile, held with Recast's own free functions so that every way
            // out of the loop body releases them.
            std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> hf(rcAllocHeightfield(), rcFreeHeightField);
            std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> chf(rcAllocCompactHeightfield(),
                                                                                       rcFreeCompactHeightfield);
            std::unique_ptr<rcHeightfieldLayerSet, void (*)(rcHeightfieldLayerSet*)> lset(rcAllocHeightfieldLayerSet(),
                                                                                         rcFreeHeightfieldLayerSet);
            // The three allocations are tested before the call, which dereferences hf.
            bool ok = hf && chf && lset && rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, tbmin, tbmax, cs, ch);
            if (ok && !tileAreas.empty())
                ok = rcRasterizeTriangles(&ctx, triangles.data(), triCount * 3, tileIndices.data(), tileAreas.data(),
                                          static_cast<int>(tileAreas.size()), *hf, walkableClimb);
            // Boxes go into the same field as the triangles, so the two kinds merge where they
            // overlap. The loop ends at the first failure.
            for (std::size_t i = 0; ok && i < boxBucket.size(); ++i)
                ok = addSolidBox(&ctx, *hf, &boxes[static_cast<std::size_t>(boxBucket[i]) * 6], walkableClimb);
            if (!ok) {
                freeLayers();
                error = "rasterising tile " + std::to_string(tx) + "," + std::to_string(ty) + " failed: " + ctx.firstError;
                return false;
            }
            // No ledge filter: eroding by the agent radius already keeps agents off the edges of
            // drops, and the filter costs a sixth of the build.
            rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *hf);
            // Has to follow the low-hanging filter, which makes low steps walkable again: this one
            // then clears spans without headroom, and in the other order some of them could come
            // back.
            rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *hf);
            // Each call works on the result of the one before, and || stops at the first failure.
            // Erosion precedes layering so that the cached layers already keep the wall clearance.
            if (!rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *hf, *chf) ||
                !rcErodeWalkableArea(&ctx, walkableRadius, *chf) ||
                !rcBuildHeightfieldLayers(&ctx, *chf, border, walkableHeight, *lset)) {
                freeLayers();
                error = "layering tile " + std::to_string(tx) + "," + std::to_string(ty) + " failed: " + ctx.firstError;
                return false;
            }
            // Floors above one another come out as separate layers; tx, ty and the layer number
            // together name one storey in the cache.
            for (int i = 0; i < lset->nlayers; ++i) {
                const rcHeightfieldLayer& layer = lset->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                header.ty = ty;
                header.tlayer = i;
                std::copy(layer.bmin, layer.bmin + 3, header.bmin);
                std::copy(layer.bmax, layer.bmax + 3, header.bmax);
                // These narrowing casts keep their values because of the 255 cell limit checked
                // above.
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                // Packed data is put in the list only after success, so freeLayers() covers the
                // layers finished before this one.
                LayerData out{tx, ty, nullptr, 0};
                if (dtStatusFailed(dtBuildTileCacheLayer(&parts_->compressor, &header, layer.heights, layer.areas,
                                                         layer.cons, &out.data, &out.size))) {
                    freeLayers();
                    error = "packing tile " + std::to_string(tx) + "," + std::to_string(ty) + " failed";
                    return false;
                }
                layers.push_back(out);
            }
        }
    }
    if (layers.empty()) {
        error = "no walkable surface (ground flatter than " + std::to_string(static_cast<int>(s.maxSlope)) +
                " degrees with room for the agent)";
        return false;
    }

    // The tile count is rounded to a power of two because it takes whole bits of a polygon
    // reference. 100 layers give 128 tiles and 7 bits, leaving 22 - 7 = 15 bits, or 32768 polygons
    // a tile.
    const unsigned maxTiles = nextPow2(static_cast<unsigned>(layers.size()));
    const int tileBits = log2OfPow2(maxTiles);
    const int polyBits = kPolyAndTileBits - tileBits;
    // Reached beyond 4096 layers: 4097 round up to 8192, which takes 13 bits and leaves 9.
    if (polyBits < 10) {
        freeLayers();
        error = "the level needs " + std::to_string(layers.size()) + " tiles, too many for polygon references; raise the tile size";
        return false;
    }

    dtTileCacheParams tcp{};
    // Cache and mesh get the same origin and tile size, so a tile's coordinates mean the same
    // place in both.
    std::copy(bmin, bmin + 3, tcp.orig);
    tcp.cs = cs;
    tcp.ch = ch;
    // Without the border, since the layers were made with it cut off.
    tcp.width = ts;
    tcp.height = ts;
    // These three are in world units, unlike the cell counts in cfg.
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.maxClimb;
    tcp.maxSimplificationError = cfg.maxSimplificationError;
    // Must equal the mesh's maxTiles below; load() refuses data in which they differ.
    tcp.maxTiles = static_cast<int>(maxTiles);
    tcp.maxObstacles = kMaxObstacles;

    dtNavMeshParams nmp{};
    std::copy(bmin, bmin + 3, nmp.orig);
    nmp.tileWidth = tileWorld;
    nmp.tileHeight = tileWorld;
    nmp.maxTiles = static_cast<int>(maxTiles);
    nmp.maxPolys = 1 << polyBits;

    // Stored in the members at once, so the destructor frees whatever exists if a later step
    // fails.
    cache_ = dtAllocTileCache();
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    if (!cache_ || !mesh_ || !query_ ||
        dtStatusFailed(cache_->init(&tcp, &parts_->alloc, &parts_->compressor, &parts_->flags)) ||
        dtStatusFailed(mesh_->init(&nmp))) {
        freeLayers();
        error = "setting up the tile cache failed";
        return false;
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // With this flag the cache owns the bytes once the call succeeds and frees them itself.
        if (dtStatusFailed(cache_->addTile(layers[i].data, layers[i].size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // Frees from the refused layer onwards; those before it already belong to the cache.
            for (std::size_t j = i; j < layers.size(); ++j) dtFree(layers[j].data);
            error = "adding a tile to the cache failed";
            return false;
        }
    }
    layers_ = static_cast<int>(layers.size());
    // Each (tx, ty) once: it builds every storey of that tile.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Comparing with the previous entry is enough because the loop above appends all layers of
        // a tile in a row.
        if (i > 0 && layers[i].tx == layers[i - 1].tx && layers[i].ty == layers[i - 1].ty) continue;
        if (dtStatusFailed(cache_->buildNavMeshTilesAt(layers[i].tx, layers[i].ty, mesh_))) {
            error = "building tile " + std::to_string(layers[i].tx) + "," + std::to_string(layers[i].ty) + " failed";
            return false;
        }
    }
    if (dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
        error = "setting up the path search failed";
        return false;
    }
    return true;
}

namespace {

// Appends raw bytes in the machine's own order; save() writes all its parts through this.
void put(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
    const std::size_t at = out.size();
    out.resize(at + size);
    if (size > 0) std::memcpy(out.data() + at, data, size);
}

// Reads size bytes from the front of the span; false when it is too short.
bool take(std::span<const std::uint8_t>& in, void* data, std::size_t size) {
    // Fails before touching data or the span, so a short read consumes nothing.
    if (in.size() < size) return false;
    std::memcpy(data, in.data(), size);
    in = in.subspan(size);
    return true;
}

}  // namespace

// Writes the cache and mesh parameters, then a count and the cache's layers, then a count and the
// built tiles, each block led by its 32-bit size. load() reads the same order. The structs go out
// as they lie in memory, so reading needs the same layout.
std::vector<std::uint8_t> TiledNavMesh::save() const {
    std::vector<std::uint8_t> out;
    if (!cache_ || !mesh_) return out;
    const dtTileCacheParams& tcp = *cache_->getParams();
    const dtNavMeshParams& nmp = *mesh_->getParams();
    put(out, &tcp, sizeof tcp);
    put(out, &nmp, sizeof nmp);
    // Slots can be empty, so the used ones are counted first; the reader needs the number before
    // the blocks.
    std::uint32_t count = 0;
    for (int i = 0; i < cache_->getTileCount(); ++i)
        if (cache_->getTile(i)->header) ++count;
    put(out, &count, sizeof count);
    for (int i = 0; i < cache_->getTileCount(); ++i) {
        const dtCompressedTile* tile = cache_->getTile(i);
        if (!tile->header) continue;
        const auto size = static_cast<std::uint32_t>(tile->dataSize);
        put(out, &size, sizeof size);
        put(out, tile->data, static_cast<std::size_t>(tile->dataSize));
    }
    // The built tiles too, so a load need not build them again from the cache's layers.
    const dtNavMesh& built = *mesh_;
    std::uint32_t builtCount = 0;
    // The test must match the one in the writing loop below, or the count would not fit the
    // blocks. Reading goes through the const reference because dtNavMesh's non-const getTile is
    // private.
    for (int i = 0; i < built.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = built.getTile(i); tile->header && tile->dataSize > 0) ++builtCount;
    put(out, &builtCount, sizeof builtCount);
    for (int i = 0; i < built.getMaxTiles(); ++i) {
        const dtMeshTile* tile = built.getTile(i);
        if (!tile->header || tile->dataSize <= 0) continue;
        const auto size = static_cast<std::uint32_t>(tile->dataSize);
        put(out, &size, sizeof size);
        put(out, tile->data, static_cast<std::size_t>(tile->dataSize));
    }
    return out;
}

// Rebuilds the state that build() leaves, without any geometry. On false the object may be half
// filled and the caller should drop it, as Navigation::loadBaked() does.
bool TiledNavMesh::load(std::span<const std::uint8_t> in, const NavSettings& s, std::string& error) {
    settings_ = s;
    dtTileCacheParams tcp{};
    dtNavMeshParams nmp{};
    std::uint32_t count = 0;
    if (!take(in, &tcp, sizeof tcp) || !take(in, &nmp, sizeof nmp) || !take(in, &count, sizeof count)) {
        error = "the file ends before its settings";
        return false;
    }
    // A negative maxTiles turns into a huge unsigned number, so the count comparison alone would
    // let it pass; the test for <= 0 catches it.
    if (count == 0 || count > static_cast<std::uint32_t>(tcp.maxTiles) || tcp.maxTiles <= 0 || nmp.maxTiles != tcp.maxTiles) {
        error = "its tile count does not fit its settings";
        return false;
    }
    cache_ = dtAllocTileCache();
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    if (!cache_ || !mesh_ || !query_ ||
        dtStatusFailed(cache_->init(&tcp, &parts_->alloc, &parts_->compressor, &parts_->flags)) ||
        dtStatusFailed(mesh_->init(&nmp))) {
        error = "setting up the tile cache failed";
        return false;
    }
    // Reads n blocks, each a u32 size and that many bytes (at least `least`) into memory from
    // dtAlloc, and hands each to its owner through add, which frees it from then on.
    auto blocks = [&in, &error](std::uint32_t n, std::size_t least, const std::string& what, auto add) {
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint32_t size = 0;
            unsigned char* data = nullptr;
            // The size is checked against the bytes that are left before it is used to allocate,
            // so a wrong length cannot ask for a huge block. The minimum makes sure a whole header
            // is there for addTile() to look at.
            if (take(in, &size, sizeof size) && size >= least && in.size() >= size)
                data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
            if (!data || !take(in, data, size)) {
                // data is null when the checks or the allocation failed, and dtFree accepts that.
                dtFree(data);
                error = what + " " + std::to_string(i) + " is cut short";
                return false;
            }
            if (dtStatusFailed(add(data, static_cast<int>(size)))) {
                // Ownership passes only when add succeeds, so a refused block is still ours to
                // free.
                dtFree(data);
                error = what + " " + std::to_string(i) + " is not a " + what + " of this build";
                return false;
            }
        }
        return true;
    };
    // The layers are needed even though the built tiles follow, because a carve makes its tiles
    // again from them.
    const bool layersRead = blocks(count, sizeof(dtTileCacheLayerHeader), "layer", [this](unsigned char* data, int size) {
        return cache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr);
    });
    if (!layersRead) return false;
    std::uint32_t builtCount = 0;
    // This need not equal count: a layer that yields no polygon has no built tile.
    if (!take(in, &builtCount, sizeof builtCount) || builtCount == 0 || builtCount > static_cast<std::uint32_t>(nmp.maxTiles)) {
        error = "its built tiles are missing";
        return false;
    }
    const bool tilesRead = blocks(builtCount, sizeof(dtMeshHeader), "tile", [this](unsigned char* data, int size) {
        return mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr);
    });
    if (!tilesRead) return false;
    // Left-over bytes mean that the counts do not describe the data, so the load is refused.
    if (!in.empty()) {
        error = "bytes follow the last tile";
        return false;
    }
    if (dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
        error = "setting up the path search failed";
        return false;
    }
    layers_ = static_cast<int>(count);
    return true;
}

// Finds the polygon nearest to point within a box reaching halfExtents each way. Returns 0 and
// leaves onMesh alone when there is none.
dtPolyRef TiledNavMesh::nearest(glm::vec3 point, glm::vec3 halfExtents, glm::vec3& onMesh) const {
    dtPolyRef ref = 0;
    float found[3] = {point.x, point.y, point.z};
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    // Detour reports success with a reference of 0 when the box holds no polygon, so both are
    // tested.
    if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter_, &ref, found)) || ref == 0) return 0;
    onMesh = {found[0], found[1], found[2]};
    return ref;
}

glm::vec3 TiledNavMesh::feetReach() const {
    // Sideways a little more than the wall clearance; up and down about a step and a half.
    const float side = settings_.agentRadius + 2 * settings_.cellSize;
    // With the default settings this is 0.3 + 0.6 = 0.9 sideways and max(0.6, 0.4) = 0.6 up and
    // down.
    return {side, std::max(settings_.maxClimb * 1.5f, 4 * settings_.cellHeight), side};
}

glm::vec3 TiledNavMesh::destinationReach() const {
    // Destinations are other objects' positions (a waypoint, the player's body): allow some slack.
    return {2, settings_.agentHeight, 2};
}

bool TiledNavMesh::touchesTiles(const CarveBox& box) const {
    // 1.42 is just over the square root of 2, so a square of this half size holds the box at any
    // yaw. Half sizes 2 and 1 give 2.84, and the real corner lies 2.24 out.
    const float r = box.oriented ? 1.42f * std::max(box.half.x, box.half.z) : 0;
    const float bmin[3] = {box.center.x - (box.oriented ? r : box.half.x), box.center.y - box.half.y,
                           box.center.z - (box.oriented ? r : box.half.z)};
    const float bmax[3] = {box.center.x + (box.oriented ? r : box.half.x), box.center.y + box.half.y,
                           box.center.z + (box.oriented ? r : box.half.z)};
    dtCompressedTileRef tiles[DT_MAX_TOUCHED_TILES];
    int count = 0;
    // Only whether some tile is hit matters here, so the limit on the number returned does no
    // harm.
    cache_->queryTiles(bmin, bmax, tiles, &count, DT_MAX_TOUCHED_TILES);
    return count > 0;
}

// Queues the box and gives back its reference; the mesh changes at the next rebuildCarvedTiles().
// Detour has one overload for centre, half size and yaw and another for two corners, so the
// meaning of the first two arguments depends on the branch.
dtStatus TiledNavMesh::addObstacle(const CarveBox& box, dtObstacleRef& ref) {
    if (box.oriented) {
        const float center[3] = {box.center.x, box.center.y, box.center.z};
        const float half[3] = {box.half.x, box.half.y, box.half.z};
        return cache_->addBoxObstacle(center, half, box.yawRadians, &ref);
    }
    const float bmin[3] = {box.center.x - box.half.x, box.center.y - box.half.y, box.center.z - box.half.z};
    const float bmax[3] = {box.center.x + box.half.x, box.center.y + box.half.y, box.center.z + box.half.z};
    return cache_->addBoxObstacle(bmin, bmax, &ref);
}

dtStatus TiledNavMesh::removeObstacle(dtObstacleRef ref) { return cache_->removeObstacle(ref); }

// Each update handles queued requests and rebuilds at most one tile, so it is repeated until the
// cache says it is up to date. False means that an update failed or that the call limit ran out
// first.
bool TiledNavMesh::rebuildCarvedTiles() {
    bool upToDate = false;
    for (int i = 0; i < kMaxUpdateCalls && !upToDate; ++i)
        if (dtStatusFailed(cache_->update(0, mesh_, &upToDate))) return false;
    return upToDate;
}

}  // namespace eb
