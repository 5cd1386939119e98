// Our agents beside Detour's own crowd (dtCrowd), in the same run, on the same navigation mesh
// of the level-sized house of boxes (test/NavHouse.json), with the same agents (radius, speed,
// acceleration), the same starting points and the same patrol rounds. One iteration is one
// frame of every agent.
//
// Both sides do the same work each frame for each agent: follow a path corridor (its next
// corners, a shortcut towards the corner after next when it can be seen within 30 radii, a move
// along the mesh surface), speed up and slow down within the acceleration, and plan a new path
// when the agent comes within 0.4 of its round point (the same arrival rule on both sides).
// Both plan with the same search at once: dtCrowd's agent is handed the path our agent's search
// finds (its own queue would take a short search's partial path and finish it from there, which
// walks other ways). dtCrowd runs with only its path shortcut on: no turn anticipation, no
// re-optimising of the path's topology, no obstacle avoidance or separation, and a neighbour and
// wall range of zero, so it gathers no neighbours and no walls and resolves no collisions.
//
// What still differs: dtCrowd steers at the next corner and slows within two radii of the end;
// ours brakes to stand exactly at the end, looking up to sixteen corners ahead near it, and
// turns the body to face where it walks. dtCrowd checks its corridor's first polygons, fills its
// neighbour grid and asks for the walls of the polygon under each agent every frame (there is no
// switch).
//
// The counters show that the work is the same: "paths" is the path searches each side asked for
// per thousand timed frames (dtCrowd's own re-searches of a path that falls short included).
// "oursPaths", "crowdPaths" and "apart" come from both sides run in step for 1800 frames: the
// searches of each per thousand frames, and the mean flat distance between agent i on one side
// and agent i on the other (small: they walk the same ways at the same time).
//
//   build/default/bench/CrowdPeerBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/navigation/NavHouse.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/TiledNavMesh.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kArrived = 0.4f;  // flat distance at which an agent takes its next round point
constexpr int kRounds = 4;
constexpr int kCrowdPath = 256;  // dtCrowd's corridors hold this many polygons
constexpr int kCompareFrames = 1800;  // half a minute of both sides in step, for the counters

using House = bench::NavHouse;

// Agent i starts in one ground-floor room and walks round four others.
glm::vec3 start(const House& house, int i) { return house.room(i % 5, (i / 5) % 5); }
glm::vec3 round(const House& house, int i, int k) { return house.room((i + 2 * k + 1) % 5, (i * 3 + k + 2) % 5); }

float flatDistance(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Our agents take only speed and acceleration from here; radius and height go to dtCrowd alone, so
// changing those two alters one side of the comparison.
struct Walker {
    float radius = 0.3f, height = 1.8f, speed = 3.5f, acceleration = 8;
};

// Each side owns its house and agents; frame() moves every agent one frame and hands out the
// next round point to those that arrived. `paths` counts the path searches asked for.
class OurSide {
public:
    explicit OurSide(int count) : next_(static_cast<std::size_t>(count), 0) {
        const Walker w;
        for (int i = 0; i < count; ++i) {
            auto& o = house_.world.create("Walker");
            o.transform.setPosition(start(house_, i));
            auto& a = o.add<eb::NavAgent>();
            a.speed = w.speed;
            a.acceleration = w.acceleration;
            a.setDestination(round(house_, i, 0));
            agents_.push_back(&a);
            ++paths;
        }
    }
    bool ok() const { return true; }
    void frame() {
        house_.nav.afterFrame(kFrame);
        for (std::size_t i = 0; i < agents_.size(); ++i) {
            int& k = next_[i];
            const int n = static_cast<int>(i);
            if (flatDistance(position(i), round(house_, n, k)) < kArrived) {
                k = (k + 1) % kRounds;
                agents_[i]->setDestination(round(house_, n, k));
                ++paths;
            }
        }
    }
    glm::vec3 position(std::size_t i) const { return agents_[i]->transform().position(); }
    long paths = 0;

private:
    House house_;
    std::vector<eb::NavAgent*> agents_;
    std::vector<int> next_;
};

class CrowdSide {
public:
    explicit CrowdSide(int count) : crowd_(dtAllocCrowd(), dtFreeCrowd), next_(static_cast<std::size_t>(count), 0) {
        const Walker w;
        eb::TiledNavMesh* mesh = house_.nav.meshIfBuilt();
        if (!mesh || !crowd_->init(count, w.radius, &mesh->mesh())) return;
        dtCrowdAgentParams params{};
        params.radius = w.radius;
        params.height = w.height;
        params.maxAcceleration = w.acceleration;
        params.maxSpeed = w.speed;
        params.collisionQueryRange = 0;  // no neighbours, no walls, no collisions: ours has none
        params.pathOptimizationRange = w.radius * 30;
        params.updateFlags = DT_CROWD_OPTIMIZE_VIS;
        params.obstacleAvoidanceType = 0;
        params.separationWeight = 0;
        for (int i = 0; i < count; ++i) {
            const glm::vec3 s = start(house_, i);
            const float p[3] = {s.x, s.y, s.z};
            ids_.push_back(crowd_->addAgent(p, &params));
            if (ids_.back() < 0) return;
            target(ids_.back(), round(house_, i, 0));
        }
        replanning_.assign(ids_.size(), false);
        ok_ = true;
    }
    bool ok() const { return ok_; }
    void frame() {
        crowd_->update(kFrame, nullptr);
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            // dtCrowd searches again by itself for a path that stops short of its target.
            const bool replan = crowd_->getAgent(ids_[i])->targetReplan;
            if (replan && !replanning_[i]) ++paths;
            replanning_[i] = replan;
            int& k = next_[i];
            const int n = static_cast<int>(i);
            if (flatDistance(position(i), round(house_, n, k)) < kArrived) {
                k = (k + 1) % kRounds;
                target(ids_[i], round(house_, n, k));
                replanning_[i] = false;
            }
        }
    }
    glm::vec3 position(std::size_t i) const {
        const float* p = crowd_->getAgent(ids_[i])->npos;
        return {p[0], p[1], p[2]};
    }
    long paths = 0;

private:
    // The same search as ours, at once, with the same reach for the destination, handed to the
    // agent as its corridor: both sides walk the very same paths. (dtCrowd's own queue would
    // first take a short search's partial path and finish it from there, a different way.)
    void target(int id, glm::vec3 point) {
        eb::TiledNavMesh& mesh = *house_.nav.meshIfBuilt();
        dtCrowdAgent& agent = *crowd_->getEditableAgent(id);
        glm::vec3 end{};
        const dtPolyRef endRef = mesh.nearest(point, mesh.destinationReach(), end);
        int count = 0;
        mesh.query().findPath(agent.corridor.getFirstPoly(), endRef, agent.corridor.getPos(), &end.x, &mesh.filter(),
                              path_.data(), &count, static_cast<int>(path_.size()));
        if (count > 0 && path_[static_cast<std::size_t>(count - 1)] != endRef) {
            bool over = false;
            mesh.query().closestPointOnPoly(path_[static_cast<std::size_t>(count - 1)], &end.x, &end.x, &over);
        }
        agent.corridor.setCorridor(&end.x, path_.data(), count);
        agent.boundary.reset();
        agent.partial = false;
        agent.targetRef = endRef;
        dtVcopy(agent.targetPos, &end.x);
        agent.targetPathqRef = DT_PATHQ_INVALID;
        agent.targetReplan = false;
        agent.targetReplanTime = 0;
        agent.targetState = count > 0 ? DT_CROWDAGENT_TARGET_VALID : DT_CROWDAGENT_TARGET_FAILED;
        ++paths;
    }

    House house_;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
    std::vector<int> ids_;
    std::vector<int> next_;
    std::vector<bool> replanning_;
    std::vector<dtPolyRef> path_ = std::vector<dtPolyRef>(kCrowdPath);
    bool ok_ = false;
};

// Both sides side by side for the same frames: their paths asked for, and how far apart their
// agents walk (the mean flat distance between agent i on one side and on the other).
struct Comparison {
    double ourPaths = 0, crowdPaths = 0, apart = 0;
};

const Comparison& compare(int count) {
    static std::vector<std::pair<int, Comparison>> done;
    for (const auto& [n, c] : done)
        if (n == count) return c;
    OurSide ours(count);
    CrowdSide theirs(count);
    double apart = 0;
    for (int f = 0; f < kCompareFrames; ++f) {
        ours.frame();
        theirs.frame();
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
            apart += flatDistance(ours.position(i), theirs.position(i));
    }
    Comparison c;
    c.ourPaths = 1000.0 * static_cast<double>(ours.paths) / kCompareFrames;
    c.crowdPaths = 1000.0 * static_cast<double>(theirs.paths) / kCompareFrames;
    c.apart = apart / (static_cast<double>(count) * kCompareFrames);
    done.emplace_back(count, c);
    return done.back().second;
}

template <class Side>
void run(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Side side(count);
    if (!side.ok()) {
        state.SkipWithError("dtCrowd did not start");
        return;
    }
    const long before = side.paths;
    for (auto _ : state) side.frame();
    const Comparison& c = compare(count);
    state.counters["agents"] = count;
    state.counters["paths"] = benchmark::Counter(1000.0 * static_cast<double>(side.paths - before), benchmark::Counter::kAvgIterations);
    state.counters["oursPaths"] = c.ourPaths;
    state.counters["crowdPaths"] = c.crowdPaths;
    state.counters["apart"] = c.apart;
}

void BM_OurAgents(benchmark::State& state) { run<OurSide>(state); }
void BM_DetourCrowd(benchmark::State& state) { run<CrowdSide>(state); }

void pairs(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(8)->Arg(32)->Arg(100)->Unit(benchmark::kMicrosecond); }
BENCHMARK(BM_OurAgents)->Apply(pairs);
BENCHMARK(BM_DetourCrowd)->Apply(pairs);

}  // namespace
