// Our character mover beside Bullet's own btKinematicCharacterController, in the same run, on
// the same level: 100 x 125 units, two storeys of rooms with doorways, furniture and a stair,
// built from one list of boxes (PhysicsBench's recipe). Both capsules are 0.4 wide and 1.8 tall with a
// 0.3 step, start at the same point and walk the same circles; one iteration is one frame's
// move. Bullet's controller lives in a collision world of its own holding only the level.
//
//   build/default/bench/MoverPeerBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/TestWorld.h"

namespace {

constexpr float kWidth = 100, kDepth = 125, kStorey = 3;
constexpr int kRoomsX = 10, kRoomsZ = 10;
constexpr float kFrame = 1.0f / 60;
// The height includes both caps, so the straight part is 1.8 - 2 * 0.4 = 1.0.
constexpr float kRadius = 0.4f, kHeight = 1.8f, kStep = 0.3f;
const glm::vec3 kStart{5, 1.0f, 6};

// The size is the full edge length; Bullet's box shape wants half of it.
struct Box {
    glm::vec3 centre, size;
};

// Gives 754 boxes: 341 for each storey (1 slab, 220 and 120 wall pieces), 60 pieces of furniture
// and 12 steps. Both benchmarks call it, so a change here reaches both levels alike.
std::vector<Box> levelBoxes() {
    std::vector<Box> boxes;
    const float roomW = kWidth / kRoomsX, roomD = kDepth / kRoomsZ;
    for (int storey = 0; storey < 2; ++storey) {
        const float y = storey * kStorey;
        boxes.push_back({{kWidth / 2, y - 0.1f, kDepth / 2}, {kWidth, 0.2f, kDepth}});
        for (int i = 0; i <= kRoomsX; ++i)
            for (int j = 0; j < kRoomsZ; ++j) {
                // A room is 12.5 deep, so each piece is (12.5 - 1.2) / 2 = 5.65 long and the
                // doorway lies between 5.65 and 6.85.
                const float x = i * roomW, z0 = j * roomD, part = (roomD - 1.2f) / 2;
                boxes.push_back({{x, y + kStorey / 2, z0 + part / 2}, {0.2f, kStorey, part}});
                boxes.push_back({{x, y + kStorey / 2, z0 + roomD - part / 2}, {0.2f, kStorey, part}});
            }
        // Walls stand on every second line only, at z = 0, 25, 50 and so on, so two rooms in a row
        // along z form one space.
        for (int j = 0; j <= kRoomsZ; j += 2)
            for (int i = 0; i < kRoomsX; ++i) {
                const float z = j * roomD, x0 = i * roomW, part = (roomW - 1.2f) / 2;
                boxes.push_back({{x0 + part / 2, y + kStorey / 2, z}, {part, kStorey, 0.2f}});
                boxes.push_back({{x0 + roomW - part / 2, y + kStorey / 2, z}, {part, kStorey, 0.2f}});
            }
    }
    // A new generator with a fixed seed on each call gives both benchmarks the same furniture. One
    // more draw in the loop would shift all the boxes after it.
    eb::Random random;
    random.seed(1);
    for (int k = 0; k < 60; ++k) {
        // Centres keep 2 units from the level's edge and no piece reaches more than 1 from its
        // centre, so the furniture stays inside the outer walls.
        const glm::vec3 at(random.range(2.0f, kWidth - 2), 0.5f, random.range(2.0f, kDepth - 2));
        boxes.push_back({at, {random.range(0.5f, 2.0f), 1, random.range(0.5f, 2.0f)}});
    }
    // Each step rises 0.25, less than kStep, and the last one's top is at 12 * 0.25 = 3, level
    // with the upper floor.
    for (int s = 0; s < 12; ++s) boxes.push_back({{55, 0.125f + 0.25f * s, 3 + 0.4f * s}, {1.5f, 0.25f, 0.4f}});
    return boxes;
}

// The walk of frame n: circles of radius about 4 / 0.05 * dt inside the first room.
glm::vec3 walk(long n) {
    // This is a velocity of 4 units a second, which the callers scale by kFrame. That makes 0.067
    // a frame at 0.05 radians a frame, a circle of radius 1.33 closed in about 126 frames.
    const float angle = 0.05f * static_cast<float>(n);
    return {std::cos(angle) * 4, 0, std::sin(angle) * 4};
}

void BM_OurMover(benchmark::State& state) {
    eb::TestWorld t;
    t.world.time.fixedDeltaTime = kFrame;
    const std::vector<Box> boxes = levelBoxes();
    for (const Box& b : boxes) {
        auto& o = t.world.create("Wall");
        o.transform.setPosition(b.centre);
        o.add<eb::Collider>().makeBox(b.size);
    }
    auto& rig = t.world.create("Player");
    rig.transform.setPosition(kStart);
    auto& mover = rig.add<eb::CharacterMover>();
    mover.makeCapsule(kRadius, kHeight);
    mover.stepHeight = kStep;
    // Two frames before the timing starts, as Bullet's controller gets two updates below.
    t.step(2);
    long n = 0;
    for (auto _ : state) {
        const glm::vec3 w = walk(n++);
        // The fall is a constant speed, 9.81 / 60 = 0.16 down in each move, which presses the
        // mover to the floor without building up.
        benchmark::DoNotOptimize(mover.move((w + glm::vec3(0, -9.81f, 0)) * kFrame));
    }
    state.counters["boxes"] = static_cast<double>(boxes.size());
    state.counters["grounded"] = mover.isGrounded();
    // Where the walk stops depends on the iteration count, so the two sides' end positions compare
    // only after equal numbers of frames.
    state.counters["end x"] = rig.transform.position().x;
}
BENCHMARK(BM_OurMover);

void BM_BulletKinematicCharacterController(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostPairs;
    // The ghost object learns of its overlaps through this callback. Without it the controller's
    // sweeps would find no boxes and the capsule would fall through the floor.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);

    const std::vector<Box> boxes = levelBoxes();
    // Bullet keeps plain pointers to shapes and objects, so these vectors own them until the
    // function ends.
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const Box& b : boxes) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes.back().get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.centre.x, b.centre.y, b.centre.z)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Boxes are masked against other static objects, so touching walls make no pairs among
        // themselves. The ghost's filter below has to name the static group in turn, since a pair
        // needs the consent of both sides.
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(object));
    }
    // Bullet's capsule height is the part between the caps.
    btCapsuleShape capsule(kRadius, kHeight - 2 * kRadius);
    btPairCachingGhostObject ghost;
    ghost.setCollisionShape(&capsule);
    ghost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
    ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(kStart.x, kStart.y, kStart.z)));
    world.addCollisionObject(&ghost, btBroadphaseProxy::CharacterFilter,
                             btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
    btKinematicCharacterController controller(&ghost, &capsule, kStep, btVector3(0, 1, 0));
    controller.setGravity(btVector3(0, -9.81f, 0));
    controller.setMaxSlope(btRadians(45));
    world.updateAabbs();
    broadphase.calculateOverlappingPairs(&dispatcher);
    // A plain collision world runs no actions, so the controller has to be updated by hand, here
    // and in the timed loop.
    for (int i = 0; i < 2; ++i) controller.updateAction(&world, kFrame);

    long n = 0;
    for (auto _ : state) {
        // Despite its name, setWalkDirection takes the displacement for one update, hence the
        // scaling by kFrame. Its y is 0 because the controller applies gravity itself.
        const glm::vec3 w = walk(n++) * kFrame;
        controller.setWalkDirection(btVector3(w.x, w.y, w.z));
        controller.updateAction(&world, kFrame);
        broadphase.calculateOverlappingPairs(&dispatcher);  // drops the pairs the capsule left
        benchmark::DoNotOptimize(ghost.getWorldTransform());
    }
    state.counters["boxes"] = static_cast<double>(boxes.size());
    state.counters["grounded"] = controller.onGround();
    state.counters["end x"] = ghost.getWorldTransform().getOrigin().x();
    // The world was declared before the objects and so is destroyed after them; they have to leave
    // it here, or its destructor would reach into freed objects.
    world.removeCollisionObject(&ghost);
    for (auto& object : objects) world.removeCollisionObject(object.get());
}
BENCHMARK(BM_BulletKinematicCharacterController);

}  // namespace
