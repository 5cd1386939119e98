/*
 * Keeps a world's navigation mesh: gathers static geometry, builds the mesh or loads a baked one,
 * answers queries on it, and in each frame's update cuts obstacles out before the agents advance.
 * A query or update that finds no mesh tries one build, and attempted_ stops a failed one from
 * being repeated until the scene unloads or build is called directly. A new mesh raises builds_,
 * which makes the obstacle records recompute their boxes, and a pass that changes cuts raises
 * carves_; agents are handed both numbers. Obstacle changes are queued in the mesh's cache and
 * take effect when the carved tiles are rebuilt.
 */
#include "engine/navigation/Navigation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/StaticGeometry.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavBakeFile.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/TiledNavMesh.h"

namespace eb {

namespace {

// The most corners findPath asks for; at three floats each, its buffer takes 3 KB of stack.
constexpr int kMaxStraightPath = 256;

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// StaticGeometry need not be a Component, so the cast may give null, and then there is no object
// name to report.
std::string nameOf(const StaticGeometry& g) {
    const auto* c = dynamic_cast<const Component*>(&g);
    return c ? "'" + c->object().name + "'" : "an unnamed component";
}

std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// The obstacle's box in world space, grown sideways by the agent radius so that agents keep
// clear of it as they keep clear of walls, and down by the agent height, since a box hanging
// lower than that above the floor blocks the way too. False when the box has no valid size or place.
bool carveBoxOf(const NavObstacle& obstacle, const NavSettings& settings, CarveBox& out) {
    const Transform& t = obstacle.transform();
    const glm::vec3 center = t.transformPoint(obstacle.center);
    // The absolute scale keeps a mirrored object's box positive: size 1.2 at scale -2 gives a half
    // of 1.2. A zero scale or a negative size fails the test below.
    glm::vec3 half = 0.5f * obstacle.size * glm::abs(t.lossyScale());
    if (!finite(center) || !finite(half) || half.x <= 0 || half.y <= 0 || half.z <= 0) return false;
    const glm::quat q = t.rotation();
    out = CarveBox{};
    // Upright to within about 0.8 degrees counts as turned about the vertical alone.
    if ((q * kUp).y > 0.9999f) {
        const glm::vec3 f = q * kForward;
        const float yaw = std::atan2(f.x, f.z);
        // A yaw of 1.5708 is 1 quarter, so the sides swap; 3.1416 is 2, so they stay; 0.5 is 0.32,
        // too far from a whole number, so the box stays oriented.
        const float quarters = yaw / 1.57079633f;
        const float nearest = std::round(quarters);
        if (std::abs(quarters - nearest) < 1e-4f) {
            // Square to the axes: an axis-aligned box, sides swapped on a quarter turn.
            if (static_cast<int>(nearest) % 2 != 0) std::swap(half.x, half.z);
        } else {
            out.oriented = true;
            out.yawRadians = yaw;
        }
    } else {
        // Tilted: the upright box around the turned one.
        const glm::mat3 m = glm::mat3_cast(q);
        // Each column is one of the box's axes in world space, so the absolute sum is its reach
        // along x, y and z. A cube of half 1 tilted 45 degrees about z gets 1.414 in x and y, and
        // 1 in z.
        half = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
    }
    const float grow = settings.agentRadius;
    // Half the height goes into the centre and half into the extent, which lowers the bottom by
    // the full height and leaves the top in place. With an agent 2 high, a box from 1 to 3 becomes
    // one from -1 to 3.
    const float below = settings.agentHeight / 2;
    out.center = center - glm::vec3(0, below, 0);
    out.half = half + glm::vec3(grow, below, grow);
    return true;
}

// Whether a component's triangles make exactly a solid box square to the axes (a wall, a floor
// slab): twelve triangles on the corners of their bounds, two covering each face.
bool asSquareBox(const std::vector<glm::vec3>& points, glm::vec3& lo, glm::vec3& hi) {
    if (points.size() != 36) return false;
    lo = hi = points[0];
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec3 size = hi - lo;
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) return false;
    const glm::vec3 reach = glm::max(glm::abs(lo), glm::abs(hi));
    // The tolerance grows with distance from the origin, as float rounding does: about 0.00002 at
    // 1 and 0.01 at 1000.
    const float slack = 1e-5f * (1 + std::max({reach.x, reach.y, reach.z}));
    // Each point as a corner number: bit a set when it lies at the top end of axis a.
    std::array<int, 36> corner{};
    // In a box from (0, 0, 0) to (4, 3, 1), the point (4, 0, 1) gets bits 0 and 2, so 5. A point
    // between the two ends of an axis means this is no plain box.
    for (std::size_t i = 0; i < points.size(); ++i) {
        int code = 0;
        for (int a = 0; a < 3; ++a) {
            if (std::abs(points[i][a] - hi[a]) <= slack)
                code |= 1 << a;
            else if (std::abs(points[i][a] - lo[a]) > slack)
                return false;
        }
        corner[i] = code;
    }
    std::array<int, 6> faceCorners{};  // bit per corner used on each face
    std::array<int, 6> faceTriangles{};
    for (std::size_t t = 0; t < 12; ++t) {
        const int c0 = corner[t * 3], c1 = corner[t * 3 + 1], c2 = corner[t * 3 + 2];
        // A triangle that uses a corner twice has no area and covers nothing.
        if (c0 == c1 || c1 == c2 || c0 == c2) return false;
        int face = -1;
        for (int a = 0; a < 3 && face < 0; ++a)
            for (int side = 0; side < 2 && face < 0; ++side) {
                // Three corners lie on a face when they agree in that axis's bit. Two faces of a
                // box share just two corners, so three different ones fit at most one face and the
                // first match is the right one.
                const int bit = side << a;
                if ((c0 & (1 << a)) == bit && (c1 & (1 << a)) == bit && (c2 & (1 << a)) == bit) face = a * 2 + side;
            }
        if (face < 0) return false;
        ++faceTriangles[static_cast<std::size_t>(face)];
        faceCorners[static_cast<std::size_t>(face)] |= (1 << c0) | (1 << c1) | (1 << c2);
    }
    // Counting triangles is not enough: the same triangle given twice would leave half the face
    // open, and it uses three corners rather than four.
    for (std::size_t f = 0; f < 6; ++f)
        if (faceTriangles[f] != 2 || __builtin_popcount(static_cast<unsigned>(faceCorners[f])) != 4) return false;
    return true;
}

bool sameBox(const CarveBox& a, const CarveBox& b) {
    // Movement below this does not cost a tile rebuild. applyObstacles compares with the box as it
    // was cut, not with last frame's, so a slow drift still adds up until it passes the limit.
    constexpr float kSlack = 1e-3f;
    const glm::vec3 dc = glm::abs(a.center - b.center);
    const glm::vec3 dh = glm::abs(a.half - b.half);
    return a.oriented == b.oriented && std::abs(a.yawRadians - b.yawRadians) < kSlack && dc.x < kSlack &&
           dc.y < kSlack && dc.z < kSlack && dh.x < kSlack && dh.y < kSlack && dh.z < kSlack;
}

}  // namespace

// Zero for a path with no corners or a single one.
float NavPath::length() const {
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
    return total;
}

// What is remembered of one obstacle between updates: ref and box describe the cut as requested
// from the cache and count while inCache is set, while lastBox, lastValid and touches describe the
// box as last computed. The two differ when the obstacle moves, and that difference triggers a new
// cut.
struct Navigation::ObstacleRecord {
    NavObstacle* obstacle = nullptr;
    dtObstacleRef ref = 0;
    bool inCache = false;
    CarveBox box;
    // This and saidFull hold back a repeated error while the trouble lasts; each is cleared when
    // its trouble ends, so a later one is reported again.
    bool saidBadBox = false;
    bool saidFull = false;
    // What the box was made from: recomputed only when the object, a parent of it, the box's
    // own fields or the mesh changed (a door stop stands still nearly every frame).
    std::uint64_t poseStamp = 0;
    glm::vec3 center{0, 0, 0};
    glm::vec3 size{0, 0, 0};
    // Starts at the largest value so that it differs from the mesh's build number and the first
    // pass computes the box.
    unsigned builds = ~0u;
    CarveBox lastBox;
    bool lastValid = false;
    bool touches = false;  // the box reaches a tile of the mesh
};

Navigation::Navigation(World& world) : WorldSystem(world) {}

// Defined here because destroying the members needs the complete types of the mesh and the
// obstacle records.
Navigation::~Navigation() = default;

// ---- Building -----------------------------------------------------------------------------

bool Navigation::validSettings() {
    const NavSettings& s = settings;
    auto check = [this](bool ok, const char* name, float value, const char* need) {
        if (!ok)
            world_.log.error(std::string("navigation mesh: ") + name + " " + number(value) + " must be " + need +
                             "; the mesh is not built");
        return ok;
    };
    // Joined with &= rather than &&, so one run reports every bad setting. The headroom test waits
    // for all of them to pass, since it divides by cellHeight: 1.8 over 0.2 is 9 cells and passes,
    // 1.8 over 0.7 is 2.6 and does not.
    bool ok = true;
    ok &= check(std::isfinite(s.agentRadius) && s.agentRadius > 0, "agentRadius", s.agentRadius, "more than 0");
    ok &= check(std::isfinite(s.agentHeight) && s.agentHeight > 0, "agentHeight", s.agentHeight, "more than 0");
    ok &= check(std::isfinite(s.maxClimb) && s.maxClimb >= 0, "maxClimb", s.maxClimb, "0 or more");
    ok &= check(std::isfinite(s.maxSlope) && s.maxSlope > 0 && s.maxSlope < 90, "maxSlope", s.maxSlope,
                "between 0 and 90 degrees");
    ok &= check(std::isfinite(s.cellSize) && s.cellSize > 0, "cellSize", s.cellSize, "more than 0");
    ok &= check(std::isfinite(s.cellHeight) && s.cellHeight > 0, "cellHeight", s.cellHeight, "more than 0");
    ok &= check(s.tileSize >= 8, "tileSize", static_cast<float>(s.tileSize), "8 cells or more");
    // Recast needs headroom of at least three cells.
    if (ok) ok &= check(s.agentHeight / s.cellHeight >= 3, "agentHeight", s.agentHeight, "at least three cell heights");
    return ok;
}

struct Navigation::Geometry : NavGeometry {};

void Navigation::gather(Geometry& level) {
    std::vector<glm::vec3> points;
    // The order found here is the order in the arrays, and hashOf depends on it, so a baked mesh
    // matches only if the scene lists its geometry in the same order.
    for (StaticGeometry* geometry : world_.findAll<StaticGeometry>()) {
        if (!geometry->isStaticGeometry()) continue;
        points.clear();
        geometry->appendWorldTriangles(points);
        if (points.empty()) {
            world_.log.warning("navigation mesh: static geometry on " + nameOf(*geometry) + " has no triangles");
            continue;
        }
        if (points.size() % 3 != 0)
            world_.log.error("navigation mesh: static geometry on " + nameOf(*geometry) + " gave " +
                             std::to_string(points.size()) + " points, not whole triangles; the last ones are left out");
        glm::vec3 lo{};
        glm::vec3 hi{};
        // Finiteness is tested first because minimum and maximum give no dependable bounds once a
        // coordinate is not a number. A box is stored as six floats, lowest corner then highest,
        // and skips the triangle list.
        if (std::all_of(points.begin(), points.end(), finite) && asSquareBox(points, lo, hi)) {
            level.boxes.insert(level.boxes.end(), {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z});
            continue;
        }
        int bad = 0;
        // Stops before an incomplete triangle: of 38 points, 36 make twelve triangles and the last
        // two are not read.
        for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
            if (!finite(points[i]) || !finite(points[i + 1]) || !finite(points[i + 2])) {
                ++bad;
                continue;
            }
            for (std::size_t k = 0; k < 3; ++k)
                level.triangles.insert(level.triangles.end(), {points[i + k].x, points[i + k].y, points[i + k].z});
        }
        if (bad > 0)
            world_.log.error("navigation mesh: static geometry on " + nameOf(*geometry) + " has " + std::to_string(bad) +
                             " triangles with a coordinate that is not a number; they are left out");
    }
}

namespace {

// The same scene gives the same number on every run, and any moved wall or changed setting another.
std::uint64_t hashOf(const NavGeometry& level, const NavSettings& s) {
    navbake::Fnv h;
    constexpr std::uint32_t kFormat = 1;  // raise when the build changes what it makes
    h.add(kFormat);
    // The lengths go in before the data, so that the same floats divided differently between
    // triangles and boxes give another number.
    h.add(level.triangles.size());
    h.add(level.triangles.data(), level.triangles.size() * sizeof(float));
    h.add(level.boxes.size());
    h.add(level.boxes.data(), level.boxes.size() * sizeof(float));
    // Obstacles are left out of the number, since they are cut after the mesh is built or loaded
    // and moving one must not make a bake stale.
    for (float v : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight}) h.add(v);
    h.add(s.tileSize);
    return h.value;
}

}  // namespace

bool Navigation::build() { return build(false); }

bool Navigation::build(bool quiet) {
    // Set before anything can fail, so that meshIfBuilt does not repeat a failing build on each
    // call. The old mesh goes next, so a failure leaves no mesh rather than an outdated one.
    attempted_ = true;
    forgetMesh();
    if (!validSettings()) return false;

    Geometry level;
    gather(level);
    if (level.empty()) {
        world_.log.error("navigation mesh: the scene has no static geometry to build from; agents cannot walk");
        return false;
    }

    auto mesh = std::make_unique<TiledNavMesh>();
    std::string error;
    if (!mesh->build(level, settings, error)) {
        world_.log.error("navigation mesh: " + error + "; agents cannot walk");
        return false;
    }
    mesh_ = std::move(mesh);
    // Kept from the moment of building, so saveBaked seals the mesh with the input it was made
    // from even if the scene has changed since.
    meshHash_ = hashOf(level, settings);
    if (!quiet)
        world_.log.info("navigation mesh built: " + std::to_string(mesh_->layerCount()) + " tiles from " +
                        std::to_string(level.boxes.size() / 6) + " boxes and " + std::to_string(level.triangles.size() / 9) +
                        " triangles");
    meshReady();
    return true;
}

void Navigation::meshReady() {
    // Raised before the obstacles are applied, because their records compare it with their own
    // number to see that the mesh is new.
    ++builds_;  // agents see it and place themselves again
    // Cuts are made at once, so a query that triggered the build already sees them instead of
    // waiting for the next update.
    applyObstacles();
}

std::uint64_t Navigation::geometryHash() {
    Geometry level;
    gather(level);
    return hashOf(level, settings);
}

// Gives no bytes when there is no mesh; it does not build one.
std::vector<std::uint8_t> Navigation::saveBaked() const {
    if (!mesh_) return {};
    return navbake::seal(meshHash_, mesh_->save());
}

// Tests run before the current mesh is touched, so a refused file leaves that mesh in place and
// attempted_ as it was, and sceneLoaded can still build. Stale covers another format, refused
// settings or a different source hash; Damaged covers bytes that cannot be opened or loaded.
Navigation::BakedLoad Navigation::loadBaked(std::span<const std::uint8_t> bytes, std::string* why) {
    auto result = [why](BakedLoad how, std::string text) {
        if (why) *why = std::move(text);
        return how;
    };
    if (bytes.empty()) return result(BakedLoad::Missing, "the file is empty or missing");
    const navbake::Opened file = navbake::open(bytes);
    if (!file.ok) return result(file.otherFormat ? BakedLoad::Stale : BakedLoad::Damaged, file.why);
    if (!validSettings()) return result(BakedLoad::Stale, "the scene's navigation settings are refused");
    Geometry level;
    gather(level);
    if (file.sourceHash != hashOf(level, settings)) return result(BakedLoad::Stale, "it was baked from other geometry or settings");
    auto mesh = std::make_unique<TiledNavMesh>();
    std::string error;
    if (!mesh->load(file.mesh, level, settings, error)) return result(BakedLoad::Damaged, error);
    attempted_ = true;
    forgetMesh();
    mesh_ = std::move(mesh);
    meshHash_ = file.sourceHash;
    meshReady();
    return result(BakedLoad::Loaded, {});
}

int Navigation::tileCount() const { return mesh_ ? mesh_->layerCount() : 0; }

void Navigation::forgetMesh() {
    // The references belong to the cache that goes with the mesh. Clearing them makes
    // applyObstacles add each wanted obstacle afresh to the next mesh instead of removing one it
    // does not know.
    for (ObstacleRecord& r : obstacles_) {
        r.inCache = false;
        r.ref = 0;
        r.obstacle->carvingNow_ = false;
    }
    carvePending_ = false;
    mesh_.reset();
}

TiledNavMesh* Navigation::meshIfBuilt() {
    if (!mesh_ && !attempted_) build();
    return mesh_.get();
}

// ---- Queries ------------------------------------------------------------------------------

std::optional<glm::vec3> Navigation::nearestPoint(glm::vec3 point, float maxDistance) {
    TiledNavMesh* mesh = meshIfBuilt();
    // Written as a negated comparison so that a distance that is not a number is refused too.
    if (!mesh || !finite(point) || !(maxDistance > 0)) return std::nullopt;
    glm::vec3 found{};
    if (!mesh->nearest(point, glm::vec3(maxDistance), found)) return std::nullopt;
    // The search reaches maxDistance along each axis, so it can find a point in a corner of that
    // box that is too far: 1 off on all three axes is 1.73 away, and is refused for a limit of 1.
    if (glm::length(found - point) > maxDistance) return std::nullopt;
    return found;
}

bool Navigation::isOnMesh(glm::vec3 point, float tolerance) {
    TiledNavMesh* mesh = meshIfBuilt();
    if (!mesh || !finite(point) || !(tolerance >= 0)) return false;
    // Up and down by a step, since the mesh surface lies within a cell height of the floor.
    const float vertical = mesh->settings().maxClimb + mesh->settings().cellHeight;
    glm::vec3 found{};
    if (!mesh->nearest(point, {tolerance, vertical, tolerance}, found)) return false;
    // Sideways and vertical distance are judged apart: with a climb of 0.4 and cells 0.2 high, a
    // point may be 0.6 above the mesh even at a tolerance of 0.
    const glm::vec3 d = found - point;
    return std::sqrt(d.x * d.x + d.z * d.z) <= tolerance && std::abs(d.y) <= vertical;
}

NavPath Navigation::findPath(glm::vec3 from, glm::vec3 to) {
    NavPath result;
    TiledNavMesh* mesh = meshIfBuilt();
    if (!mesh || !finite(from) || !finite(to)) return result;
    glm::vec3 start{};
    glm::vec3 end{};
    const dtPolyRef startRef = mesh->nearest(from, mesh->feetReach(), start);
    const dtPolyRef endRef = mesh->nearest(to, mesh->destinationReach(), end);
    if (!startRef || !endRef) return result;

    dtNavMeshQuery& query = mesh->query();
    // The buffer belongs to the mesh, so the corners are copied into the result and nothing refers
    // to it after the call.
    dtPolyRef* polys = mesh->pathScratch();
    int count = 0;
    const dtStatus status =
        query.findPath(startRef, endRef, &start.x, &end.x, &mesh->filter(), polys, &count, TiledNavMesh::kMaxPath);
    if (dtStatusFailed(status) || count == 0) return result;
    // When the goal cannot be reached, Detour still succeeds, with a path to the polygon it found
    // nearest to the goal. The last polygon tells the two cases apart.
    result.complete = polys[count - 1] == endRef;
    if (!result.complete) {
        // A partial path has to end on its own last polygon, so the end is moved to the point
        // there that is closest to the goal.
        float nearest[3];
        bool over = false;
        if (dtStatusSucceed(query.closestPointOnPoly(polys[count - 1], &end.x, nearest, &over)))
            end = {nearest[0], nearest[1], nearest[2]};
    }
    float straight[kMaxStraightPath * 3];
    int corners = 0;
    // A fresh result is returned on failure, since complete may already be true and would then
    // stand beside an empty list of corners.
    if (dtStatusFailed(query.findStraightPath(&start.x, &end.x, polys, count, straight, nullptr, nullptr, &corners,
                                              kMaxStraightPath)))
        return NavPath{};
    for (int i = 0; i < corners; ++i) result.corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    return result;
}

// ---- The frame ----------------------------------------------------------------------------

void Navigation::afterFrame(float dt) {
    // A pending carve counts as work: when the last obstacle has just been removed, its hole still
    // has to be closed.
    if (agents_.empty() && obstacles_.empty() && !carvePending_) return;
    TiledNavMesh* mesh = meshIfBuilt();
    if (!mesh) {
        for (NavAgent* agent : agents_) agent->meshMissing();
        return;
    }
    applyObstacles();
    // Going by index and reading the size each time stays valid if the list grows while an agent
    // advances.
    for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->advance(*mesh, builds_, carves_, dt);
}

// Brings the cuts in line with the obstacles: recompute a box whose inputs changed, take out a cut
// that is unwanted or has moved, add the one that is wanted, then rebuild once for all changes. A
// moved obstacle goes through both removal and adding in the same pass.
void Navigation::applyObstacles() {
    if (!mesh_) return;
    bool changed = carvePending_;
    carvePending_ = false;
    for (ObstacleRecord& r : obstacles_) {
        NavObstacle& o = *r.obstacle;
        const std::uint64_t stamp = o.transform().chainStamp();  // a change anywhere up the chain moves the box
        if (stamp != r.poseStamp || o.center != r.center || o.size != r.size || builds_ != r.builds) {
            r.lastValid = carveBoxOf(o, mesh_->settings(), r.lastBox);
            r.touches = r.lastValid && mesh_->touchesTiles(r.lastBox);
            r.poseStamp = stamp;
            r.center = o.center;
            r.size = o.size;
            r.builds = builds_;
        }
        const CarveBox& box = r.lastBox;
        const bool valid = r.lastValid;
        if (!valid && !r.saidBadBox)
            world_.log.error(o.describe("NavObstacle") + ": its box (size " + number(o.size.x) + " x " +
                             number(o.size.y) + " x " + number(o.size.z) +
                             ") has no valid size or position; it does not carve");
        r.saidBadBox = !valid;
        // A box that reaches no tile takes no place in the cache and causes no rebuild.
        const bool wanted = o.carving && r.touches;

        if (r.inCache && (!wanted || !sameBox(box, r.box))) {
            if (mesh_->removeObstacle(r.ref) & DT_BUFFER_TOO_SMALL) {  // the cache takes 64 requests between updates
                // A full queue means the request was not taken. Rebuilding works the queue off,
                // after which the same request is made once more.
                mesh_->rebuildCarvedTiles();
                mesh_->removeObstacle(r.ref);
            }
            r.inCache = false;
            changed = true;
        }
        if (wanted && !r.inCache) {
            dtStatus status = mesh_->addObstacle(box, r.ref);
            if (status & DT_BUFFER_TOO_SMALL) {
                mesh_->rebuildCarvedTiles();
                status = mesh_->addObstacle(box, r.ref);
            }
            if (dtStatusSucceed(status)) {
                r.inCache = true;
                // Stored only on success, as this is the box that later movement is measured
                // against.
                r.box = box;
                r.saidFull = false;
                changed = true;
            } else if (!r.saidFull) {
                world_.log.error(o.describe("NavObstacle") +
                                 ": too many carving obstacles at once; this one does not carve");
                // The obstacle stays out of the cache, so adding it is tried again on each pass,
                // and it starts to carve once there is room.
                r.saidFull = true;
            }
        }
        o.carvingNow_ = r.inCache;
    }
    // Leaving here keeps carves_ unchanged, which tells agents that their mesh is as it was.
    if (!changed) return;
    if (!mesh_->rebuildCarvedTiles()) world_.log.error("navigation mesh: rebuilding carved tiles failed");
    ++carves_;
}

void Navigation::sceneUnloading() {
    forgetMesh();
    // The next scene gets its own first attempt, even if this one's build failed.
    attempted_ = false;
}

void Navigation::sceneLoaded() {
    // A scene may have loaded its baked mesh already; a scene without agents or obstacles
    // needs no mesh (a menu): it is built on first use, so it says nothing about having no
    // walkable geometry.
    if (!mesh_ && (!agents_.empty() || !obstacles_.empty())) build();
}

// ---- Members ------------------------------------------------------------------------------

void Navigation::addAgent(NavAgent& agent) {
    // Adding an agent twice keeps one entry, so it does not advance twice in an update.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void Navigation::removeAgent(NavAgent& agent) { std::erase(agents_, &agent); }

void Navigation::addObstacle(NavObstacle& obstacle) {
    // One record per obstacle: a second would cut the same box again and lose track of the first
    // cut.
    for (const ObstacleRecord& r : obstacles_)
        if (r.obstacle == &obstacle) return;
    ObstacleRecord record;
    record.obstacle = &obstacle;
    obstacles_.push_back(record);
}

void Navigation::removeObstacle(NavObstacle& obstacle) {
    auto it = std::find_if(obstacles_.begin(), obstacles_.end(), [&](const ObstacleRecord& r) { return r.obstacle == &obstacle; });
    if (it == obstacles_.end()) return;
    if (it->inCache && mesh_) {
        if (mesh_->removeObstacle(it->ref) & DT_BUFFER_TOO_SMALL) {
            mesh_->rebuildCarvedTiles();
            mesh_->removeObstacle(it->ref);
        }
        // Removal is only a request so far and the record that knew of it is about to go, so this
        // flag carries the change over to applyObstacles.
        carvePending_ = true;  // the next update rebuilds its tiles
    }
    obstacle.carvingNow_ = false;
    obstacles_.erase(it);
}

}  // namespace eb
