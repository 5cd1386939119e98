#include "engine/physics/CapsuleBoxSweep.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace eb {

namespace {

// A touch is a gap under a hundredth of a millimetre, where floats at a few tens of metres from
// the origin still tell gaps apart. A move that closes less than that on the box does not
// close on it: grazing a surface it touches, it slides on.
constexpr float kTouch = 1e-5f;
constexpr float kNotClosing = 1e-5f;
constexpr int kMaxIterations = 32;
constexpr float kShortOfTouch = 1e-3f;
// Cores nearer than this meet: the capsule is deep in the box, and only a penetration solver
// says how deep.
constexpr float kCoresMeet = 1e-4f;

struct Closest {
    glm::vec3 onSegment;
    glm::vec3 onBox;
};

// The closest points of the segment p + s u (s in [0, 1]) and the box [-e, e]. The squared
// distance along the segment is a convex sum of squares that changes form only where the
// segment crosses one of the box's planes; between two crossings it is one quadratic, whose
// least value is found directly.
Closest closestSegmentBox(glm::vec3 p, glm::vec3 u, glm::vec3 e) {
    float cuts[8];
    int count = 0;
    cuts[count++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (u[i] == 0) continue;
        for (const float plane : {-e[i], e[i]}) {
            const float s = (plane - p[i]) / u[i];
            if (!(s > 0 && s < 1)) continue;
            int k = count++;
            for (; k > 0 && cuts[k - 1] > s; --k) cuts[k] = cuts[k - 1];
            cuts[k] = s;
        }
    }
    cuts[count++] = 1;

    Closest best{};
    float bestDistance2 = FLT_MAX;
    for (int k = 0; k + 1 < count; ++k) {
        const float s0 = cuts[k], s1 = cuts[k + 1];
        const float mid = 0.5f * (s0 + s1);
        float a = 0, b = 0;  // the interval's quadratic: a s^2 + 2 b s + ...
        for (int i = 0; i < 3; ++i) {
            const float q = p[i] + mid * u[i];
            if (q >= -e[i] && q <= e[i]) continue;
            const float plane = q > e[i] ? e[i] : -e[i];
            a += u[i] * u[i];
            b += u[i] * (p[i] - plane);
        }
        float s = s0;
        if (a > 0) s = glm::clamp(-b / a, s0, s1);
        const glm::vec3 onSegment = p + u * s;
        const glm::vec3 onBox = glm::clamp(onSegment, -e, e);
        const glm::vec3 gap = onSegment - onBox;
        const float distance2 = glm::dot(gap, gap);
        if (distance2 < bestDistance2) {
            bestDistance2 = distance2;
            best = {onSegment, onBox};
        }
    }
    return best;
}

}  // namespace

namespace {

// The capsule as the box sees it: its segment and velocity in the box's frame.
struct InBox {
    glm::vec3 start, axis;
    float margins;
};

InBox inBox(const SweptCapsule& capsule, const SweepBox& box, const glm::mat3& toBox) {
    return {toBox * (capsule.centre - box.centre), toBox * capsule.axis, capsule.radius + box.margin};
}

// The gap between the moving capsule and the box at a fraction of the move, with the normal
// and the touching point that go with it (all in the box's frame).
struct GapAlongMove {
    const InBox& c;
    glm::vec3 velocity;
    const SweepBox& box;
    float gap = 0;
    glm::vec3 normal{0}, point{0};

    bool operator()(float fraction) {  // false: the cores meet, no normal
        const glm::vec3 centre = c.start + velocity * fraction;
        const Closest k = closestSegmentBox(centre - c.axis, c.axis * 2.0f, box.core);
        const glm::vec3 between = k.onSegment - k.onBox;
        const float length = glm::length(between);
        if (length < kCoresMeet) return false;
        normal = between / length;
        gap = length - c.margins;
        point = k.onBox + normal * box.margin;
        return true;
    }
};

}  // namespace

bool capsuleBoxGap(const SweptCapsule& capsule, const SweepBox& box, float& gap) {
    const InBox c = inBox(capsule, box, glm::transpose(box.basis));
    const Closest k = closestSegmentBox(c.start - c.axis, c.axis * 2.0f, box.core);
    const float length = glm::length(k.onSegment - k.onBox);
    if (length < kCoresMeet) return false;
    gap = length - c.margins;
    return true;
}

BoxSweep sweepCapsuleBox(const SweptCapsule& capsule, glm::vec3 move, const SweepBox& box, BoxSweepHit& hit) {
    if (glm::dot(move, move) == 0) return BoxSweep::Miss;
    // All in the box's frame: a box at the origin along the axes.
    const glm::mat3 toBox = glm::transpose(box.basis);
    const InBox c = inBox(capsule, box, toBox);
    const glm::vec3 velocity = toBox * move;

    GapAlongMove measure{c, velocity, box};
    float& gap = measure.gap;
    glm::vec3& normal = measure.normal;
    glm::vec3& point = measure.point;

    // The gap along the move is a convex function of the fraction (the distance from a line to
    // a convex set), and its slope is the closing speed along the normal. So a capsule that
    // does not close on the box here never comes nearer, and Newton's step on the gap never
    // passes the touch: it closes in on it from before, in a few steps. Each step stops a little
    // short, as a segment that runs nearly along a face past its edge has its normal only to
    // a ten-thousandth or so.
    if (!measure(0)) return BoxSweep::Inside;
    float fraction = 0;
    for (int iteration = 0; gap > kTouch; ++iteration) {
        const float closing = -glm::dot(velocity, normal);  // gap closed per whole move
        if (closing <= kNotClosing) return BoxSweep::Miss;
        const float next = fraction + (gap * (1 - kShortOfTouch) - 0.5f * kTouch) / closing;
        if (next > 1) return BoxSweep::Miss;
        if (next <= fraction || iteration == kMaxIterations) break;  // as near as floats get
        fraction = next;
        if (!measure(fraction)) return BoxSweep::Inside;
    }
    // Touching: a hit only when the move presses on into the box.
    if (-glm::dot(velocity, normal) <= kNotClosing) return BoxSweep::Miss;
    hit.fraction = fraction;
    hit.normal = box.basis * normal;
    hit.point = box.centre + box.basis * point;
    return BoxSweep::Hit;
}

namespace {

// Bullet's cast: it ends this near, gives up after so many steps, and takes a closing speed
// under FLT_EPSILON for none.
constexpr float kCloseEnough = 0.001f;
constexpr int kBulletMaxIterations = 64;
// How far our gaps and steps may stray from Bullet's own: a decision taken nearer its
// threshold than this is left to Bullet.
constexpr float kGapDoubt = 2e-5f;
constexpr float kEndDoubt = 1e-4f;

}  // namespace

BulletSweepGuess guessBulletSweep(const SweptCapsule& capsule, glm::vec3 move, const SweepBox& box, BoxSweepHit& hit) {
    if (glm::dot(move, move) == 0) return BulletSweepGuess::Miss;
    // All in the box's frame: a box at the origin along the axes.
    const glm::mat3 toBox = glm::transpose(box.basis);
    const InBox c = inBox(capsule, box, toBox);
    const glm::vec3 velocity = toBox * move;
    const float speed = glm::length(velocity);

    GapAlongMove measure{c, velocity, box};
    float& gap = measure.gap;
    glm::vec3& normal = measure.normal;
    glm::vec3& point = measure.point;
    auto near = [](float value, float threshold, float doubt) { return std::abs(value - threshold) <= doubt; };

    if (!measure(0)) return BulletSweepGuess::Unsure;
    float closing = -glm::dot(velocity, normal);
    if (near(gap, kCloseEnough, kGapDoubt)) return BulletSweepGuess::Unsure;  // Bullet may or may not step
    if (gap <= kCloseEnough && near(closing, FLT_EPSILON, speed * 1e-5f + FLT_EPSILON)) return BulletSweepGuess::Unsure;
    if (closing <= FLT_EPSILON) return BulletSweepGuess::Miss;  // moving away, or along
    float fraction = 0;
    for (int iteration = 1; gap > kCloseEnough; ++iteration) {
        closing = -glm::dot(velocity, normal);
        // With the gap over a millimetre, a closing speed near nothing steps past the move's end
        // whichever side of the threshold it falls.
        if (closing <= FLT_EPSILON) return BulletSweepGuess::Miss;
        const float next = fraction + gap / closing;
        if (next > 1) return near(next, 1, kEndDoubt) ? BulletSweepGuess::Unsure : BulletSweepGuess::Miss;
        if (next <= fraction || iteration > kBulletMaxIterations) return BulletSweepGuess::Unsure;
        fraction = next;
        if (!measure(fraction) || near(gap, kCloseEnough, kGapDoubt)) return BulletSweepGuess::Unsure;
    }
    hit.fraction = fraction;
    hit.normal = box.basis * normal;
    hit.point = box.centre + box.basis * point;
    return BulletSweepGuess::Hit;
}

}  // namespace eb
