#include "engine/navigation/NavAgent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <DetourNavMesh.h>
#include <DetourPathCorridor.h>

#include "engine/core/Rotation.h"
#include "engine/core/World.h"
#include "engine/navigation/NavCorners.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/TiledNavMesh.h"
#include "engine/core/Fields.h"

namespace eb {

namespace {

constexpr int kMaxCorners = 16;       // corners looked ahead near the end, for the remaining distance
constexpr int kSteerCorners = 4;      // corners looked ahead every frame, enough to steer by
constexpr float kMovedByHand = 1e-3f;  // a transform this far from where the agent put it was moved by hand
constexpr float kArrived = 1e-3f;      // left to go when it counts as standing at the stopping distance
constexpr float kFollowReach = 1.0f;   // a destination moved less than this is followed, not searched for
constexpr int kFollowsPerSearch = 30;  // about half a second of following between full searches

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string text(glm::vec3 v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buffer;
}

float flatLength(glm::vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

glm::vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }

// The fastest speed for this frame from which the agent can still stand exactly `left` further
// on, slowing by at most `slowing` a frame: speeds (m + f), (m - 1 + f), ..., f, 0 times
// `slowing`, whose steps add up to `left`. Braking from the continuous curve instead overshoots
// by part of a frame and must then stop harder than the acceleration allows.
float brakingSpeed(float left, float slowing, float dt) {
    const float steps = left / (slowing * dt);  // `left` in units of one frame's slowing step
    // So many frames of braking (a tiny acceleration or frame time) that whole frames no longer
    // count in a float, where m + 1 == m: the continuous curve is exact enough there.
    constexpr float kManyFrames = 1e12f;
    if (!(steps < kManyFrames)) return std::sqrt(2 * left * slowing / dt);
    float m = std::floor((std::sqrt(1 + 8 * steps) - 1) / 2);
    // The root is off by at most a frame or two from rounding; a few steps put it right.
    for (int i = 0; i < 4 && (m + 1) * (m + 2) / 2 <= steps; ++i) m += 1;
    for (int i = 0; i < 4 && m > 0 && m * (m + 1) / 2 > steps; ++i) m -= 1;
    const float f = std::min((steps - m * (m + 1) / 2) / (m + 1), 1.0f);
    return (m + f) * slowing;
}

// Whether brakingSpeed(left, slowing, dt) is above `speed` for sure, without working it out:
// the braking speed is more than sqrt(2 left accel) - 1.5 slowing (a frame's slowing short of
// the continuous curve, and one more for float rounding of its frame count). Most frames the
// end is that far and the sum need not be made.
bool brakesAbove(float left, float slowing, float dt, float speed) {
    const float least = speed * 1.01f + 4 * slowing;
    return 2 * left * (slowing / dt) > least * least;
}

// Whether a longer way to go would give the same step: the agent wants its full speed with
// room to spare (not braking), and the step ends well short of the stopping point. The way a
// few corners ahead show is never longer than the whole way, so the step stands.
bool clearlyFar(const NavAgent::Step& s, float maxSpeed, float accel, float dt, bool walking) {
    constexpr float kSpare = 1.001f;  // far above float rounding in the braking sums
    if (!(s.toGo > 2 * kArrived)) return false;
    if (!walking) return true;  // standing still: the way left does not change the step
    if (!(s.toGo / dt > maxSpeed * kSpare)) return false;
    if (accel > 0 && !brakesAbove(s.toGo, accel * dt, dt, maxSpeed * kSpare) &&
        !(brakingSpeed(s.toGo, accel * dt, dt) > maxSpeed * kSpare))
        return false;
    return glm::length(s.step) < 0.5f * s.toGo;
}

}  // namespace

struct NavAgent::Motion {
    dtPathCorridor corridor;
    NavCorners cornerFinder;
    bool placed = false;
    glm::vec3 written{0, 0, 0};   // where the agent last put its transform
    glm::vec3 velocity{0, 0, 0};  // reported
    glm::vec3 flatVelocity{0, 0, 0};  // the horizontal part, which acceleration works on
    glm::vec3 destination{0, 0, 0};
    // The last turn: the direction faced and its rotation, and from which rotation by how much.
    glm::vec3 facedAlong{0, 0, 0};
    glm::quat facing{1, 0, 0, 0};
    glm::quat turnFrom{1, 0, 0, 0};
    glm::quat turned{1, 0, 0, 0};
    float turnStep = -1;
    bool hasDestination = false;
    bool pending = false;  // the destination changed and is not planned yet
    bool replan = false;   // the corridor must be searched again from scratch
    bool hasPath = false;
    bool complete = false;
    bool stopped = false;
    float remaining = 0;
    int follows = 0;  // destination moves followed since the last full search
    std::array<float, kMaxCorners * 3> corners{};
    int cornerCount = 0;
    unsigned builds = ~0u;  // the mesh the corridor was made on
    unsigned carves = ~0u;
    // Each complaint once, until the agent is right again.
    bool saidOffMesh = false;
    bool saidNoMesh = false;
    bool saidNoDestination = false;
    bool saidUnreachable = false;
    bool saidBadTransform = false;
    bool saidBadSetting = false;
};

NavAgent::NavAgent() : motion_(std::make_unique<Motion>()) { motion_->corridor.init(TiledNavMesh::kMaxPath); }

NavAgent::~NavAgent() = default;

void NavAgent::attached() {
    object().addDriver();  // the agent moves its object: its colliders are not level geometry
    navigation_ = &world().system<Navigation>();
}

void NavAgent::activeChanged(bool on) {
    if (on) {
        navigation_->addAgent(*this);
    } else {
        navigation_->removeAgent(*this);
        motion_->velocity = motion_->flatVelocity = {0, 0, 0};
    }
}

void NavAgent::detaching() {
    object().removeDriver();
    navigation_->removeAgent(*this);
}

// ---- Moving -----------------------------------------------------------------------------

bool NavAgent::setDestination(glm::vec3 point) {
    Motion& m = *motion_;
    if (!finite(point)) {
        world().log.once(LogLevel::Error, describe("NavAgent") + ":destination nan", describe("NavAgent") + ": destination " + text(point) + " is not a number; ignored");
        return false;
    }
    if (m.hasDestination && point == m.destination) return true;  // set every frame by callers that chase
    m.destination = point;
    m.hasDestination = true;
    m.pending = true;
    return true;
}

void NavAgent::stop() { motion_->stopped = true; }
void NavAgent::resume() { motion_->stopped = false; }
bool NavAgent::isStopped() const { return motion_->stopped; }

void NavAgent::resetPath() {
    Motion& m = *motion_;
    m.hasDestination = m.pending = m.replan = m.hasPath = m.complete = false;
    m.remaining = 0;
    m.cornerCount = 0;
    if (m.placed) m.corridor.reset(m.corridor.getFirstPoly(), m.corridor.getPos());
}

bool NavAgent::warp(glm::vec3 point) {
    if (!finite(point)) {
        world().log.once(LogLevel::Error, describe("NavAgent") + ":warp nan", describe("NavAgent") + ": warp to " + text(point) + " is not a number; ignored");
        return false;
    }
    TiledNavMesh* mesh = navigation_->meshIfBuilt();
    if (!mesh) {
        world().log.once(LogLevel::Error, describe("NavAgent") + ":warp no mesh", describe("NavAgent") + ": cannot warp, there is no navigation mesh");
        return false;
    }
    Motion& m = *motion_;
    m.builds = navigation_->buildCount();
    m.carves = navigation_->carveCount();
    if (!place(*mesh, point, true)) {
        world().log.once(LogLevel::Error, describe("NavAgent") + ":warp off mesh", describe("NavAgent") + ": warp to " + text(point) +
                          " is off the navigation mesh; the agent stays where it is");
        return false;
    }
    return true;
}

// ---- State ------------------------------------------------------------------------------

glm::vec3 NavAgent::destination() const { return motion_->destination; }
glm::vec3 NavAgent::velocity() const { return motion_->velocity; }
float NavAgent::remainingDistance() const {
    // Not planned yet: unknown, never "arrived", so a patrol asking at once keeps waiting.
    if (pathPending()) return std::numeric_limits<float>::infinity();
    return motion_->hasPath ? motion_->remaining : 0;
}
bool NavAgent::hasPath() const { return motion_->hasPath; }
bool NavAgent::pathPending() const { return motion_->hasDestination && (motion_->pending || motion_->replan); }
bool NavAgent::pathComplete() const { return motion_->hasPath && motion_->complete; }
bool NavAgent::isOnMesh() const { return motion_->placed; }

std::vector<glm::vec3> NavAgent::pathCorners() const {
    std::vector<glm::vec3> out;
    for (int i = 0; i < motion_->cornerCount; ++i) out.push_back(toVec(&motion_->corners[static_cast<std::size_t>(i) * 3]));
    return out;
}

// ---- The update ---------------------------------------------------------------------------

void NavAgent::meshMissing() {
    Motion& m = *motion_;
    m.velocity = m.flatVelocity = {0, 0, 0};
    m.placed = false;
    if (!m.saidNoMesh)
        world().log.error(describe("NavAgent") + ": there is no navigation mesh to walk on; it stands");
    m.saidNoMesh = true;
}

bool NavAgent::place(TiledNavMesh& mesh, glm::vec3 point, bool relocated) {
    Motion& m = *motion_;
    glm::vec3 onMesh{};
    dtPolyRef ref = mesh.nearest(point, mesh.feetReach(), onMesh);
    // The mesh changed under a walking agent (a carve where it stands): step to the nearest
    // free spot and keep going.
    if (!ref && !relocated) ref = mesh.nearest(point, mesh.destinationReach(), onMesh);
    if (!ref) {
        m.placed = false;
        m.velocity = m.flatVelocity = {0, 0, 0};
        return false;
    }
    m.corridor.reset(ref, &onMesh.x);
    m.placed = true;
    m.saidOffMesh = m.saidNoMesh = false;
    m.hasPath = false;
    m.cornerCount = 0;
    if (relocated) m.velocity = m.flatVelocity = {0, 0, 0};
    if (m.hasDestination) m.replan = true;
    transform().setPosition(onMesh);
    m.written = transform().position();
    return true;
}

void NavAgent::advance(TiledNavMesh& mesh, unsigned builds, unsigned carves, float dt) {
    Motion& m = *motion_;
    const glm::vec3 pos = transform().position();
    if (!finite(pos)) {
        if (!m.saidBadTransform)
            world().log.error(describe("NavAgent") + ": its position " + text(pos) +
                              " is not a number; it waits for a valid one");
        m.saidBadTransform = true;
        m.velocity = m.flatVelocity = {0, 0, 0};
        return;
    }
    m.saidBadTransform = false;

    // Never placed, or moved by hand: a relocation. A new or re-carved mesh under it: not.
    bool relocated = !m.placed;
    const glm::vec3 offset = pos - m.written;
    if (m.placed && glm::dot(offset, offset) > kMovedByHand * kMovedByHand) {
        m.placed = false;
        relocated = true;
    }
    if (m.builds != builds) {
        m.placed = false;  // every polygon reference is stale
    } else if (m.carves != carves) {
        // Rebuilt tiles renumber their polygons; the way may also be blocked or open again.
        if (m.placed && !mesh.query().isValidPolyRef(m.corridor.getFirstPoly(), &mesh.filter())) m.placed = false;
        if (m.hasDestination) m.replan = true;
    }
    if (m.builds != builds || m.carves != carves) m.cornerFinder.forget();
    m.builds = builds;
    m.carves = carves;

    if (!m.placed && !place(mesh, pos, relocated)) {
        if (!m.saidOffMesh)
            world().log.error(describe("NavAgent") + ": it stands at " + text(pos) +
                              ", off the navigation mesh; it waits until it is put on the mesh");
        m.saidOffMesh = true;
        return;
    }
    if (m.hasDestination && (m.pending || m.replan)) plan(mesh);
    if (dt > 0) steer(mesh, dt);
}

void NavAgent::plan(TiledNavMesh& mesh) {
    Motion& m = *motion_;
    dtNavMeshQuery& query = mesh.query();
    const dtQueryFilter& filter = mesh.filter();
    m.pending = false;

    glm::vec3 end{};
    const dtPolyRef endRef = mesh.nearest(m.destination, mesh.destinationReach(), end);
    if (!endRef) {
        if (!m.saidNoDestination)
            world().log.error(describe("NavAgent") + ": destination " + text(m.destination) +
                              " is not near the navigation mesh; it stands");
        m.saidNoDestination = true;
        m.replan = false;
        m.hasPath = m.complete = false;
        m.cornerCount = 0;
        m.corridor.reset(m.corridor.getFirstPoly(), m.corridor.getPos());
        return;
    }
    m.saidNoDestination = false;

    // A destination that moved a little (a chase) slides the corridor's end instead of a search.
    // The slid corridor keeps every detour the target made, so a full search comes now and then.
    if (!m.replan && m.hasPath && m.complete && m.follows < kFollowsPerSearch &&
        flatLength(end - toVec(m.corridor.getTarget())) < kFollowReach &&
        query.isValidPolyRef(m.corridor.getLastPoly(), &filter) && m.corridor.moveTargetPosition(&end.x, &query, &filter)) {
        const glm::vec3 miss = toVec(m.corridor.getTarget()) - end;
        if (flatLength(miss) < 0.01f && std::abs(miss.y) <= mesh.settings().maxClimb + mesh.settings().cellHeight) {
            ++m.follows;
            return;
        }
    }
    m.replan = false;
    m.follows = 0;

    dtPolyRef* path = mesh.pathScratch();
    int count = 0;
    const dtStatus status = query.findPath(m.corridor.getFirstPoly(), endRef, m.corridor.getPos(), &end.x, &filter,
                                           path, &count, TiledNavMesh::kMaxPath);
    if (dtStatusFailed(status) || count == 0) {
        world().log.once(LogLevel::Error, describe("NavAgent") + ":no path", describe("NavAgent") + ": no path to " + text(m.destination) + "; it stands");
        m.hasPath = m.complete = false;
        m.cornerCount = 0;
        m.corridor.reset(m.corridor.getFirstPoly(), m.corridor.getPos());
        return;
    }
    m.complete = path[count - 1] == endRef;
    glm::vec3 target = end;
    if (!m.complete) {
        float nearest[3];
        bool over = false;
        if (dtStatusSucceed(query.closestPointOnPoly(path[count - 1], &end.x, nearest, &over))) target = toVec(nearest);
        if (!m.saidUnreachable)
            world().log.error(describe("NavAgent") + ": destination " + text(m.destination) +
                              " cannot be reached; it walks as near as it can");
        m.saidUnreachable = true;
    } else {
        m.saidUnreachable = false;
    }
    m.corridor.setCorridor(&target.x, path, count);
    m.hasPath = true;
}

NavAgent::Ahead NavAgent::lookAhead(TiledNavMesh& mesh, glm::vec3 pos, int most) {
    Motion& m = *motion_;
    std::array<unsigned char, kMaxCorners> flags{};
    std::array<dtPolyRef, kMaxCorners> polys{};
    m.cornerCount = m.cornerFinder.find(m.corridor, mesh.mesh(), mesh.query(), mesh.filter(), m.corners.data(), flags.data(),
                                        polys.data(), most);
    Ahead out;
    glm::vec3 from = pos;
    for (int i = 0; i < m.cornerCount; ++i) {
        const glm::vec3 c = toVec(&m.corners[static_cast<std::size_t>(i) * 3]);
        out.remaining += glm::length(c - from);
        from = c;
    }
    out.whole = m.cornerCount > 0 && (flags[static_cast<std::size_t>(m.cornerCount - 1)] & DT_STRAIGHTPATH_END);
    // More corners than were looked at: the rest is at least the straight line to the end.
    if (m.cornerCount == most && !out.whole) out.remaining += glm::length(toVec(m.corridor.getTarget()) - from);
    return out;
}

void NavAgent::steer(TiledNavMesh& mesh, float dt) {
    Motion& m = *motion_;
    dtNavMeshQuery& query = mesh.query();
    const dtQueryFilter& filter = mesh.filter();

    auto setting = [&](float value, const char* name) {
        if (std::isfinite(value) && value >= 0) return value;
        if (!m.saidBadSetting)
            world().log.error(describe("NavAgent") + ": " + name + " " + std::to_string(value) +
                              " is not a number of zero or more; 0 is used");
        m.saidBadSetting = true;
        return 0.0f;
    };
    const float maxSpeed = setting(speed, "speed");
    const float accel = setting(acceleration, "acceleration");
    const float stopAt = setting(stoppingDistance, "stoppingDistance");
    const float turnRate = setting(angularSpeed, "angularSpeed");

    const glm::vec3 pos = toVec(m.corridor.getPos());
    const bool walking = m.hasPath && !m.stopped;
    // This frame's step for a remaining distance; it reads the corners found last.
    auto stepFor = [&](float remaining) {
        // The corridor drops corners within a centimetre: steer the last of the way to its end.
        const glm::vec3 next = m.cornerCount > 0 ? toVec(m.corners.data()) : toVec(m.corridor.getTarget());
        if (m.hasPath && m.cornerCount == 0) remaining = flatLength(next - pos);
        Step out;
        out.remaining = remaining;
        out.toGo = remaining - stopAt;
        glm::vec3 wanted{0, 0, 0};
        if (walking && out.toGo > kArrived) {
            glm::vec3 dir = next - pos;
            dir.y = 0;
            const float len = flatLength(dir);
            if (len > 1e-6f) {
                // Brakes in time to stand at the stopping distance, and never steps past it.
                out.wantedSpeed = std::min(maxSpeed, out.toGo / dt);
                if (accel > 0 && !brakesAbove(out.toGo, accel * dt, dt, out.wantedSpeed))
                    out.wantedSpeed = std::min(out.wantedSpeed, brakingSpeed(out.toGo, accel * dt, dt));
                wanted = dir / len * out.wantedSpeed;
            }
        }
        glm::vec3 change = wanted - m.flatVelocity;
        const float changeLen = glm::length(change);
        if (changeLen > accel * dt) change *= accel * dt / changeLen;
        out.step = (m.flatVelocity + change) * dt;
        if (walking) {
            const float stepLen = glm::length(out.step);
            const float limit = std::max(out.toGo, 0.0f);
            if (stepLen > limit) out.step = stepLen > 0 ? out.step * (limit / stepLen) : out.step;
        }
        return out;
    };

    Step step;
    if (!m.hasPath) {
        m.cornerCount = 0;
        step = stepFor(0);
    } else {
        // A few corners ahead are enough to steer while the end is far: the rest of the path
        // then only lengthens a distance that is already too long to brake for. Near the end,
        // or when in doubt, the corners are looked up as far as they reach and the step made
        // again, so the agent moves exactly as if it always looked that far.
        const Ahead near = lookAhead(mesh, pos, kSteerCorners);
        step = stepFor(near.remaining);
        // Two corners at least: the shortcut below aims at the second.
        const bool enough = near.whole || (m.cornerCount >= 2 && clearlyFar(step, maxSpeed, accel, dt, walking));
        if (!enough) step = stepFor(lookAhead(mesh, pos, kMaxCorners).remaining);
        // Straighten the corridor towards the corner after next, if it can be seen (for the next frame).
        if (m.cornerCount > 0) {
            const float* next = &m.corners[static_cast<std::size_t>(std::min(1, m.cornerCount - 1)) * 3];
            mesh.shortcut().apply(m.corridor, next, 30 * mesh.settings().agentRadius, mesh.mesh(), filter,
                                  TiledNavMesh::kMaxPath, mesh.pathScratch());
        }
    }
    const float remaining = step.remaining;

    glm::vec3 moved{0, 0, 0};
    if (step.step.x != 0 || step.step.z != 0) {
        const glm::vec3 target = pos + step.step;
        if (!m.corridor.movePosition(&target.x, &query, &filter)) {
            m.placed = false;
            m.velocity = m.flatVelocity = {0, 0, 0};
            return;
        }
        moved = toVec(m.corridor.getPos()) - pos;
    }
    m.velocity = moved / dt;
    m.flatVelocity = {m.velocity.x, 0, m.velocity.z};
    m.remaining = std::max(0.0f, remaining - flatLength(moved));
    if (moved != glm::vec3(0, 0, 0)) {
        transform().setPosition(toVec(m.corridor.getPos()));
        m.written = transform().position();
    }
    if (turnBody && flatLength(m.flatVelocity) > 1e-3f) {
        // Walking straight, the direction and the turn repeat to the bit from frame to frame,
        // and so do their (pure) rotations: worked out again only when an input changed.
        const glm::vec3 along = glm::normalize(m.flatVelocity);
        if (along != m.facedAlong) {
            m.facedAlong = along;
            m.facing = lookRotation(along);
            m.turnStep = -1;
        }
        const glm::quat from = transform().rotation();
        const float most = turnRate * dt;
        if (from != m.turnFrom || most != m.turnStep) {
            m.turnFrom = from;
            m.turnStep = most;
            m.turned = rotateTowards(from, m.facing, most);
        }
        transform().setRotation(m.turned);
    }
}

void NavAgent::fields(FieldVisitor& f) {
    f.field("speed", speed).nonNegative();
    // Braking from a near-zero acceleration takes more frames than a float can count.
    f.field("acceleration", acceleration).atLeast(0.01);
    f.field("stoppingDistance", stoppingDistance).nonNegative();
    f.field("turnBody", turnBody);
    f.field("angularSpeed", angularSpeed).nonNegative();
}

}  // namespace eb
