// The capsule-box sweeps: hand-worked cases, and tables of random capsules and boxes held
// against a second way to the gap (a search along the segment) and against Bullet's own
// convex cast, which the one stands in for and the other guesses.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/physics/CapsuleBoxSweep.h"

namespace eb {
namespace {

// A box as the physics scene builds it: the margin is 0.04 or half the thinnest side.
SweepBox box(glm::vec3 centre, glm::vec3 half, glm::quat rotation = {1, 0, 0, 0}) {
    const float margin = std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f);
    return {centre, glm::mat3_cast(rotation), half - glm::vec3(margin), margin};
}

SweptCapsule upright(glm::vec3 centre, float halfSegment = 0.5f, float radius = 0.4f) {
    return {centre, {0, halfSegment, 0}, radius};
}

struct Case {
    const char* name;
    SweptCapsule capsule;
    glm::vec3 move;
    SweepBox box;
    BoxSweep expected;
    float fraction;
    glm::vec3 normal;
};

TEST(CapsuleBoxSweepTest, HandWorkedCases) {
    const glm::quat yaw45 = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    // The corner of the 45-degree box is its rounded edge: its core edge at 1 - 0.04 sqrt 2 along x.
    const float edge = 1 - 0.04f * std::sqrt(2.0f);
    const Case cases[] = {
        {"falls onto a floor", upright({0, 2, 0}), {0, -2, 0}, box({0, -0.5f, 0}, {5, 0.5f, 5}), BoxSweep::Hit, 0.55f, {0, 1, 0}},
        {"walks into a wall", upright({0, 1, 0}), {2, 0, 0}, box({2, 1.5f, 0}, {0.1f, 1.5f, 3}), BoxSweep::Hit, 0.75f, {-1, 0, 0}},
        {"meets a turned box's edge", upright({-2, 1, 0}), {2, 0, 0}, box({0, 1, 0}, glm::vec3(0.5f, 1, 0.5f) * glm::vec3(std::sqrt(2.0f), 1, std::sqrt(2.0f)), yaw45),
         BoxSweep::Hit, (2 - edge - 0.44f) / 2, {-1, 0, 0}},
        // The head's cap (centre at 1.8) meets the lintel's rounded lower edge (core edge at y 2.14,
        // z 0.94) 0.44 away: 0.34 below it and 0.2793 short of it.
        {"meets a lintel with its head", upright({0, 1, 0}, 0.8f), {0, 0, 2}, box({0, 2.2f, 1}, {1, 0.1f, 0.1f}),
         BoxSweep::Hit, (0.94f - 0.2793f) / 2, glm::vec3(0, -0.34f, -0.2793f) / 0.44f},
        {"passes beside a box", upright({0, 1, 0}), {0, 0, 4}, box({1, 1, 2}, {0.1f, 1, 0.5f}), BoxSweep::Miss, 0, {}},
        {"stops short of a box", upright({0, 1, 0}), {0, 0, 1}, box({0, 1, 3}, {1, 1, 0.5f}), BoxSweep::Miss, 0, {}},
        {"leaves a box it touches", upright({0, 1, 0.421f}), {0, 0, 1}, box({0, 1, -0.5f}, {1, 1, 0.5f}), BoxSweep::Miss, 0, {}},
        {"slides along a wall it touches", upright({0, 1, 0.4f}), {1, 0, 0}, box({0, 1, -0.5f}, {3, 1, 0.5f}), BoxSweep::Miss, 0, {}},
        {"presses into a wall it touches", upright({0, 1, 0.4f}), {1, 0, -0.1f}, box({0, 1, -0.5f}, {3, 1, 0.5f}), BoxSweep::Hit, 0, {0, 0, 1}},
        // Touching a jamb's rounded edge (core corner at x 25.96, z 0.46) from the side, 25 m from
        // the origin, and moving square to the line between: away from the edge, never nearer.
        {"slides round a jamb's edge far from the origin", upright({25.96f + 0.44f * 0.6f, 1, 0.46f + 0.44f * 0.8f}), {0.08f, 0, -0.06f},
         box({25.5f, 1.5f, 0}, {0.5f, 1.5f, 0.5f}), BoxSweep::Miss, 0, {}},
        {"starts in a box's core", upright({0, 1, 0}), {1, 0, 0}, box({0, 0, 0}, {1, 1, 1}), BoxSweep::Inside, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxSweepHit hit;
        const BoxSweep got = sweepCapsuleBox(c.capsule, c.move, c.box, hit);
        ASSERT_EQ(got, c.expected);
        if (got != BoxSweep::Hit) continue;
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f);
        EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1, 1e-4f);
    }
}

// ---- Against Bullet --------------------------------------------------------------------------

struct BulletHit {
    bool hit = false;
    float fraction = 1;
    glm::vec3 normal{0}, point{0};
};

btVector3 bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Bullet's cast of its capsule along y, turned by `turn`, so its segment is c.axis.
BulletHit bulletCast(const SweptCapsule& c, glm::quat turn, glm::vec3 move, const SweepBox& b) {
    btCapsuleShape capsule(c.radius, 2 * glm::length(c.axis));
    const btQuaternion q(turn.x, turn.y, turn.z, turn.w);
    btBoxShape shape(bt(b.core + glm::vec3(b.margin)));
    shape.setMargin(b.margin);
    btCollisionObject object;
    object.setCollisionShape(&shape);
    const glm::quat r = glm::quat_cast(b.basis);
    object.setWorldTransform(btTransform(btQuaternion(r.x, r.y, r.z, r.w), bt(b.centre)));
    const btTransform from(q, bt(c.centre)), to(q, bt(c.centre + move));
    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(&capsule, from, to, &object, &shape, object.getWorldTransform(), result, 0);
    BulletHit out;
    out.hit = result.hasHit();
    if (out.hit) {
        out.fraction = result.m_closestHitFraction;
        out.normal = glm::normalize(gl(result.m_hitNormalWorld));
        out.point = gl(result.m_hitPointWorld);
    }
    return out;
}

// How far a point lies outside the box's rounded surface (negative: inside).
float outsideBox(glm::vec3 p, const SweepBox& b) {
    const glm::vec3 local = glm::transpose(b.basis) * (p - b.centre);
    return glm::length(local - glm::clamp(local, -b.core, b.core)) - b.margin;
}

float fromSegment(glm::vec3 p, glm::vec3 centre, glm::vec3 axis) {
    const float along = glm::dot(axis, axis) > 0 ? glm::clamp(glm::dot(p - centre, axis) / glm::dot(axis, axis), -1.0f, 1.0f) : 0.0f;
    return glm::length(p - (centre + axis * along));
}

// The capsule's segment to the box's core, by a ternary search of that convex distance: a
// second way to the answer the sweep finds in closed form.
float segmentToCore(const SweptCapsule& c, const SweepBox& b) {
    auto at = [&](float s) {
        const glm::vec3 local = glm::transpose(b.basis) * (c.centre + c.axis * s - b.centre);
        return glm::length(local - glm::clamp(local, -b.core, b.core));
    };
    float lo = -1, hi = 1;
    for (int i = 0; i < 100; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (at(m1) < at(m2))
            hi = m2;
        else
            lo = m1;
    }
    return at((lo + hi) / 2);
}

// The gap between the capsule moved by a fraction of the move and the box, the second way.
float gapAt(const SweptCapsule& c, glm::vec3 move, float fraction, const SweepBox& b) {
    return segmentToCore({c.centre + move * fraction, c.axis, c.radius}, b) - c.radius - b.margin;
}

TEST(CapsuleBoxSweepTest, RandomCapsulesAndBoxesTouchWhereTheGapCloses) {
    Random random(7);
    int hits = 0, misses = 0, inside = 0, nearBullet = 0;
    for (int n = 0; n < 3000; ++n) {
        SCOPED_TRACE("case " + std::to_string(n));
        // Boxes from a thin board to a room; a third upright, a third turned about y, a third any
        // way; some of them 25 m from the origin, as far as the level reaches.
        const glm::vec3 half(random.range(0.02f, 3.0f), random.range(0.02f, 3.0f), random.range(0.02f, 3.0f));
        glm::quat rotation(1, 0, 0, 0);
        if (n % 3 == 1) rotation = glm::angleAxis(random.range(0.0f, 6.3f), glm::vec3(0, 1, 0));
        if (n % 3 == 2) rotation = glm::angleAxis(random.range(0.0f, 6.3f), random.onUnitSphere());
        const glm::vec3 far = n % 4 == 3 ? glm::vec3(25, 0, -25) : glm::vec3(0);
        const SweepBox b = box(far + glm::vec3(random.range(-1.0f, 1.0f)), half, rotation);
        // Mostly upright capsules, as the mover's; some lying any way.
        const float radius = random.range(0.1f, 0.6f), halfSegment = random.range(0.0f, 0.9f);
        glm::quat turn(1, 0, 0, 0);
        if (n % 5 == 4) turn = glm::angleAxis(random.range(0.0f, 6.3f), random.onUnitSphere());
        const glm::vec3 up = turn * glm::vec3(0, 1, 0);
        const glm::vec3 start = b.centre + random.onUnitSphere() * (glm::length(half) + radius + random.range(-0.5f, 3.0f));
        const SweptCapsule c{start, up * halfSegment, radius};
        // Aimed near the box, from short steps to long strides.
        const glm::vec3 aim = b.centre + random.onUnitSphere() * random.range(0.0f, glm::length(half) + radius);
        const glm::vec3 move = glm::normalize(aim - start) * random.range(0.05f, 4.0f);
        const float length = glm::length(move);

        BoxSweepHit ours;
        const BoxSweep got = sweepCapsuleBox(c, move, b, ours);
        if (segmentToCore(c, b) < 1e-4f) {
            EXPECT_EQ(got, BoxSweep::Inside);
            ++inside;
            continue;
        }
        ASSERT_NE(got, BoxSweep::Inside);
        // Never into the box before the answer: a miss keeps the gap all along the move (or,
        // for a capsule that starts in the box's margin, never deepens it); a hit keeps it till
        // the fraction, where the gap is closed.
        const float start0 = std::min(gapAt(c, move, 0, b), 0.0f);
        const float until = got == BoxSweep::Hit ? ours.fraction : 1.0f;
        for (int k = 0; k <= 32; ++k) {
            EXPECT_GT(gapAt(c, move, until * static_cast<float>(k) / 32, b), start0 - 3e-5f) << "at " << k << "/32";
        }
        const BulletHit theirs = bulletCast(c, turn, move, b);
        if (got == BoxSweep::Miss) {
            ++misses;
            // Bullet stops within its millimetre of the box, or meets it grazing at the start.
            if (theirs.hit) {
                EXPECT_GT(gapAt(c, move, theirs.fraction, b), start0 - 3e-5f);
            }
            continue;
        }
        ++hits;
        if (ours.fraction > 0) {
            EXPECT_NEAR(gapAt(c, move, ours.fraction, b), 0, 3e-5f);
        } else {
            EXPECT_LT(gapAt(c, move, 0, b), 3e-5f);
        }
        // The point is on the box's surface, a radius from the capsule's segment there.
        const glm::vec3 at = start + move * ours.fraction;
        EXPECT_NEAR(outsideBox(ours.point, b), 0, 1e-4f);
        if (ours.fraction > 0) {
            EXPECT_NEAR(fromSegment(ours.point, at, c.axis), radius, 1e-4f);
        }
        // Bullet's cast stops where the gap is under its millimetre: before the touch, or past
        // it by less than that millimetre where its own rounding lands (0.62 mm once on arm64,
        // whose Bullet fuses multiply-adds).
        ASSERT_TRUE(theirs.hit);
        EXPECT_LE(theirs.fraction * length, ours.fraction * length + 1e-3f);
        if ((ours.fraction - theirs.fraction) * length < 1e-3f) ++nearBullet;
    }
    // The table holds every kind of case, and nearly all hits lie within Bullet's millimetre.
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 1000);
    EXPECT_GT(inside, 5);
    EXPECT_GT(nearBullet, hits * 95 / 100);
}

// The guess of Bullet's own cast: a sure answer is Bullet's.
TEST(CapsuleBoxSweepTest, RandomCapsulesAndBoxesAreGuessedAsBulletsCastHitsThem) {
    Random random(7);
    int hits = 0, misses = 0, unsure = 0;
    for (int n = 0; n < 3000; ++n) {
        SCOPED_TRACE("case " + std::to_string(n));
        // Boxes from a thin board to a room; a third upright, a third turned about y, a third any way.
        const glm::vec3 half(random.range(0.02f, 3.0f), random.range(0.02f, 3.0f), random.range(0.02f, 3.0f));
        glm::quat rotation(1, 0, 0, 0);
        if (n % 3 == 1) rotation = glm::angleAxis(random.range(0.0f, 6.3f), glm::vec3(0, 1, 0));
        if (n % 3 == 2) rotation = glm::angleAxis(random.range(0.0f, 6.3f), random.onUnitSphere());
        const SweepBox b = box(glm::vec3(random.range(-1.0f, 1.0f)), half, rotation);
        // Mostly upright capsules, as the mover's; some lying any way.
        const float radius = random.range(0.1f, 0.6f), halfSegment = random.range(0.0f, 0.9f);
        glm::quat turn(1, 0, 0, 0);
        if (n % 5 == 4) turn = glm::angleAxis(random.range(0.0f, 6.3f), random.onUnitSphere());
        const glm::vec3 up = turn * glm::vec3(0, 1, 0);
        const glm::vec3 start = b.centre + random.onUnitSphere() * (glm::length(half) + radius + random.range(-0.5f, 3.0f));
        const SweptCapsule c{start, up * halfSegment, radius};
        // Aimed near the box, from short steps to long strides.
        const glm::vec3 aim = b.centre + random.onUnitSphere() * random.range(0.0f, glm::length(half) + radius);
        const glm::vec3 move = glm::normalize(aim - start) * random.range(0.05f, 4.0f);

        BoxSweepHit ours;
        const BulletSweepGuess got = guessBulletSweep(c, move, b, ours);
        if (segmentToCore(c, b) < 1e-4f) {
            EXPECT_EQ(got, BulletSweepGuess::Unsure) << "a segment in the core is left to Bullet";
        }
        if (got == BulletSweepGuess::Unsure) {
            ++unsure;
            continue;
        }
        const BulletHit theirs = bulletCast(c, turn, move, b);
        ASSERT_EQ(got == BulletSweepGuess::Hit, theirs.hit) << "a sure answer is Bullet's";
        if (!theirs.hit) {
            ++misses;
            continue;
        }
        ++hits;
        const float length = glm::length(move);
        EXPECT_NEAR(ours.fraction * length, theirs.fraction * length, 1e-3f);
        // The point is on the box's surface, where the capsule stopped within a millimetre of
        // it (or already reached past it, for a capsule that starts in the box's margin).
        const glm::vec3 at = start + move * ours.fraction;
        EXPECT_NEAR(outsideBox(ours.point, b), 0, 1e-4f);
        EXPECT_NEAR(outsideBox(theirs.point, b), 0, 1e-4f);
        EXPECT_LT(fromSegment(ours.point, at, c.axis), radius + 1.1e-3f);
        if (ours.fraction > 0) {
            EXPECT_GT(fromSegment(ours.point, at, c.axis), radius - 1e-4f);
        }
    }
    // The table holds all three kinds of case; Bullet is asked about few.
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 1000);
    EXPECT_GT(unsure, 5);
    EXPECT_LT(unsure, 3000 / 50);
}

}  // namespace
}  // namespace eb
