/*
 * Turns walkable geometry into a Detour tile cache, a navigation mesh and a query object, either
 * by sampling it or by reading back saved bytes. A build plans a grid, packs its layers, hands
 * them to the cache and has the cache make mesh tiles; a load checks stored layers and finished
 * tiles and adds both directly. Later, obstacle changes are queued in the cache and take effect
 * when the tiles are rebuilt, which also drops the remembered nearest-polygon answers. Setting up
 * must come before adding tiles, and queries work only after a build or load has succeeded.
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

#include "engine/navigation/NavMeshBuild.h"
#include "engine/navigation/NavTileCheck.h"

namespace eb {

namespace {

// Shared by the flag writer and the query filter: a polygon is searchable when it carries this
// bit.
constexpr unsigned short kWalkFlag = 1;
constexpr int kQueryNodes = 8192;      // enough for a path across the whole house
constexpr int kMaxUpdateCalls = 4096;  // each call rebuilds one tile; a guard against a stuck cache

// The package has no compressor for cached tiles; tiles are small, so they are kept as they are.
struct CopyCompressor final : dtTileCacheCompressor {
    // A plain copy never grows, so the input size is already the worst case.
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

    // Takes back everything handed out since the last reset, so no pointer from alloc may be kept
    // across it. The main buffer stays allocated for the next tile; just the spilled blocks go
    // back to the heap.
    void reset() override {
        top_ = 0;
        for (void* p : spill_) std::free(p);
        spill_.clear();
    }
    void* alloc(const size_t size) override {
        // Rounds up to a multiple of 16 so the next block starts aligned too: 20 becomes 32, and
        // 32 stays 32.
        const std::size_t aligned = (size + 15) & ~static_cast<std::size_t>(15);
        if (top_ + aligned <= buffer_.size()) {
            void* p = buffer_.data() + top_;
            top_ += aligned;
            return p;
        }
        // The bump pointer is left alone here, so smaller requests can still use what remains of
        // the buffer. Null is passed on to the caller when malloc fails.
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
    // Called for each mesh tile the cache builds, before the tile data is made. Areas other than
    // the walkable one get no flag, so the filter rejects them.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i)
            polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkFlag : 0;
    }
};

}  // namespace

// The cache keeps raw pointers to these three helpers from setUp onwards, so they must outlive it.
struct TiledNavMesh::Parts {
    CopyCompressor compressor;
    ScratchAlloc alloc;
    WalkableFlags flags;
};

TiledNavMesh::TiledNavMesh() : parts_(std::make_unique<Parts>()) {
    // Detour passes a polygon that has at least one included flag and no excluded one; with
    // nothing excluded, the walk bit alone decides.
    filter_.setIncludeFlags(kWalkFlag);
    filter_.setExcludeFlags(0);
}

// The query goes before the mesh it points to, and the cache goes while parts_ is still alive,
// since members are destroyed after this body. Detour's free functions accept null, so an object
// whose setup stopped halfway can be destroyed as well.
TiledNavMesh::~TiledNavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeTileCache(cache_);
    dtFreeNavMesh(mesh_);
}

// Each step needs what the one before it filled in: the grid, then the packed layers, then the
// Detour parameters sized by the layer count. The chain stops at the first failure, whose text is
// left in error, and the destructor releases whatever was already allocated.
bool TiledNavMesh::build(const NavGeometry& geometry, const NavSettings& s, std::string& error) {
    settings_ = s;
    navbuild::NavGrid grid;
    navbuild::PackedLayers packed;
    dtTileCacheParams tcp{};
    dtNavMeshParams nmp{};
    if (!navbuild::planGrid(geometry, s, grid, error) ||
        !navbuild::buildLayers(geometry, s, grid, parts_->compressor, packed, error) ||
        !navbuild::detourParams(grid, s, static_cast<int>(packed.layers.size()), tcp, nmp, error) ||
        !setUp(tcp, nmp, error) || !cacheLayers(packed, error) || !buildMeshTiles(packed, error))
        return false;
    return startQueries(error);
}

// Call it once per object: it assigns the three pointers without freeing earlier ones. The query
// is only allocated here; startQueries binds it to the mesh.
bool TiledNavMesh::setUp(const dtTileCacheParams& tcp, const dtNavMeshParams& nmp, std::string& error) {
    forgetNearest();
    shortcut_.forget();
    cache_ = dtAllocTileCache();
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    if (!cache_ || !mesh_ || !query_ ||
        dtStatusFailed(cache_->init(&tcp, &parts_->alloc, &parts_->compressor, &parts_->flags)) ||
        dtStatusFailed(mesh_->init(&nmp))) {
        error = "setting up the tile cache failed";
        return false;
    }
    return true;
}

bool TiledNavMesh::cacheLayers(navbuild::PackedLayers& packed, std::string& error) {
    for (navbuild::PackedLayer& layer : packed.layers) {
        // With this flag the cache frees the bytes itself once it has accepted them. After a
        // refusal the pointer stays in packed, so that layer and those after it still belong to
        // the caller.
        if (dtStatusFailed(cache_->addTile(layer.data, layer.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            error = "adding a tile to the cache failed";
            return false;
        }
        layer.data = nullptr;  // the cache owns it now
    }
    layers_ = static_cast<int>(packed.layers.size());
    return true;
}

bool TiledNavMesh::buildMeshTiles(const navbuild::PackedLayers& packed, std::string& error) {
    const std::vector<navbuild::PackedLayer>& layers = packed.layers;
    // Each (tx, ty) once: it builds every storey of that tile.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Compares with the previous entry alone, so it relies on layers of one tile standing next
        // to each other. For (0,0), (0,0), (1,0) it builds two tiles' worth, skipping the second
        // entry.
        if (i > 0 && layers[i].tx == layers[i - 1].tx && layers[i].ty == layers[i - 1].ty) continue;
        if (dtStatusFailed(cache_->buildNavMeshTilesAt(layers[i].tx, layers[i].ty, mesh_))) {
            error = "building tile " + std::to_string(layers[i].tx) + "," + std::to_string(layers[i].ty) + " failed";
            return false;
        }
    }
    return true;
}

bool TiledNavMesh::startQueries(std::string& error) {
    // The mesh must be initialised by now, because the query stores a pointer to it. The node
    // count bounds how far one search can spread.
    if (dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
        error = "setting up the path search failed";
        return false;
    }
    return true;
}

namespace {

void put(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
    // An offset, not a pointer, because the resize may move the bytes.
    const std::size_t at = out.size();
    out.resize(at + size);
    if (size > 0) std::memcpy(out.data() + at, data, size);
}

// Reads size bytes from the front of the span; false when it is too short.
bool take(std::span<const std::uint8_t>& in, void* data, std::size_t size) {
    if (in.size() < size) return false;
    std::memcpy(data, in.data(), size);
    in = in.subspan(size);
    return true;
}

}  // namespace

// Writes cache parameters, mesh parameters, a layer count and the layers, then a tile count and
// the built tiles, each block preceded by its u32 size. load reads in exactly this order. Structs
// are copied as they lie in memory, so the bytes suit a program with the same struct layout and
// byte order.
std::vector<std::uint8_t> TiledNavMesh::save() const {
    std::vector<std::uint8_t> out;
    if (!cache_ || !mesh_) return out;
    const dtTileCacheParams& tcp = *cache_->getParams();
    const dtNavMeshParams& nmp = *mesh_->getParams();
    put(out, &tcp, sizeof tcp);
    put(out, &nmp, sizeof nmp);
    // The cache's tile count is its number of slots, some of which may be empty, so the used ones
    // are counted first; the same test must skip slots in the writing loop or the count would not
    // match.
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

// Works from the outside in: parameters and counts are settled before Detour allocates anything,
// then each block is checked before it is added. After a false return the object may be half
// filled and should be discarded.
bool TiledNavMesh::load(std::span<const std::uint8_t> in, const NavGeometry& geometry, const NavSettings& s,
                        std::string& error) {
    settings_ = s;
    dtTileCacheParams tcp{};
    dtNavMeshParams nmp{};
    std::uint32_t count = 0;
    if (!take(in, &tcp, sizeof tcp) || !take(in, &nmp, sizeof nmp) || !take(in, &count, sizeof count)) {
        error = "the file ends before its settings";
        return false;
    }
    // Detour sizes its tables by these settings: only the ones a build of this scene would use
    // are taken, so four edited bytes cannot ask for gigabytes.
    navbuild::NavGrid grid;
    dtTileCacheParams wantCache{};
    dtNavMeshParams wantMesh{};
    if (!navbuild::planGrid(geometry, s, grid, error)) return false;
    // The product is taken in 64 bits so that a large grid cannot overflow it. A 4 by 5 grid, for
    // example, allows 20 times the per-tile layer limit.
    if (count == 0 || count > static_cast<std::uint64_t>(grid.tilesX) * static_cast<std::uint64_t>(grid.tilesZ) *
                                  navbuild::kMaxLayersPerTile) {
        error = "its layer count does not fit the scene's grid";
        return false;
    }
    if (!navbuild::detourParams(grid, s, static_cast<int>(count), wantCache, wantMesh, error)) return false;
    // Compares bytes, so a float differing in its last bit is refused too.
    if (std::memcmp(&tcp, &wantCache, sizeof tcp) != 0 || std::memcmp(&nmp, &wantMesh, sizeof nmp) != 0) {
        error = "its settings are not the ones a build of this scene uses";
        return false;
    }
    if (!setUp(tcp, nmp, error)) return false;
    // Reads n blocks, each a u32 size and that many bytes into memory from dtAlloc, checks them,
    // and hands each to its owner through add, which frees it from then on.
    auto blocks = [&in, &error](std::uint32_t n, const char* what, auto check, auto add) {
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint32_t size = 0;
            unsigned char* data = nullptr;
            // The size is held against the bytes remaining before any memory is requested, so a
            // false size cannot cause a large allocation.
            if (take(in, &size, sizeof size) && size > 0 && in.size() >= size)
                data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
            if (!data || !take(in, data, size)) {
                dtFree(data);
                error = std::string(what) + " " + std::to_string(i) + " is cut short";
                return false;
            }
            const std::string wrong = check(data, static_cast<std::size_t>(size));
            // A block that fails its check is never offered to Detour. In either failure the
            // memory still belongs to this function and is freed below.
            if (!wrong.empty() || dtStatusFailed(add(data, static_cast<int>(size)))) {
                dtFree(data);
                error = std::string(what) + " " + std::to_string(i) + " is not one of this build" +
                        (wrong.empty() ? std::string(": Detour refused it") : ": " + wrong);
                return false;
            }
        }
        return true;
    };
    const bool layersRead = blocks(
        count, "layer",
        [&](const unsigned char* data, std::size_t size) { return navbuild::checkLayer(data, size, grid, tcp); },
        [this](unsigned char* data, int size) { return cache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr); });
    if (!layersRead) return false;
    std::uint32_t builtCount = 0;
    // A layer makes one mesh tile, or none where nothing is walkable.
    if (!take(in, &builtCount, sizeof builtCount) || builtCount == 0 || builtCount > count) {
        error = "its built tiles are missing";
        return false;
    }
    const bool tilesRead = blocks(
        builtCount, "tile",
        [&](const unsigned char* data, std::size_t size) { return navbuild::checkMeshTile(data, size, grid, nmp); },
        [this](unsigned char* data, int size) { return mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr); });
    if (!tilesRead) return false;
    if (!in.empty()) {
        error = "bytes follow the last tile";
        return false;
    }
    if (!startQueries(error)) return false;
    layers_ = static_cast<int>(count);
    return true;
}

// Returns 0 and leaves onMesh untouched when no polygon lies within reach. Although const, it
// writes to the remembered answers, so calls must not overlap on several threads.
dtPolyRef TiledNavMesh::nearest(glm::vec3 point, glm::vec3 halfExtents, glm::vec3& onMesh) const {
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    // The same bits in, the same answer out: the search reads nothing but the mesh and the filter.
    for (const Nearest& n : nearest_)
        if (n.used && std::memcmp(n.point, center, sizeof center) == 0 && std::memcmp(n.reach, extents, sizeof extents) == 0) {
            // A remembered 0 is an answer as well: it spares repeating a search that found
            // nothing.
            if (n.ref) onMesh = {n.found[0], n.found[1], n.found[2]};
            return n.ref;
        }
    dtPolyRef ref = 0;
    float found[3] = {point.x, point.y, point.z};
    // Detour can also report success with a ref of 0, when the search box holds no suitable
    // polygon.
    if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter_, &ref, found))) ref = 0;
    Nearest& kept = nearest_[static_cast<std::size_t>(nearestNext_)];
    // Slots are reused in turn, 0, 1, 2, 3, 0, so the oldest answer is replaced.
    nearestNext_ = (nearestNext_ + 1) % kNearestKept;
    std::memcpy(kept.point, center, sizeof center);
    std::memcpy(kept.reach, extents, sizeof extents);
    std::memcpy(kept.found, found, sizeof found);
    kept.ref = ref;
    kept.used = true;
    if (!ref) return 0;
    onMesh = {found[0], found[1], found[2]};
    return ref;
}

glm::vec3 TiledNavMesh::feetReach() const {
    // Sideways a little more than the wall clearance; up and down about a step and a half.
    const float side = settings_.agentRadius + 2 * settings_.cellSize;
    // The default settings give 0.3 + 2 * 0.3 = 0.9 sideways and max(0.6, 0.4) = 0.6 vertically.
    // The cell term takes over for small climbs: a climb of 0.1 gives 0.15, so 0.4 is used.
    return {side, std::max(settings_.maxClimb * 1.5f, 4 * settings_.cellHeight), side};
}

glm::vec3 TiledNavMesh::destinationReach() const {
    // Destinations are other objects' positions (a waypoint, the player's body): allow some slack.
    return {2, settings_.agentHeight, 2};
}

bool TiledNavMesh::touchesTiles(const CarveBox& box) const {
    // A turned box is widened to a square that holds it at any yaw: its corner is at most sqrt(2),
    // about 1.414, times the longer half side from the centre. Halves of 1 and 0.25 give 1.42 both
    // ways.
    const float r = box.oriented ? 1.42f * std::max(box.half.x, box.half.z) : 0;
    const float bmin[3] = {box.center.x - (box.oriented ? r : box.half.x), box.center.y - box.half.y,
                           box.center.z - (box.oriented ? r : box.half.z)};
    const float bmax[3] = {box.center.x + (box.oriented ? r : box.half.x), box.center.y + box.half.y,
                           box.center.z + (box.oriented ? r : box.half.z)};
    dtCompressedTileRef tiles[DT_MAX_TOUCHED_TILES];
    int count = 0;
    cache_->queryTiles(bmin, bmax, tiles, &count, DT_MAX_TOUCHED_TILES);
    return count > 0;
}

// Detour only queues the request here, and the mesh changes in rebuildCarvedTiles. The queue has a
// fixed size, so the returned status must be checked; a failure leaves no obstacle to remove. The
// two calls take different forms: centre, half sizes and yaw, or the minimum and maximum corners.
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

bool TiledNavMesh::rebuildCarvedTiles() {
    // Cleared before the first update, since even a run that fails partway may have replaced tiles
    // and made old polygon refs invalid.
    forgetNearest();
    shortcut_.forget();
    bool upToDate = false;
    for (int i = 0; i < kMaxUpdateCalls && !upToDate; ++i)
        if (dtStatusFailed(cache_->update(0, mesh_, &upToDate))) return false;
    // Still false if the call limit ran out with work left.
    return upToDate;
}

}  // namespace eb
