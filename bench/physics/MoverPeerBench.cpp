// Our character mover beside Bullet's own btKinematicCharacterController, in the same run, on
// the same level: 100 x 125 units, two storeys of rooms with doorways, furniture and a stair up
// through a hole in the upper floor, built from one list of boxes (PhysicsBench's recipe).
//
// What both sides do: an upright capsule 0.4 wide and 1.8 tall with a 0.3 step walks one frame's
// move per iteration, the same walk for both, against the same boxes. Bullet's controller lives
// in a collision world of its own holding only the level; its constructor lays the ghost on its
// side (-90 degrees about x), so the ghost is stood upright again before the first step.
// The walks:
//   Circles: circles of about 1.3 units in the first room, touching nothing but the floor.
//   Walls:   a loop through four rooms, each leg aimed past a doorway at a slant, so the capsule
//            meets the wall beside the doorway, slides along it and rounds the jamb.
//   Stairs:  up the stair to the upper floor and back down, again and again.
// The Walls and Stairs walks steer each capsule towards the next point of its route from where
// it stands, so both walk the whole route whatever they meet; a capsule that comes no nearer
// its point for half a second gives that leg up ("stuck" counts them).
// Ours runs twice: with its closed-form box sweeps, and with every hit Bullet's own cast's (as
// the level's player still plays, whose recorded games need Bullet's hits to the last bit).
// What differs: ours keeps a 0.02 skin, falls at the move's speed and stands 0.06 higher;
// Bullet's keeps its own margins and accelerates its falls. "gap" is the mean distance between
// the two capsules, frame for frame, over the first 1,200 frames: they follow the same path.
//
//   build/default/bench/MoverPeerBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>

#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/TestWorld.h"

namespace {

constexpr float kWidth = 100, kDepth = 125, kStorey = 3;
constexpr int kRoomsX = 10, kRoomsZ = 10;
constexpr float kFrame = 1.0f / 60;
constexpr float kRadius = 0.4f, kHeight = 1.8f, kStep = 0.3f;
constexpr float kSpeed = 4;
const glm::vec3 kGravity{0, -9.81f, 0};
constexpr int kGapFrames = 1200;

// The stair: 12 steps of 0.25 up to the upper floor, under a hole in it.
constexpr float kStairX = 55, kStairZ = 3, kStairTread = 0.4f, kStairRise = 0.25f;
constexpr int kStairSteps = 12;
constexpr float kHoleMinX = 54.25f, kHoleMaxX = 55.75f, kHoleMinZ = 1.5f, kHoleMaxZ = 7.6f;

// The size is the full edge length; Bullet's box shape wants half of it.
struct Box {
    glm::vec3 centre, size;
};

void addSlab(std::vector<Box>& boxes, float y, float x0, float x1, float z0, float z1) {
    boxes.push_back({{(x0 + x1) / 2, y - 0.1f, (z0 + z1) / 2}, {x1 - x0, 0.2f, z1 - z0}});
}

std::vector<Box> levelBoxes() {
    std::vector<Box> boxes;
    const float roomW = kWidth / kRoomsX, roomD = kDepth / kRoomsZ;
    for (int storey = 0; storey < 2; ++storey) {
        const float y = storey * kStorey;
        if (storey == 0) {
            addSlab(boxes, y, 0, kWidth, 0, kDepth);
        } else {
            addSlab(boxes, y, 0, kHoleMinX, 0, kDepth);
            addSlab(boxes, y, kHoleMaxX, kWidth, 0, kDepth);
            addSlab(boxes, y, kHoleMinX, kHoleMaxX, 0, kHoleMinZ);
            addSlab(boxes, y, kHoleMinX, kHoleMaxX, kHoleMaxZ, kDepth);
        }
        for (int i = 0; i <= kRoomsX; ++i)
            for (int j = 0; j < kRoomsZ; ++j) {
                const float x = i * roomW, z0 = j * roomD, part = (roomD - 1.2f) / 2;
                boxes.push_back({{x, y + kStorey / 2, z0 + part / 2}, {0.2f, kStorey, part}});
                boxes.push_back({{x, y + kStorey / 2, z0 + roomD - part / 2}, {0.2f, kStorey, part}});
            }
        for (int j = 0; j <= kRoomsZ; j += 2)
            for (int i = 0; i < kRoomsX; ++i) {
                const float z = j * roomD, x0 = i * roomW, part = (roomW - 1.2f) / 2;
                boxes.push_back({{x0 + part / 2, y + kStorey / 2, z}, {part, kStorey, 0.2f}});
                boxes.push_back({{x0 + roomW - part / 2, y + kStorey / 2, z}, {part, kStorey, 0.2f}});
            }
    }
    eb::Random random;
    random.seed(1);
    for (int k = 0; k < 60; ++k) {
        const float z = random.range(2.0f, kDepth - 2);  // z drawn first, as the level always was
        const glm::vec3 at(random.range(2.0f, kWidth - 2), 0.5f, z);
        boxes.push_back({at, {random.range(0.5f, 2.0f), 1, random.range(0.5f, 2.0f)}});
    }
    for (int s = 0; s < kStairSteps; ++s)
        boxes.push_back({{kStairX, kStairRise * (0.5f + s), kStairZ + kStairTread * (0.5f + s)},
                         {kHoleMaxX - kHoleMinX, kStairRise, kStairTread}});
    return boxes;
}

// ---- Walks -----------------------------------------------------------------------------------

enum class WalkKind { Circles, Walls, Stairs };

// Each leg of the Walls loop aims past a doorway at a slant: the capsule meets the wall beside
// it, slides along the wall and rounds the jamb.
// The loop's rooms hold three pieces of furniture, all off its way.
constexpr glm::vec2 kWallsRoute[] = {{11.5f, 18.75f}, {15, 28}, {7.5f, 31.25f}, {5, 22}, {5, 15}};
constexpr glm::vec2 kStairsRoute[] = {{kStairX, 10}, {kStairX, 1.2f}};

glm::vec3 startOf(WalkKind kind) {
    switch (kind) {
        case WalkKind::Circles: return {5, 1, 6};
        case WalkKind::Walls: return {5, 1, 15};
        case WalkKind::Stairs: return {kStairX, 1, 1.2f};
    }
    return {};
}

std::span<const glm::vec2> routeOf(WalkKind kind) {
    if (kind == WalkKind::Walls) return kWallsRoute;
    if (kind == WalkKind::Stairs) return kStairsRoute;
    return {};
}

// One capsule's way along a walk: this frame's walking velocity, from where it stands. A capsule
// that comes no nearer its next point for half a second is stuck (wedged on a doorway's jamb,
// say) and heads for the point after, as a player would turn away.
class Walker {
public:
    explicit Walker(WalkKind kind) : kind_(kind), route_(routeOf(kind)) {}

    glm::vec3 velocity(glm::vec3 at) {
        if (kind_ == WalkKind::Circles) {
            const float angle = 0.05f * static_cast<float>(frame_++);
            return {std::cos(angle) * kSpeed, 0, std::sin(angle) * kSpeed};
        }
        float distance = glm::length(route_[next_] - glm::vec2(at.x, at.z));
        if (distance < nearest_ - 0.01f) {
            nearest_ = distance;
            waited_ = 0;
        } else if (++waited_ > kPatience) {
            ++stuck_;
            distance = 0;
        }
        if (distance < 0.5f) {
            next_ = (next_ + 1) % route_.size();
            ++legs_;
            nearest_ = glm::length(route_[next_] - glm::vec2(at.x, at.z));
            waited_ = 0;
        }
        const glm::vec2 to = glm::normalize(route_[next_] - glm::vec2(at.x, at.z)) * kSpeed;
        return {to.x, 0, to.y};
    }
    long legs() const { return legs_; }
    long stuck() const { return stuck_; }  // legs given up

private:
    static constexpr int kPatience = 30;
    WalkKind kind_;
    std::span<const glm::vec2> route_;
    long frame_ = 0;
    std::size_t next_ = 0;
    float nearest_ = 1e9f;
    int waited_ = 0;
    long legs_ = 0;
    long stuck_ = 0;
};

// ---- The two capsules --------------------------------------------------------------------------

class OurRig {
public:
    explicit OurRig(WalkKind kind, bool closedForm = true) : walker_(kind) {
        t_.world.time.fixedDeltaTime = kFrame;
        for (const Box& b : levelBoxes()) {
            auto& o = t_.world.create("Wall");
            o.transform.setPosition(b.centre);
            o.add<eb::Collider>().makeBox(b.size);
        }
        auto& rig = t_.world.create("Player");
        rig.transform.setPosition(startOf(kind));
        mover_ = &rig.add<eb::CharacterMover>();
        mover_->makeCapsule(kRadius, kHeight);
        mover_->stepHeight = kStep;
        mover_->closedFormSweeps = closedForm;
        t_.step(2);
    }
    std::uint8_t step() { return mover_->move((walker_.velocity(position()) + kGravity) * kFrame); }
    glm::vec3 position() const { return mover_->transform().position(); }
    bool grounded() const { return mover_->isGrounded(); }
    const Walker& walker() const { return walker_; }

private:
    eb::TestWorld t_;
    eb::CharacterMover* mover_ = nullptr;
    Walker walker_;
};

class BulletRig {
public:
    explicit BulletRig(WalkKind kind)
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &configuration_),
          capsule_(kRadius, kHeight - 2 * kRadius),  // Bullet's capsule height is the part between the caps
          walker_(kind) {
        broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);
        for (const Box& b : levelBoxes()) {
            shapes_.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes_.back().get());
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.centre.x, b.centre.y, b.centre.z)));
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world_.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects_.push_back(std::move(object));
        }
        const glm::vec3 start = startOf(kind);
        ghost_.setCollisionShape(&capsule_);
        ghost_.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
        ghost_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z)));
        world_.addCollisionObject(&ghost_, btBroadphaseProxy::CharacterFilter,
                                  btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
        controller_ = std::make_unique<btKinematicCharacterController>(&ghost_, &capsule_, kStep, btVector3(0, 1, 0));
        // The constructor turned the ghost -90 degrees about x, which lays a y-axis capsule down.
        ghost_.getWorldTransform().setRotation(btQuaternion::getIdentity());
        controller_->setGravity(btVector3(kGravity.x, kGravity.y, kGravity.z));
        controller_->setMaxSlope(btRadians(45));
        world_.updateAabbs();
        broadphase_.calculateOverlappingPairs(&dispatcher_);
        for (int i = 0; i < 2; ++i) controller_->updateAction(&world_, kFrame);
    }
    ~BulletRig() {
        world_.removeCollisionObject(&ghost_);
        for (auto& object : objects_) world_.removeCollisionObject(object.get());
    }
    void step() {
        const glm::vec3 w = walker_.velocity(position()) * kFrame;
        controller_->setWalkDirection(btVector3(w.x, w.y, w.z));
        controller_->updateAction(&world_, kFrame);
        broadphase_.calculateOverlappingPairs(&dispatcher_);  // drops the pairs the capsule left
    }
    glm::vec3 position() const {
        const btVector3& p = ghost_.getWorldTransform().getOrigin();
        return {p.x(), p.y(), p.z()};
    }
    bool grounded() const { return controller_->onGround(); }
    bool upright() const { return ghost_.getWorldTransform().getBasis().getColumn(1).y() > 0.999f; }
    const Walker& walker() const { return walker_; }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btGhostPairCallback ghostPairs_;
    btCollisionWorld world_;
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    btCapsuleShape capsule_;
    btPairCachingGhostObject ghost_;
    std::unique_ptr<btKinematicCharacterController> controller_;
    Walker walker_;
};

// The mean distance between the two capsules over the first kGapFrames frames of a walk.
double meanGap(WalkKind kind) {
    OurRig ours(kind);
    BulletRig theirs(kind);
    double sum = 0;
    for (int i = 0; i < kGapFrames; ++i) {
        ours.step();
        theirs.step();
        sum += glm::length(ours.position() - theirs.position());
    }
    return sum / kGapFrames;
}

template <class Rig>
void report(benchmark::State& state, WalkKind kind, const Rig& rig) {
    static double gaps[3] = {-1, -1, -1};
    double& gap = gaps[static_cast<int>(kind)];
    if (gap < 0) gap = meanGap(kind);
    state.counters["gap"] = gap;
    state.counters["legs"] = static_cast<double>(rig.walker().legs());
    state.counters["stuck"] = static_cast<double>(rig.walker().stuck());
    state.counters["grounded"] = rig.grounded();
    state.counters["end y"] = rig.position().y;
}

void BM_OurMover(benchmark::State& state, WalkKind kind) {
    OurRig rig(kind);
    for (auto _ : state) benchmark::DoNotOptimize(rig.step());
    report(state, kind, rig);
}

// Ours with every hit Bullet's own cast's, as the recorded games play.
void BM_OurMoverBulletCasts(benchmark::State& state, WalkKind kind) {
    OurRig rig(kind, false);
    for (auto _ : state) benchmark::DoNotOptimize(rig.step());
    state.counters["legs"] = static_cast<double>(rig.walker().legs());
    state.counters["stuck"] = static_cast<double>(rig.walker().stuck());
    state.counters["grounded"] = rig.grounded();
    state.counters["end y"] = rig.position().y;
}

void BM_BulletKinematicCharacterController(benchmark::State& state, WalkKind kind) {
    BulletRig rig(kind);
    if (!rig.upright()) state.SkipWithError("the ghost is not upright");
    for (auto _ : state) {
        rig.step();
        benchmark::ClobberMemory();
    }
    report(state, kind, rig);
}

BENCHMARK_CAPTURE(BM_OurMover, Circles, WalkKind::Circles);
BENCHMARK_CAPTURE(BM_OurMoverBulletCasts, Circles, WalkKind::Circles);
BENCHMARK_CAPTURE(BM_BulletKinematicCharacterController, Circles, WalkKind::Circles);
BENCHMARK_CAPTURE(BM_OurMover, Walls, WalkKind::Walls);
BENCHMARK_CAPTURE(BM_OurMoverBulletCasts, Walls, WalkKind::Walls);
BENCHMARK_CAPTURE(BM_BulletKinematicCharacterController, Walls, WalkKind::Walls);
BENCHMARK_CAPTURE(BM_OurMover, Stairs, WalkKind::Stairs);
BENCHMARK_CAPTURE(BM_OurMoverBulletCasts, Stairs, WalkKind::Stairs);
BENCHMARK_CAPTURE(BM_BulletKinematicCharacterController, Stairs, WalkKind::Stairs);

}  // namespace
