/*
 * Builds the palette-painted bodies, heads, limbs and small props as meshes assembled from
 * ellipsoids, tapered limbs, boxes and lathed profiles. Each builder works in its part's own space
 * with the pivot at the origin, so the numbers in one function must agree with those of the parts
 * that join it. Most builders stand alone; flyingMother reuses the mother's parts and fuses them
 * into one pose. allFigures runs the builders and pairs each finished mesh with the name it goes
 * by.
 */
#include "content/tools/Figures.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/tools/MeshBuilder.h"

namespace tools {
namespace {

using S = FigurePalette;

// Matrix products act from right to left: at(p) * turnX(d) turns a part about its own origin and
// then moves it to p, which is how a part swings at its joint.
glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 scaled(glm::vec3 s) { return glm::scale(glm::mat4(1.0f), s); }

// The dress is built apart so that the flattening touches nothing else. At 0.72 the hem's radius
// of 0.44 becomes about 0.32 from front to back, and the toes, reaching z = 0.4, stick out from
// under it.
MeshBuilder motherBody() {
    MeshBuilder dress;
    // Each profile pair is a distance along the axis and the radius there. The last distance
    // equals the axis length, 1.86, and its radius of 0 closes the top.
    dress.lathe({0, 0, 0}, {0, 1.86f, 0},
                {{0, 0.44f}, {0.05f, 0.43f}, {0.3f, 0.36f}, {0.9f, 0.24f}, {1.15f, 0.18f}, {1.45f, 0.21f}, {1.72f, 0.19f}, {1.84f, 0.08f}, {1.86f, 0}},
                S::Dress, 24);
    MeshBuilder b;
    b.append(dress, scaled({1, 1, 0.72f}));
    b.ellipsoid({0, 1.68f, 0}, {0.33f, 0.09f, 0.13f}, S::Dress);  // shoulders
    b.limb({0, 1.76f, 0}, {0, 1.93f, 0.01f}, 0.05f, 0.045f, S::Skin);
    for (float x : {-0.12f, 0.12f}) b.ellipsoid({x, 0.03f, 0.3f}, {0.05f, 0.03f, 0.1f}, S::Skin);  // bare toes under the hem
    return b;
}

MeshBuilder motherHead() {
    MeshBuilder h;
    // The skull and jaw dip slightly below y = 0, to -0.02, so they overlap the top of the neck
    // and no gap opens when the head tilts.
    h.ellipsoid({0, 0.16f, 0.01f}, {0.1f, 0.135f, 0.115f}, S::Skin);
    h.ellipsoid({0, 0.06f, 0.04f}, {0.075f, 0.08f, 0.08f}, S::Skin);          // long jaw
    for (float x : {-0.042f, 0.042f}) h.ellipsoid({x, 0.18f, 0.1f}, {0.032f, 0.024f, 0.026f}, S::Eye);
    h.ellipsoid({0, 0.045f, 0.108f}, {0.032f, 0.048f, 0.02f}, S::Eye);        // the mouth hangs open
    // The hair is wider than the skull but set back: its front ends at z = 0.082 and the skull's
    // at 0.125, which leaves the face bare.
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
    // The fingers spread by a factor of 1.3 towards their tips; tip height plus radius gives the
    // arm's reach of about 1.22.
    for (float x : {-0.03f, -0.01f, 0.01f, 0.03f}) a.limb({x, -1.03f, 0.02f}, {x * 1.3f, -1.21f, 0.05f}, 0.011f, 0.008f, S::Skin);
    return a;
}

MeshBuilder babyBody() {
    MeshBuilder b;
    b.ellipsoid({0, 0.3f, -0.04f}, {0.16f, 0.14f, 0.24f}, S::BabySkin, turnX(-8));
    b.ellipsoid({0, 0.3f, -0.22f}, {0.155f, 0.125f, 0.12f}, S::Dress);  // a filthy nappy
    for (float x : {-0.1f, 0.1f}) {
        // The knee is 0.05 above the ground and the limb's radius there is also 0.05, so the baby
        // kneels exactly on the floor. Change one and the other must follow.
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
    // The palm's underside is at -0.31; with the shoulder at 0.32 the hand hangs just clear of the
    // floor.
    a.ellipsoid({0, -0.29f, 0.08f}, {0.036f, 0.02f, 0.05f}, S::BabySkin);
    return a;
}

MeshBuilder babyHead() {
    MeshBuilder h;
    h.ellipsoid({0, 0.12f, 0.1f}, {0.17f, 0.16f, 0.16f}, S::BabySkin);
    for (float x : {-0.066f, 0.066f}) {
        h.ellipsoid({x, 0.15f, 0.235f}, {0.045f, 0.04f, 0.03f}, S::Eye);
        h.ellipsoid({x * 0.9f, 0.16f, 0.262f}, {0.008f, 0.008f, 0.005f}, S::White);  // a glint
    }
    h.ellipsoid({0, 0.04f, 0.17f}, {0.11f, 0.05f, 0.09f}, S::Blood);  // inside the mouth
    // With the jaw hinged at (0, 0.04, 0.06), its teeth at z = 0.19 come to 0.25, the same depth
    // as this upper row. Move one row and the other must move too.
    h.box({0, 0.045f, 0.25f}, {0.075f, 0.013f, 0.012f}, S::Teeth);
    return h;
}

MeshBuilder babyJaw() {
    MeshBuilder j;
    j.ellipsoid({0, -0.035f, 0.09f}, {0.125f, 0.045f, 0.125f}, S::BabySkin);
    j.ellipsoid({0, -0.005f, 0.11f}, {0.095f, 0.02f, 0.09f}, S::Blood);
    j.box({0, 0.002f, 0.19f}, {0.068f, 0.013f, 0.012f}, S::Teeth);
    return j;
}

MeshBuilder velmoraBody() {
    MeshBuilder b;
    b.lathe({0, 0.15f, 0}, {0, 1.53f, 0},
            {{0, 0.38f}, {0.05f, 0.36f}, {0.4f, 0.28f}, {0.8f, 0.19f}, {1.0f, 0.15f}, {1.18f, 0.18f}, {1.3f, 0.17f}, {1.36f, 0.06f}, {1.38f, 0}},
            S::White, 24);
    // Six tatters stand 1.047 radians, or 60 degrees, apart; the offset of 0.3 keeps any from
    // facing straight ahead. They reach down to y = 0.02, below the hem at 0.15. The position
    // takes the angle in radians but turnY takes degrees, hence the conversion.
    for (int k = 0; k < 6; ++k) {  // tatters at the hem
        const float angle = static_cast<float>(k) * 1.047f + 0.3f;
        b.ellipsoid({0.32f * std::sin(angle), 0.12f, 0.32f * std::cos(angle)}, {0.06f, 0.1f, 0.04f}, S::White, turnY(glm::degrees(angle)));
    }
    b.ellipsoid({0, 1.33f, 0}, {0.23f, 0.07f, 0.1f}, S::White);
    b.limb({0, 1.45f, 0}, {0, 1.52f, 0.01f}, 0.04f, 0.038f, S::White);
    b.ellipsoid({0, 1.63f, 0.01f}, {0.092f, 0.125f, 0.105f}, S::White);
    for (float x : {-0.036f, 0.036f}) b.ellipsoid({x, 1.65f, 0.09f}, {0.026f, 0.02f, 0.022f}, S::Eye);
    b.ellipsoid({0, 1.56f, 0.098f}, {0.018f, 0.03f, 0.012f}, S::Eye);
    b.ellipsoid({0, 1.67f, -0.025f}, {0.104f, 0.135f, 0.1f}, S::Hair);
    b.box({0, 1.2f, -0.09f}, {0.12f, 0.42f, 0.04f}, S::Hair);  // down to her waist
    for (float x : {-0.06f, 0.06f}) b.limb({x, 1.71f, 0.075f}, {x * 1.3f, 1.15f, 0.14f}, 0.034f, 0.02f, S::Hair);  // over the face
    return b;
}

MeshBuilder velmoraArm() {
    MeshBuilder a;
    a.limb({0, 0, 0}, {0, -0.32f, 0}, 0.04f, 0.032f, S::White);
    a.limb({0, -0.32f, 0}, {0, -0.6f, 0.03f}, 0.03f, 0.025f, S::White);
    a.ellipsoid({0, -0.65f, 0.03f}, {0.02f, 0.05f, 0.035f}, S::White);
    return a;
}

MeshBuilder giantHead() {
    MeshBuilder h;
    h.ellipsoid({0, 0.1f, 0}, {0.95f, 1.2f, 1.0f}, S::Skin);
    for (float x : {-0.38f, 0.38f}) h.ellipsoid({x, 0.3f, 0.82f}, {0.26f, 0.2f, 0.22f}, S::Eye);
    h.ellipsoid({0, -0.55f, 0.8f}, {0.3f, 0.45f, 0.24f}, S::Blood);  // mouth torn open
    // Narrower than the red ellipsoid but reaching further forward, 1.10 against 1.04, so the red
    // is left showing as a rim around a dark throat.
    h.ellipsoid({0, -0.55f, 0.9f}, {0.22f, 0.36f, 0.2f}, S::Eye);
    h.ellipsoid({0, 0.3f, -0.25f}, {1.05f, 1.15f, 0.95f}, S::Hair);
    for (float x : {-0.9f, 0.9f}) h.limb({x, 0.6f, 0.2f}, {x * 1.05f, -1.2f, 0.35f}, 0.25f, 0.15f, S::Hair);
    return h;
}

MeshBuilder flyingMother() {
    MeshBuilder upright = motherBody();
    upright.append(motherHead(), at({0, 1.92f, 0}) * turnX(-25));  // looking ahead as she flies
    // A turn of -165 degrees lifts the hanging arms almost straight overhead and a little forward;
    // once she is laid flat they reach ahead of her.
    for (float x : {-0.32f, 0.32f}) upright.append(motherArm(), at({x, 1.68f, 0}) * turnX(-165));
    MeshBuilder m;
    // The shift comes first: it brings the point 1.1 up her body to the origin, and then the
    // quarter turn swings +y onto +z, leaving her face downwards. In the other order she would
    // turn about her feet.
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
    // Box sizes are half extents: the boards fill y from 0 to 0.009 and from 0.041 to 0.05, and
    // overlap the pages, which run from 0.003 to 0.047.
    for (float y : {0.0045f, 0.0455f}) b.box({0, y, 0}, {0.108f, 0.0045f, 0.152f}, S::Leather);
    b.box({-0.105f, 0.025f, 0}, {0.006f, 0.025f, 0.152f}, S::Leather);          // spine
    for (float z : {-0.1f, 0.1f}) b.box({-0.108f, 0.025f, z}, {0.003f, 0.025f, 0.01f}, S::Brass);
    return b;
}

MeshBuilder key() {
    MeshBuilder k;
    constexpr int kSegments = 10;
    // The height equals the limb's radius, 0.006, so the ring rests on y = 0. Its near side, at z
    // = -0.023, meets the start of the shank.
    const glm::vec3 ring(0, 0.006f, -0.045f);
    for (int i = 0; i < kSegments; ++i) {  // the bow, a ring of short limbs
        const float a0 = 6.2831853f * static_cast<float>(i) / kSegments, a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
        k.limb(ring + glm::vec3(std::cos(a0), 0, std::sin(a0)) * 0.022f, ring + glm::vec3(std::cos(a1), 0, std::sin(a1)) * 0.022f, 0.006f, 0.006f, S::Brass);
    }
    k.limb({0, 0.006f, -0.022f}, {0, 0.006f, 0.08f}, 0.005f, 0.005f, S::Brass);   // the shank
    k.box({0.012f, 0.006f, 0.07f}, {0.01f, 0.004f, 0.006f}, S::Brass);           // its bits
    k.box({0.01f, 0.006f, 0.055f}, {0.008f, 0.004f, 0.005f}, S::Brass);
    return k;
}

MeshBuilder washerHatch() {
    MeshBuilder h;
    // A disc 0.03 thick around x = 0.21 with radius 0.21 spans x from 0 to 0.42, which puts the
    // hinge on its rim. The swatch is only what lathe asks for; planarUvs then spreads a picture
    // over the disc, so it has to follow.
    h.lathe({0.21f, 0, 0}, {0.21f, 0, 0.03f}, {{0, 0.21f}, {0.03f, 0.21f}}, S::White, 32);
    h.planarUvs({0.21f, 0}, 0.42f);
    return h;
}

}  // namespace

// A new figure needs a row here as well as its builder. The third value may be left out for
// palette-painted meshes; only the hatch sets it to false. Every call builds all the meshes again.
std::vector<Figure> allFigures() {
    return {
        {"motherBody", motherBody().mesh()},   {"motherHead", motherHead().mesh()},
        {"motherArm", motherArm().mesh()},     {"babyBody", babyBody().mesh()},
        {"babyArm", babyArm().mesh()},         {"babyHead", babyHead().mesh()},
        {"babyJaw", babyJaw().mesh()},         {"velmoraBody", velmoraBody().mesh()},
        {"velmoraArm", velmoraArm().mesh()},   {"giantHead", giantHead().mesh()},
        {"flyingMother", flyingMother().mesh()}, {"washerHead", washerHead().mesh()},
        {"book", book().mesh()},               {"key", key().mesh()},
        {"washerHatch", washerHatch().mesh(), false},
    };
}

}  // namespace tools
