#pragma once
// Private to engine/physics: a capsule swept against a box in closed form. Both shapes are a
// core rounded by a margin (as Bullet builds them); the gap between them is the distance from
// the capsule's segment to the box's core less the two margins, found directly, and the sweep
// steps the capsule on by the gap over its closing speed until they touch.

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace eb {

struct SweptCapsule {
    glm::vec3 centre{0, 0, 0};  // at the start of the move
    glm::vec3 axis{0, 0, 0};    // from the centre to one cap's centre
    float radius = 0;
};

struct SweepBox {
    glm::vec3 centre{0, 0, 0};
    glm::mat3 basis{1};          // the box's axes, as columns
    glm::vec3 core{0, 0, 0};     // half extents inside the margin
    float margin = 0;
};

struct BoxSweepHit {
    float fraction = 1;          // of the move, where the two first touch
    glm::vec3 normal{0, 1, 0};   // the box's surface there, towards the capsule
    glm::vec3 point{0, 0, 0};    // on the box's surface
};

// Hit: the move presses into the box, first touching it at the fraction. A capsule that touches
// the box at the start (within a hundredth of a millimetre) and moves along it or away is no
// hit: it never comes nearer, so a slide along a surface or round a rounded edge goes on.
// Inside: the capsule's segment already meets the box's core; nothing here says how deep.
enum class BoxSweep { Miss, Hit, Inside };

BoxSweep sweepCapsuleBox(const SweptCapsule& capsule, glm::vec3 move, const SweepBox& box, BoxSweepHit& hit);

// The same sweep as Bullet's convex cast makes it, to play exactly as Bullet plays: it runs the
// advancement Bullet's cast runs (step on by the gap over the closing speed until the gap is
// under a millimetre; a closing speed under FLT_EPSILON is none), with each gap in closed form.
// Unsure: the answer lies too near one of the cast's own decisions (a gap at its millimetre, a
// closing speed at nothing, a stop at the move's very end) or the segment already meets the
// box's core: only Bullet's cast can say what Bullet's cast would say. A Hit lies within a
// millimetre of Bullet's along the move, nearly always within a hundredth of one.
enum class BulletSweepGuess { Miss, Hit, Unsure };

BulletSweepGuess guessBulletSweep(const SweptCapsule& capsule, glm::vec3 move, const SweepBox& box, BoxSweepHit& hit);

// The gap between the capsule's surface and the box's (negative: they overlap by that much),
// or false when the segment meets the box's core.
bool capsuleBoxGap(const SweptCapsule& capsule, const SweepBox& box, float& gap);

}  // namespace eb
