/*
 * Builds the meshes of the scares, the things to pick up and the washer's door out of ellipsoids,
 * tapered limbs, boxes and turned profiles. Small functions fill a MeshBuilder with one part each,
 * and allFigures turns the results into named meshes. The mother's body, head and arm are also
 * joined here into her flying pose, so a change to one of them shows there too. Colour comes from
 * the swatch passed with each primitive, except where a part replaces those texture coordinates to
 * show its own picture; such a part must carry false in allFigures. The functions keep no shared
 * state, so the order of calls between parts is free.
 */
#include "content/tools/Figures.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/tools/MeshBuilder.h"

namespace tools {
namespace {

using S = FigurePalette;

// Products of these matrices act from right to left: at(joint) * turnX(a) turns a part about its
// own origin, then carries it to the joint. Swapped, the joint itself would swing around the
// world's origin.
glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 scaled(glm::vec3 s) { return glm::scale(glm::mat4(1.0f), s); }

MeshBuilder motherBody() {
    MeshBuilder dress;
    // Each profile pair is a distance along the axis and the radius there. The last distance,
    // 1.86, equals the axis length, and its zero radius closes the top.
    dress.lathe({0, 0, 0}, {0, 1.86f, 0},
                {{0, 0.44f}, {0.05f, 0.43f}, {0.3f, 0.36f}, {0.9f, 0.24f}, {1.15f, 0.18f}, {1.45f, 0.21f}, {1.72f, 0.19f}, {1.84f, 0.08f}, {1.86f, 0}},
                S::Dress, 24);
    MeshBuilder b;
    // Only the dress is flattened front to back, which is why it has a builder of its own; the
    // parts added afterwards keep their stated sizes. The hem's 0.44 radius becomes about 0.317 in
    // z.
    b.append(dress, scaled({1, 1, 0.72f}));
    b.ellipsoid({0, 1.68f, 0}, {0.33f, 0.09f, 0.13f}, S::Dress);  // shoulders
    b.limb({0, 1.76f, 0}, {0, 1.93f, 0.01f}, 0.05f, 0.045f, S::Skin);
    // The toes reach z = 0.3 + 0.1 = 0.4, past the flattened hem at about 0.317. A deeper skirt
    // would swallow them.
    for (float x : {-0.12f, 0.12f}) b.ellipsoid({x, 0.03f, 0.3f}, {0.05f, 0.03f, 0.1f}, S::Skin);  // bare toes under the hem
    return b;
}

MeshBuilder motherHead() {
    MeshBuilder h;
    h.ellipsoid({0, 0.16f, 0.01f}, {0.1f, 0.135f, 0.115f}, S::Skin);
    h.ellipsoid({0, 0.06f, 0.04f}, {0.075f, 0.08f, 0.08f}, S::Skin);          // long jaw
    // Eyes and mouth are dark ellipsoids sunk into the skin with just their fronts showing. An eye
    // reaches z = 0.126 where the skull's surface is at about 0.113, so moving one back by 0.015
    // would hide it.
    for (float x : {-0.042f, 0.042f}) h.ellipsoid({x, 0.18f, 0.1f}, {0.032f, 0.024f, 0.026f}, S::Eye);
    h.ellipsoid({0, 0.045f, 0.108f}, {0.032f, 0.048f, 0.02f}, S::Eye);        // the mouth hangs open
    // The hair is a larger shell set back behind the skull: its front stops at z = 0.082 while the
    // face reaches 0.125, which leaves the face clear. Its top, 0.34 above the neck, gives her
    // full height: 1.92 + 0.34 = 2.26.
    h.ellipsoid({0, 0.19f, -0.028f}, {0.113f, 0.15f, 0.11f}, S::Hair);
    h.box({0, -0.12f, -0.085f}, {0.115f, 0.28f, 0.04f}, S::Hair);             // down her back
    for (float x : {-0.1f, 0.1f}) h.limb({x, 0.22f, 0.02f}, {x * 1.15f, -0.2f, 0.04f}, 0.03f, 0.02f, S::Hair);
    return h;
}

MeshBuilder motherArm() {
    MeshBuilder a;
    a.limb({0, 0, 0}, {0, -0.45f, 0}, 0.058f, 0.046f, S::Dress);
    a.limb({0, -0.45f, 0}, {0, -0.9f, 0.02f}, 0.04f, 0.032f, S::Skin);
    a.ellipsoid({0, -0.98f, 0.02f}, {0.026f, 0.07f, 0.045f}, S::Skin);
    // The fingers start at y = -1.03, inside the palm that ends at -1.05, so no gap shows. The
    // factor 1.3 fans them out towards the tips.
    for (float x : {-0.03f, -0.01f, 0.01f, 0.03f}) a.limb({x, -1.03f, 0.02f}, {x * 1.3f, -1.21f, 0.05f}, 0.011f, 0.008f, S::Skin);
    return a;
}

MeshBuilder babyBody() {
    MeshBuilder b;
    b.ellipsoid({0, 0.3f, -0.04f}, {0.16f, 0.14f, 0.24f}, S::BabySkin, turnX(-8));
    b.ellipsoid({0, 0.3f, -0.22f}, {0.155f, 0.125f, 0.12f}, S::Dress);  // a filthy nappy
    for (float x : {-0.1f, 0.1f}) {
        // The knee is ahead of the hip and the foot behind it, which folds the leg into a crawl.
        // The knee's height equals the limb's radius there, 0.05, so it rests on the ground at y =
        // 0.
        const glm::vec3 hip(x, 0.27f, -0.22f), knee(x * 1.4f, 0.05f, -0.1f), foot(x * 1.2f, 0.05f, -0.4f);
        b.limb(hip, knee, 0.065f, 0.05f, S::BabySkin);
        b.limb(knee, foot, 0.048f, 0.035f, S::BabySkin);
        b.ellipsoid(foot + glm::vec3(0, 0.02f, -0.02f), {0.035f, 0.03f, 0.05f}, S::BabySkin);
    }
    return b;
}

MeshBuilder babyArm() {
    MeshBuilder a;
    a.limb({0, 0, 0}, {0, -0.15f, 0.03f}, 0.046f, 0.04f, S::BabySkin);
    a.limb({0, -0.15f, 0.03f}, {0, -0.27f, 0.06f}, 0.038f, 0.03f, S::BabySkin);
    // The palm's underside is at -0.29 - 0.02 = -0.31, so from a shoulder 0.32 up the hand hangs
    // 0.01 above the floor.
    a.ellipsoid({0, -0.29f, 0.08f}, {0.036f, 0.02f, 0.05f}, S::BabySkin);
    return a;
}

MeshBuilder babyHead() {
    MeshBuilder h;
    h.ellipsoid({0, 0.12f, 0.1f}, {0.17f, 0.16f, 0.16f}, S::BabySkin);
    for (float x : {-0.066f, 0.066f}) {
        h.ellipsoid({x, 0.15f, 0.235f}, {0.045f, 0.04f, 0.03f}, S::Eye);
        // The glint has to stand out of the eye to be seen: its front is at z = 0.267, the eye's
        // at 0.265. The factor 0.9 shifts both glints a little towards the nose.
        h.ellipsoid({x * 0.9f, 0.16f, 0.262f}, {0.008f, 0.008f, 0.005f}, S::White);  // a glint
    }
    h.ellipsoid({0, 0.04f, 0.17f}, {0.11f, 0.05f, 0.09f}, S::Blood);  // inside the mouth
    h.box({0, 0.045f, 0.25f}, {0.075f, 0.013f, 0.012f}, S::Teeth);
    return h;
}

MeshBuilder babyJaw() {
    MeshBuilder j;
    j.ellipsoid({0, -0.035f, 0.09f}, {0.125f, 0.045f, 0.125f}, S::BabySkin);
    j.ellipsoid({0, -0.005f, 0.11f}, {0.095f, 0.02f, 0.09f}, S::Blood);
    // With the jaw hinged at z = 0.06 on the head, these teeth lie at 0.06 + 0.19 = 0.25, the
    // depth of the upper row in babyHead. Move the two rows together.
    j.box({0, 0.002f, 0.19f}, {0.068f, 0.013f, 0.012f}, S::Teeth);
    return j;
}

MeshBuilder velmoraBody() {
    MeshBuilder b;
    b.lathe({0, 0.15f, 0}, {0, 1.53f, 0},
            {{0, 0.38f}, {0.05f, 0.36f}, {0.4f, 0.28f}, {0.8f, 0.19f}, {1.0f, 0.15f}, {1.18f, 0.18f}, {1.3f, 0.17f}, {1.36f, 0.06f}, {1.38f, 0}},
            S::White, 24);
    // A ragged hem: thin flaps lying on the dress's skirt, of uneven length, that reach only a
    // little below it (round lumps under the hem read as feet).
    for (int k = 0; k < 10; ++k) {
        // Ten flaps share the circle at 0.6283 radians each, a tenth of a turn. The sine shifts
        // each by at most 0.2, so neighbours stay at least 0.22 apart and keep their order, and
        // the unevenness is the same on every run.
        const float angle = static_cast<float>(k) * 0.6283f + 0.2f * std::sin(static_cast<float>(k) * 2.3f);
        // The half-length stays between 0.05 and 0.08; for k = 0 it is 0.065. From a centre at y =
        // 0.16 the flaps therefore end some 0.04 to 0.07 below the hem at 0.15.
        const float length = 0.05f + 0.03f * (0.5f + 0.5f * std::sin(static_cast<float>(k) * 1.7f));
        const glm::vec3 on(0.37f * std::sin(angle), 0.16f, 0.37f * std::cos(angle));
        // The tilt comes first and leans the flap with the skirt's slope; the turn about y then
        // points its thin side outwards. The angle is in radians for sin and cos above, but the
        // turn takes degrees.
        b.ellipsoid(on, {0.06f, length, 0.01f}, S::White, turnY(glm::degrees(angle)) * turnX(-11));
    }
    b.ellipsoid({0, 1.33f, 0}, {0.23f, 0.07f, 0.1f}, S::White);
    b.limb({0, 1.45f, 0}, {0, 1.52f, 0.01f}, 0.04f, 0.038f, S::White);
    b.ellipsoid({0, 1.63f, 0.01f}, {0.092f, 0.125f, 0.105f}, S::White);
    for (float x : {-0.036f, 0.036f}) b.ellipsoid({x, 1.65f, 0.09f}, {0.026f, 0.02f, 0.022f}, S::Eye);
    b.ellipsoid({0, 1.56f, 0.098f}, {0.018f, 0.03f, 0.012f}, S::Eye);
    b.ellipsoid({0, 1.67f, -0.025f}, {0.104f, 0.135f, 0.1f}, S::Hair);
    b.box({0, 1.2f, -0.09f}, {0.12f, 0.42f, 0.04f}, S::Hair);  // down her back to the waist
    // Over the face, hanging no lower than her collar: black strands on the white dress read
    // as holes in it.
    for (float x : {-0.07f, -0.025f, 0.03f, 0.075f})
        b.limb({x, 1.75f, 0.06f}, {x * 1.2f, 1.47f + 0.4f * std::abs(x), 0.118f}, 0.016f, 0.006f, S::Hair, 8);
    return b;
}

MeshBuilder velmoraArm() {
    MeshBuilder a;
    a.limb({0, 0, 0}, {0, -0.32f, 0}, 0.04f, 0.032f, S::White);
    a.limb({0, -0.32f, 0}, {0, -0.6f, 0.03f}, 0.03f, 0.025f, S::White);
    a.ellipsoid({0, -0.65f, 0.03f}, {0.02f, 0.05f, 0.035f}, S::White);
    return a;
}

// The skin takes the painted face ("giantHeadFace") across the front: the brows and the nose
// stand out of the skull where the picture paints them. The hair takes the picture's dark top.
MeshBuilder giantHead() {
    MeshBuilder skin;
    // The swatches given in this function do not reach the finished mesh, as planarUvs and uvsAt
    // replace the coordinates they set.
    skin.ellipsoid({0, 0.1f, 0}, {0.95f, 1.2f, 1.0f}, S::Skin);
    skin.ellipsoid({0, -0.07f, 0.9f}, {0.1f, 0.22f, 0.17f}, S::Skin);  // the nose
    // The brows differ in offset, -0.29 against 0.31, and in tilt, 4 against -6 degrees, to suit a
    // lopsided face.
    for (float x : {-0.29f, 0.31f}) skin.ellipsoid({x, 0.27f, 0.84f}, {0.21f, 0.07f, 0.12f}, S::Skin, turnZ(x > 0 ? -6 : 4));
    skin.ellipsoid({0, -0.75f, 0.55f}, {0.45f, 0.35f, 0.4f}, S::Skin);  // the chin and jaw
    // The picture spans 2.6 around y = 0.1, from -1.2 to 1.4, which leaves 0.1 beyond the chin at
    // -1.1 and the crown at 1.3. This comes before the hair is appended, so that the projection
    // covers the skin alone.
    skin.planarUvs({0, 0.1f}, 2.6f);
    MeshBuilder hair;
    hair.ellipsoid({0, 0.3f, -0.25f}, {1.05f, 1.15f, 0.95f}, S::Hair);
    for (float x : {-0.9f, 0.9f}) hair.limb({x, 0.6f, 0.2f}, {x * 1.05f, -1.2f, 0.35f}, 0.25f, 0.15f, S::Hair);
    hair.uvsAt({0.5f, 0.01f});
    skin.append(hair);
    return skin;
}

MeshBuilder flyingMother() {
    MeshBuilder upright = motherBody();
    upright.append(motherHead(), at({0, 1.92f, 0}) * turnX(-25));  // looking ahead as she flies
    for (float x : {-0.32f, 0.32f}) upright.append(motherArm(), at({x, 1.68f, 0}) * turnX(-165));
    MeshBuilder m;
    // The shift acts first and brings her middle, about half of 2.26, to the origin; the turn then
    // lays her down with her head towards +z. In the other order she would end up off centre.
    m.append(upright, turnX(90) * at({0, -1.1f, 0}));
    return m;
}

MeshBuilder washerHead() {
    MeshBuilder h;
    h.ellipsoid({0, 0, 0}, {0.1f, 0.13f, 0.05f}, S::Skin);
    for (float x : {-0.04f, 0.04f}) h.ellipsoid({x, 0.025f, 0.04f}, {0.028f, 0.02f, 0.015f}, S::Eye);
    h.ellipsoid({0, -0.07f, 0.042f}, {0.025f, 0.035f, 0.012f}, S::Eye);
    h.ellipsoid({0, 0.03f, -0.03f}, {0.12f, 0.14f, 0.05f}, S::Hair);
    return h;
}

MeshBuilder book() {
    MeshBuilder b;
    b.box({0, 0.025f, 0}, {0.1f, 0.022f, 0.145f}, S::Paper);                 // the pages
    // Both covers overlap the page block in height, so no slit opens between them. The lower one
    // spans 0 to 0.009, the upper 0.041 to 0.05, and both stick out past the pages at the edges.
    for (float y : {0.0045f, 0.0455f}) b.box({0, y, 0}, {0.108f, 0.0045f, 0.152f}, S::Leather);
    b.box({-0.105f, 0.025f, 0}, {0.006f, 0.025f, 0.152f}, S::Leather);          // spine
    for (float z : {-0.1f, 0.0f, 0.1f}) b.box({-0.108f, 0.025f, z}, {0.003f, 0.025f, 0.01f}, S::Brass);
    // Gilt on the cover, so it reads as a book and not a box: a border, an emblem, corners.
    for (float x : {-0.088f, 0.088f}) b.box({x, 0.0505f, 0}, {0.004f, 0.0012f, 0.134f}, S::Brass);
    for (float z : {-0.134f, 0.134f}) b.box({0, 0.0505f, z}, {0.092f, 0.0012f, 0.004f}, S::Brass);
    b.ellipsoid({0, 0.0505f, 0}, {0.032f, 0.004f, 0.046f}, S::Brass);
    // This smaller oval tops out at 0.056, above the brass one's 0.0545, so the gilt shows as a
    // ring around a leather middle.
    b.ellipsoid({0, 0.052f, 0}, {0.018f, 0.004f, 0.028f}, S::Leather);
    for (float x : {-0.1f, 0.1f})
        for (float z : {-0.144f, 0.144f}) b.box({x, 0.0258f, z}, {0.011f, 0.0258f, 0.011f}, S::Brass);
    return b;
}

// An old key of a few hundred triangles: a ring bow, a collar, the shank and its bits.
MeshBuilder key() {
    MeshBuilder k;
    k.ring({0, 0.006f, -0.045f}, {0, 1, 0}, 0.02f, 0.0055f, S::Brass, 14, 5);
    k.box({0, 0.006f, -0.019f}, {0.008f, 0.006f, 0.004f}, S::Brass);          // the collar
    // The shank starts within the bow's rim and the collar covers the join. The bits likewise
    // begin at x = 0.003, inside the shank's 0.0045 radius.
    k.limb({0, 0.006f, -0.024f}, {0, 0.006f, 0.08f}, 0.0045f, 0.0045f, S::Brass, 7);  // the shank
    k.box({0.011f, 0.006f, 0.071f}, {0.008f, 0.0035f, 0.007f}, S::Brass);     // its bits
    k.box({0.009f, 0.006f, 0.054f}, {0.006f, 0.0035f, 0.005f}, S::Brass);
    return k;
}

MeshBuilder washerHatch() {
    MeshBuilder h;
    h.lathe({0.21f, 0, 0}, {0.21f, 0, 0.03f}, {{0, 0.21f}, {0.03f, 0.21f}}, S::White, 32);
    // Centre and size match the disc, which spans x = 0 to 0.42, so the picture fills it edge to
    // edge. If the radius or the offset from the hinge changes, these numbers must follow.
    h.planarUvs({0.21f, 0}, 0.42f);
    return h;
}

}  // namespace

// The third field is false for giantHead and washerHatch, the two whose swatch coordinates were
// replaced by a picture's. A new part that calls planarUvs needs the same.
std::vector<Figure> allFigures() {
    return {
        {"motherBody", motherBody().mesh()},   {"motherHead", motherHead().mesh()},
        {"motherArm", motherArm().mesh()},     {"babyBody", babyBody().mesh()},
        {"babyArm", babyArm().mesh()},         {"babyHead", babyHead().mesh()},
        {"babyJaw", babyJaw().mesh()},         {"velmoraBody", velmoraBody().mesh()},
        {"velmoraArm", velmoraArm().mesh()},   {"giantHead", giantHead().mesh(), false},
        {"flyingMother", flyingMother().mesh()}, {"washerHead", washerHead().mesh()},
        {"book", book().mesh()},               {"key", key().mesh()},
        {"washerHatch", washerHatch().mesh(), false},
    };
}

}  // namespace tools
