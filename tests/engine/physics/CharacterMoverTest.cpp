// The capsule mover: ground, falls, stairs, slopes, walls and its hit reports.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsFixtures.h"

namespace eb::testing {
namespace {

constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;

// Tests create this as a local object instead of using TEST_F, so a loop over cases can start from
// a new world each time. Members are initialised in the order written, so player has to stay above
// the two components added to it.
struct MoverTest : PhysicsTest {
    // The object's origin is the middle of the capsule, so the feet start 0.05 above y = 0.
    SceneObject& player = object("Player", {0, kHeight / 2 + 0.05f, 0});
    CharacterMover& mover = player.add<CharacterMover>();
    Recorder& log = player.add<Recorder>();
    // Falling speed, kept between calls to walk() so that a drop can go on over several of them.
    glm::vec3 fall{0, 0, 0};

    MoverTest() {
        mover.makeCapsule(kRadius, kHeight);
        t.step();  // the recorder comes to life
    }
    // One frame of walking at a world velocity, with gravity as the player's controller adds it.
    void walk(glm::vec3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Falling speed builds up in the air and is cleared on the ground; otherwise it would
            // grow while standing and shoot the body down at the next ledge.
            fall = mover.isGrounded() ? glm::vec3(0) : fall + physics.gravity() * dt();
            // Gravity is added once more as a plain velocity. At 60 frames a second that presses
            // down by about 0.16 a frame, so the mover keeps touching the ground it walks on.
            mover.move((velocity + fall + physics.gravity()) * dt());
            t.step();
        }
    }
    float feet() const { return player.transform.position().y - kHeight / 2; }
};

TEST(CharacterMoverTest, StandsOnGroundAndKnowsWhatItStandsOn) {
    MoverTest m;
    Collider& house = m.floor(0, "House");
    m.walk({0, 0, 0}, 5);
    EXPECT_TRUE(m.mover.isGrounded());
    EXPECT_EQ(m.mover.ground(), &house);
    EXPECT_NEAR(m.feet(), 0, 0.03f);
    // Walking in place still asks for a downward move, so a zero here shows that velocity()
    // reports the motion achieved, not the one requested.
    EXPECT_NEAR(glm::length(m.mover.velocity()), 0, 1e-3f);
}

TEST(CharacterMoverTest, FallsAndLandsOnTheFloor) {
    MoverTest m;
    m.floor(-3);
    // The feet start at 0.05 and the floor is at -3, so the drop is 3.05.
    const float drop = m.feet() + 3;
    glm::vec3 velocity{0, 0, 0};
    int frames = 0;
    do {
        // Plain gravity without the extra press that walk() adds, since the landing time is
        // compared with the free-fall formula.
        velocity += m.physics.gravity() * m.dt();
        m.mover.move(velocity * m.dt());
        m.t.step();
        ++frames;
        // The landing frame is left out, because the floor cuts that move short.
        if (!m.mover.isGrounded()) {
            EXPECT_NEAR(m.mover.velocity().y, velocity.y, 1e-3f);
        }
    } while (!m.mover.isGrounded() && frames < 120);
    // For 3.05 units this gives 0.79 seconds, about 47 frames at 60 a second. Two frames of slack
    // cover the stepwise integration and the landing being seen at a frame's end.
    const float expected = std::sqrt(2 * drop / 9.81f);
    EXPECT_NEAR(static_cast<float>(frames) * m.dt(), expected, 2 * m.dt());
    EXPECT_NEAR(m.feet(), -3, 0.03f);
    m.walk({0, 0, 0}, 3);
    EXPECT_TRUE(m.mover.isGrounded());
    EXPECT_NEAR(m.feet(), -3, 0.03f);
}

TEST(CharacterMoverTest, ClimbsStepsUpToItsStepHeightOnly) {
    struct Case {
        float rise;
        bool climbs;
    };
    // 0.28 has to be climbed and 0.45 refused, so the default step height is held between the two.
    for (const Case c : {Case{0.2f, true}, Case{0.28f, true}, Case{0.45f, false}}) {
        SCOPED_TRACE(c.rise);
        MoverTest m;
        m.floor();
        constexpr int kSteps = 6;
        constexpr float kRun = 0.4f;
        for (int i = 0; i < kSteps; ++i) {
            const float top = c.rise * static_cast<float>(i + 1);
            // Each stair is a solid block from the floor up to its top. With a rise of 0.2 the
            // third one is 0.6 high and centred at 0.3.
            m.box("Stair", {0, top / 2, 1 + kRun * (static_cast<float>(i) + 0.5f)}, {3, top, kRun});
        }
        m.box("Landing", {0, c.rise * kSteps / 2, 1 + kRun * kSteps + 2}, {3, c.rise * kSteps, 4});
        // At 60 frames a second this covers 5 units, past the last stair's end at z = 3.4 and well
        // short of the landing's end at 7.4.
        m.walk({0, 0, 3}, 100);
        if (c.climbs) {
            EXPECT_NEAR(m.feet(), c.rise * kSteps, 0.05f);
            EXPECT_GT(m.player.transform.position().z, 1 + kRun * kSteps);
            EXPECT_TRUE(m.mover.isGrounded());
        } else {
            EXPECT_NEAR(m.feet(), 0, 0.05f);
            // The first stair's face is at z = 1 and the radius holds the capsule's middle in
            // front of it.
            EXPECT_LT(m.player.transform.position().z, 1) << m.player.transform.position().y;
        }
    }
}

TEST(CharacterMoverTest, WalksSlopesUpToItsLimit) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{25, true}, Case{60, false}}) {
        SCOPED_TRACE(c.degrees);
        MoverTest m;
        m.floor();
        // A long ramp rising towards +z, its foot at z = 1.
        const float rad = glm::radians(c.degrees);
        // Places the top face so that it meets the floor at z = 1. The box's middle lies half its
        // thickness under that face, which is 0.25 / cos when measured straight down: 0.5 at 60
        // degrees.
        const float length = 8;
        SceneObject& ramp = m.object("Ramp", {0, std::sin(rad) * length / 2 - 0.25f / std::cos(rad),
                                                1 + std::cos(rad) * length / 2});
        ramp.transform.setEulerAngles({-c.degrees, 0, 0});  // a negative tilt about x lifts +z
        ramp.add<Collider>().makeBox({3, 0.5f, length});
        // Asks for 3 units forward, so on the gentle ramp there is ground for about two units past
        // the foot. At 25 degrees, one unit already gives a height of 0.47.
        m.walk({0, 0, 2}, 90);
        if (c.climbs)
            EXPECT_GT(m.feet(), std::tan(rad) * 1.0f);  // well up the ramp
        else
            EXPECT_LT(m.feet(), 0.3f);
    }
}

TEST(CharacterMoverTest, SlidesAlongAWallItWalksInto) {
    MoverTest m;
    m.floor();
    m.box("Wall", {0, 1, 2}, {20, 2, 0.5f});
    const glm::vec3 velocity = glm::normalize(glm::vec3(1, 0, 1)) * 3.0f;
    m.walk(velocity, 60);
    const glm::vec3 at = m.player.transform.position();
    // The wall's near face is at 1.75, so the capsule's middle stops at 1.35.
    EXPECT_NEAR(at.z, 2 - 0.25f - kRadius, 0.05f);  // held by the wall
    EXPECT_GT(at.x, velocity.x * 0.8f);             // kept walking along it
    EXPECT_NEAR(m.mover.velocity().z, 0, 0.05f);
}

// A doorway's lintel lower than the body plus its step height: the raised body would catch on
// it, the body at its own height walks under it.
TEST(CharacterMoverTest, WalksUnderALintelLowerThanItsHeightPlusItsStep) {
    MoverTest m;
    m.floor();
    // The underside is at 1.9 and the head at 1.8, a gap smaller than the 0.28 step the mover is
    // known to climb.
    m.box("Lintel", {0, kHeight + 0.1f + 0.45f, 2}, {3, 0.9f, 0.2f});  // 0.1 above the head
    m.walk({0, 0, 3}, 90);
    EXPECT_GT(m.player.transform.position().z, 3.5f) << "through the doorway";
    EXPECT_NEAR(m.feet(), 0, 0.05f);
    EXPECT_TRUE(m.mover.isGrounded());
}

// A doorway's jamb 25 m from the origin, where floats hold a gap only to a few micrometres: a
// capsule with closed-form sweeps that stands within a millimetre of the jamb's rounded edge
// and walks along its curve, or a degree into it, slides round it. It never stays where it
// is. (With Bullet's cast it stays: a closing speed of rounding alone is a hit at distance 0.)
TEST(CharacterMoverTest, SlidesRoundAJambFarFromTheOriginWithoutWedging) {
    const glm::vec3 corner{25, 0, -25};  // the jamb's end: a wall along -z from here, 0.2 thick
    struct Case {
        float offset;  // the gap to the jamb's surface
        float around;  // degrees round the edge from the wall's side face towards its end face
        float into;    // degrees the walk turns into the jamb
    };
    for (const float offset : {0.0f, 1e-4f, 5e-4f, 1e-3f})
        for (const float around : {5.0f, 30.0f, 60.0f, 85.0f})
            for (const float into : {0.0f, 1.0f}) {
                const Case c{offset, around, into};
                SCOPED_TRACE(::testing::Message() << "offset " << c.offset << " around " << c.around << " into " << c.into);
                MoverTest m;
                m.mover.closedFormSweeps = true;
                m.box("Floor", corner + glm::vec3(0, -0.5f, 0), {20, 1, 20});
                m.box("Jamb", corner + glm::vec3(-0.1f, 1.5f, -1), {0.2f, 3, 2});
                // The rounded edge's centre line: the box's core corner, its margin (0.04, as
                // the physics builds a box this thick) in from the surface.
                constexpr float margin = 0.04f;
                const glm::vec3 edge = corner - glm::vec3(margin, 0, margin);
                const float a = glm::radians(c.around);
                const glm::vec3 out{std::cos(a), 0, std::sin(a)};  // from +x (the side) to +z (the end)
                const glm::vec3 along = glm::vec3(-out.z, 0, out.x);  // round the edge towards the end
                const glm::vec3 walk =
                    (along * std::cos(glm::radians(c.into)) - out * std::sin(glm::radians(c.into))) * 3.0f;
                const glm::vec3 at = edge + out * (margin + kRadius + c.offset);
                m.player.transform.setPosition({at.x, kHeight / 2 + m.mover.skinWidth, at.z});
                m.walk({0, 0, 0}, 1);  // settles on the floor
                for (int frame = 0; frame < 20; ++frame) {
                    const glm::vec3 before = m.player.transform.position();
                    m.walk(walk, 1);
                    const glm::vec3 moved = m.player.transform.position() - before;
                    ASSERT_GT(glm::length(glm::vec2(moved.x, moved.z)), 0.5f * 3.0f * m.dt()) << "wedged at frame " << frame;
                }
            }
}

// Legs past a doorway at a slant, both ways: the capsule meets the wall beside the doorway, slides
// along it and rounds the jamb into the next room, every time, 25 m from the origin.
TEST(CharacterMoverTest, WalksThroughADoorwayItMeetsAtASlant) {
    MoverTest m;
    m.mover.closedFormSweeps = true;
    const glm::vec3 o{25, 0, -25};
    m.box("Floor", o + glm::vec3(0, -0.5f, 0), {20, 1, 20});
    m.box("Wall", o + glm::vec3(-2.8f, 1.5f, 0), {4.4f, 3, 0.2f});  // the doorway: x -0.6 to 0.6
    m.box("Wall", o + glm::vec3(2.8f, 1.5f, 0), {4.4f, 3, 0.2f});
    m.player.transform.setPosition(o + glm::vec3(-3, kHeight / 2 + 0.05f, -3));
    // Each leg across the wall crosses its line beside the doorway, on the side it comes from.
    const glm::vec2 route[] = {{1.5f, 3}, {3, 3}, {-1.5f, -3}, {-3, -3}, {1, 3}, {3, 3}, {-1, -3}, {-3, -3}};
    for (const glm::vec2 point : route) {
        SCOPED_TRACE(::testing::Message() << "to " << point.x << ", " << point.y);
        const glm::vec2 goal = glm::vec2(o.x, o.z) + point;
        int frames = 0;
        for (; frames < 300; ++frames) {
            const glm::vec3 p = m.player.transform.position();
            const glm::vec2 to = goal - glm::vec2(p.x, p.z);
            if (glm::length(to) < 0.3f) break;
            // Aimed straight at the point, as the bots steer: the wall beside the doorway is met.
            const glm::vec2 v = glm::normalize(to) * 3.0f;
            m.walk({v.x, 0, v.y}, 1);
        }
        EXPECT_LT(frames, 300) << "stuck at " << m.player.transform.position().x - o.x << ", " << m.player.transform.position().z - o.z;
    }
}

// The level's flight: 16 steps rising 0.2 per 0.3 between side boards along its slope, under a hole
// in the upper floor with a rail round it. A capsule as wide as the player's, walking up from
// the front at any of these slants, climbs onto the upper floor, and walks down again.
TEST(CharacterMoverTest, ClimbsTheStairsUpAndDownFromEverySlant) {
    constexpr float kRise = 0.2f, kTread = 0.3f, kTop = 3.2f;
    for (const float slant : {-35.0f, -15.0f, 0.0f, 10.0f, 25.0f, 40.0f}) {
        SCOPED_TRACE(slant);
        MoverTest m;
        m.mover.closedFormSweeps = true;
        m.mover.makeCapsule(0.3f, kHeight);
        m.floor();
        for (int i = 0; i < 16; ++i) {
            const float top = kRise * static_cast<float>(i + 1);
            m.box("Stair", {0, top / 2, kTread * (static_cast<float>(i) + 0.5f)}, {2, top, kTread});
        }
        for (const float side : {-1.05f, 1.05f}) {
            SceneObject& board = m.object("StairSide", {side, 1.9f, 2.4f});
            board.transform.setEulerAngles({-33.69f, 0, 0});
            board.add<Collider>().makeBox({0.1f, 1.0f, 5.77f});
        }
        m.box("Upper", {0, kTop - 0.1f, 4.8f + 4}, {12, 0.2f, 8});
        m.box("Upper", {-3.5f, kTop - 0.1f, 2}, {5, 0.2f, 6});  // beside the hole
        m.box("Upper", {3.5f, kTop - 0.1f, 2}, {5, 0.2f, 6});
        m.box("Rail", {-1.05f, kTop + 0.5f, 2.9f}, {0.1f, 1, 3.8f});
        m.box("Rail", {1.05f, kTop + 0.5f, 2.9f}, {0.1f, 1, 3.8f});
        const float r = glm::radians(slant);
        m.player.transform.setPosition({-std::tan(r) * 1.5f * 0.5f, kHeight / 2 + 0.05f, -1.5f});
        // Up: aimed at the flight's middle at the slant, then straight on once on it.
        for (int frame = 0; frame < 400 && m.player.transform.position().z < 6; ++frame) {
            const glm::vec3 p = m.player.transform.position();
            const glm::vec3 dir = p.z < -0.3f ? glm::vec3(std::sin(r), 0, std::cos(r)) : glm::normalize(glm::vec3(-p.x, 0, 6 - p.z));
            m.walk(dir * 3.0f, 1);
        }
        EXPECT_GE(m.player.transform.position().z, 6) << "stopped at z " << m.player.transform.position().z;
        EXPECT_NEAR(m.feet(), kTop, 0.05f);
        // Down: back onto the flight and to its foot.
        for (int frame = 0; frame < 400 && m.player.transform.position().z > -1; ++frame) {
            const glm::vec3 p = m.player.transform.position();
            m.walk(glm::normalize(glm::vec3(-p.x, 0, -1.5f - p.z)) * 3.0f, 1);
        }
        EXPECT_LE(m.player.transform.position().z, -1) << "stopped at z " << m.player.transform.position().z;
        EXPECT_NEAR(m.feet(), 0, 0.05f);
    }
}

TEST(CharacterMoverTest, ReportsEachColliderItTouches) {
    MoverTest m;
    Collider& floor = m.floor(0, "Terrain");
    floor.object().tag = "Terrain";
    m.box("Wall", {0, 1, 1}, {4, 2, 0.2f});
    // The wall's face is at 0.9, so contact comes at about z = 0.5, halfway through, and the
    // remaining frames keep pushing against it.
    m.walk({0, 0, 2}, 30);

    bool floorSeen = false, wallSeen = false;
    for (const MoverHit& hit : m.log.hits) {
        EXPECT_EQ(hit.mover, &m.mover);
        EXPECT_EQ(hit.object, &hit.collider->object());
        if (hit.object->tag == "Terrain") {
            floorSeen = true;
            EXPECT_NEAR(hit.normal.y, 1, 0.01f);
        }
        if (hit.object->name == "Wall") {
            wallSeen = true;
            // The normal points from the collider towards the mover: up from the floor and back
            // along -z from a wall ahead.
            EXPECT_NEAR(hit.normal.z, -1, 0.01f);
            EXPECT_NEAR(hit.point.z, 0.9f, 0.05f);
            EXPECT_GT(hit.moveDirection.z, 0.9f);
        }
    }
    EXPECT_TRUE(floorSeen);
    EXPECT_TRUE(wallSeen);
}

TEST(CharacterMoverTest, MovedObjectTakesItsCapsuleAlong) {
    MoverTest m;
    m.floor();
    m.player.transform.setPosition({5, kHeight / 2 + 0.01f, 5});  // a spawn point
    // Cast before any step has run, so the new position must already be known to the physics
    // query. The ray from above meets the capsule before the floor.
    const auto hit = m.physics.raycast({5, 5, 5}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &m.player);
    m.walk({0, 0, 0}, 2);
    // The next moves start from the new place; a mover that kept its own old position would pull
    // the object back.
    EXPECT_NEAR(m.player.transform.position().x, 5, 1e-4f);
}

TEST(CharacterMoverTest, PushesOutOfAColliderThatMovedIntoIt) {
    MoverTest m;
    m.floor();
    m.walk({0, 0, 0}, 3);
    const float doorFace = kRadius - 0.05f;  // swung 5 cm into the capsule
    // The near face is at 0.35, inside the radius of 0.4. A single frame without any sideways
    // request must push the capsule back to about -0.05, and by the skin width on top.
    m.box("Door", {0, 1, doorFace + 0.1f}, {2, 2, 0.2f});
    m.walk({0, 0, 0}, 1);
    EXPECT_NEAR(m.player.transform.position().z, doorFace - kRadius - m.mover.skinWidth, 0.01f);
}

TEST(CharacterMoverTest, NaNDisplacementIsRefusedAndLogged) {
    MoverTest m;
    m.floor();
    const glm::vec3 before = m.player.transform.position();
    m.mover.move({NAN, 0, 0});
    // Compared exactly: one NaN let into the position would spread through every later move.
    EXPECT_EQ(m.player.transform.position(), before);
    EXPECT_TRUE(m.t.logged("CharacterMover on 'Player'"));
}

}  // namespace
}  // namespace eb::testing
