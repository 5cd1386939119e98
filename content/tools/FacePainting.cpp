#include "content/tools/FacePainting.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace tools {
namespace {

// Face space: x right, y down, the chin at y 0.85, the cheeks at x ±0.62.
struct Eye {
    glm::vec2 centre, radii;
    float pupil;      // share of the iris
    glm::vec2 look;   // where the iris sits in the opening, in radii
};

// Lopsided on purpose: the left eye larger and lower, the right one narrowed and higher, the
// mouth pulled to one side.
const Eye kEyes[2] = {{{-0.25f, -0.12f}, {0.15f, 0.07f}, 0.42f, {0.1f, -0.15f}},
                      {{0.26f, -0.155f}, {0.13f, 0.052f}, 0.2f, {-0.15f, -0.05f}}};
const glm::vec2 kMouth{0.04f, 0.43f};
constexpr float kMouthTilt = 0.09f;  // radians
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.45f, -0.55f, 0.7f));  // upper left, towards the viewer

float sq(float v) { return v * v; }
float bump(glm::vec2 q, glm::vec2 c, glm::vec2 r) { return std::exp(-(sq((q.x - c.x) / r.x) + sq((q.y - c.y) / r.y))); }
float noise(glm::vec2 q, float scale, int octaves, std::uint32_t seed) { return tileFbm(q * scale + glm::vec2(64), 256, octaves, seed); }

glm::vec2 mouthLocal(glm::vec2 q) {
    const glm::vec2 d = q - kMouth;
    const float c = std::cos(-kMouthTilt), s = std::sin(-kMouthTilt);
    return {c * d.x - s * d.y, s * d.x + c * d.y};
}

glm::vec2 mouthRadii(float open) { return {0.17f + 0.04f * open, 0.05f + 0.15f * open}; }

float headDistance(glm::vec2 q) {
    const float rx = 0.62f - 0.16f * sq(std::max(0.0f, q.y));  // the jaw narrows
    return ellipse(q, {0, 0}, {rx, 0.85f});
}

// Hair over the face: curtains down both sides and a few wet strands across the forehead.
float frontHair(glm::vec2 q, std::uint32_t seed) {
    const float ragged = 0.07f * (noise({0, q.y}, 4, 3, seed + 11) - 0.5f) + 0.03f * (noise({0, q.y}, 30, 2, seed + 12) - 0.5f);
    const float side = std::max(std::abs(q.x) - (0.47f + ragged + 0.06f * std::max(0.0f, q.y)), 0.0f);
    float cover = side > 0 && q.y > -0.8f ? 1.0f : 0.0f;
    if (q.y < 0.85f + 0.2f * noise({q.x, 0}, 6, 2, seed + 13)) cover = std::max(cover, smoothstep(-0.002f, 0.01f, std::abs(q.x) - 0.47f - ragged));
    for (int k = 0; k < 5; ++k) {  // strands across the forehead
        const float x0 = -0.32f + 0.17f * static_cast<float>(k) + 0.05f * hash01(static_cast<std::uint32_t>(k), 1, seed);
        const float end = -0.45f + 0.35f * hash01(static_cast<std::uint32_t>(k), 2, seed);
        if (q.y > end || q.y < -0.9f) continue;
        const float x = x0 + 0.05f * std::sin(q.y * 5 + static_cast<float>(k)) + 0.08f * (q.y + 0.9f) * (x0 > 0 ? 1.0f : -1.0f);
        const float width = 0.018f * (1 - smoothstep(end - 0.15f, end, q.y)) + 0.002f;
        cover = std::max(cover, 1 - smoothstep(width * 0.6f, width, std::abs(q.x - x)));
    }
    const float fringe = -0.66f + 0.25f * sq(q.x) + 0.06f * noise({q.x, 0}, 9, 2, seed + 14);
    return std::max(cover, smoothstep(fringe + 0.01f, fringe - 0.01f, q.y));
}

// The face's relief above the skull's curve: sockets, brows, nose, cheekbones, lips, and the
// hair lying over it. Shading follows its slope and its shadows fall from it.
float relief(glm::vec2 q, const FaceLook& look) {
    float h = 0;
    for (const Eye& e : kEyes) {
        h -= 0.07f * bump(q, e.centre, e.radii * 1.5f);
        h += 0.05f * bump(q, e.centre + glm::vec2(0, -e.radii.y * 1.9f), {e.radii.x * 1.4f, 0.05f});
    }
    const float along = smoothstep(-0.14f, 0.18f, q.y) * (1 - smoothstep(0.19f, 0.26f, q.y));
    h += 0.11f * along * std::exp(-sq((q.x - 0.01f) / (0.035f + 0.06f * along)));
    for (float side : {-1.0f, 1.0f}) {
        h += 0.04f * bump(q, {side * 0.34f, 0.08f}, {0.15f, 0.07f});
        h -= 0.04f * bump(q, {side * 0.31f, 0.32f}, {0.11f, 0.14f});
    }
    const glm::vec2 m = mouthLocal(q), mr = mouthRadii(look.mouthOpen);
    const float dm = ellipse(m, {0, 0}, mr);
    h += dm < 0 ? -0.12f : 0.025f * std::exp(-sq(dm / 0.03f));
    h += 0.06f * frontHair(q, look.seed);
    return h;
}

Colour skinAt(glm::vec2 q, glm::vec2 pixel, const FaceLook& look) {
    const std::uint32_t seed = look.seed;
    Colour albedo = mix(rgb(226, 218, 198), rgb(182, 180, 160), noise(q, 5, 4, seed + 1));
    albedo = mix(albedo, rgb(196, 140, 138), 0.45f * smoothstep(0.55f, 0.78f, noise(q, 3, 4, seed + 2)));  // blotches
    // Veins: the ridges of a warped noise, broken up, showing most at the temples.
    const glm::vec2 warped = q + 0.08f * glm::vec2(noise(q, 6, 2, seed + 7), noise(q, 6, 2, seed + 8));
    const float ridge = 1 - std::abs(2 * noise(warped, 9, 4, seed + 3) - 1);
    const float temples = 0.15f + 0.85f * smoothstep(0.3f, 0.55f, std::abs(q.x)) + 0.4f * smoothstep(-0.35f, -0.6f, q.y);
    albedo = mix(albedo, rgb(104, 92, 130), 0.5f * std::min(1.0f, temples) * smoothstep(0.955f, 0.99f, ridge) * smoothstep(0.45f, 0.65f, noise(q, 3, 2, seed + 9)));
    for (const Eye& e : kEyes) {
        albedo = mix(albedo, rgb(118, 92, 108), 0.6f * bump(q, e.centre, e.radii * 1.6f));  // bruised sockets
        albedo = mix(albedo, rgb(150, 112, 118), 0.35f * bump(q, e.centre + glm::vec2(0, e.radii.y * 1.9f), {e.radii.x * 1.1f, 0.035f}));
    }
    for (const Eye& e : kEyes) {  // the upper lid's fold
        const glm::vec2 d = (q - e.centre) / e.radii;
        const float fold = std::abs(glm::length(d * glm::vec2(0.85f, 0.6f)) - 1) * e.radii.y;
        albedo = mix(albedo, rgb(96, 70, 78), 0.6f * (1 - smoothstep(0.0f, 0.012f, fold)) * smoothstep(0.0f, -0.4f, d.y));
    }
    for (float y : {-0.44f, -0.5f, -0.56f}) {  // a furrowed forehead, one brow higher
        const float line = y + 0.06f * sq(q.x) - 0.03f * q.x;
        albedo = mix(albedo, rgb(150, 138, 128), 0.35f * (1 - smoothstep(0.0f, 0.008f, std::abs(q.y - line))) * (1 - smoothstep(0.2f, 0.35f, std::abs(q.x))));
    }
    for (float side : {-1.0f, 1.0f}) albedo = mix(albedo, rgb(28, 10, 12), 0.9f * bump(q, {0.01f + side * 0.045f, 0.215f}, {0.022f, 0.014f}));  // nostrils
    const float dm = ellipse(mouthLocal(q), {0, 0}, mouthRadii(look.mouthOpen));
    albedo = mix(albedo, rgb(118, 66, 78), std::exp(-sq(std::max(dm, 0.0f) / 0.028f)));  // raw lips
    albedo += Colour(0.05f * (hash01(static_cast<std::uint32_t>(pixel.x), static_cast<std::uint32_t>(pixel.y), seed + 4) - 0.5f));  // pores
    // Blood from the narrowed eye and the mouth's corner, running down.
    auto trickle = [&](glm::vec2 from, float length, std::uint32_t s) {
        if (q.y < from.y || q.y > from.y + length) return 0.0f;
        const float t = (q.y - from.y) / length;
        const float x = from.x + 0.012f * std::sin(q.y * 40 + static_cast<float>(s)) + 0.02f * t;
        const float width = 0.011f * (1 - 0.6f * t);  // thinning as it runs
        return (1 - smoothstep(width * 0.5f, width, std::abs(q.x - x))) * (1 - smoothstep(0.85f, 1.0f, t));
    };
    const float blood = std::max(trickle(kEyes[1].centre + glm::vec2(0.02f, kEyes[1].radii.y * 0.8f), 0.38f, 1),
                                 trickle(kMouth + glm::vec2(mouthRadii(look.mouthOpen).x * 0.93f, 0.02f), 0.3f, 2));
    albedo = mix(albedo, rgb(96, 6, 8), 0.9f * blood);

    // Light: the skull's curve, bent by the relief, and the shadows the relief casts.
    const float h = relief(q, look), e = 0.004f;
    const glm::vec2 slope{(relief(q + glm::vec2(e, 0), look) - h) / e, (relief(q + glm::vec2(0, e), look) - h) / e};
    const float nx = std::clamp(q.x / 0.66f, -1.0f, 1.0f), ny = std::clamp(q.y / 0.9f, -1.0f, 1.0f);
    const glm::vec3 skull(nx, ny, std::sqrt(std::max(0.05f, 1 - nx * nx - ny * ny)));
    const glm::vec3 n = glm::normalize(skull - glm::vec3(slope * 0.8f, 0));
    const glm::vec2 toLight = glm::normalize(glm::vec2(kLight.x, kLight.y));
    const float rise = kLight.z / glm::length(glm::vec2(kLight.x, kLight.y)) * 0.35f;
    float shadow = 0;
    for (int step = 1; step <= 8; ++step) {
        const float t = 0.018f * static_cast<float>(step);
        shadow = std::max(shadow, std::clamp((relief(q + toLight * t, look) - h - t * rise) / 0.02f, 0.0f, 1.0f));
    }
    const float lit = 0.2f + 0.9f * std::max(0.0f, glm::dot(n, kLight)) * (1 - 0.7f * shadow);
    Colour c = albedo * lit;
    c.w = 1;
    return c;
}

// Inside an eye's opening: a yellowed, bloodshot ball, a milky iris, the pupil, the lids' wet
// rims and the glints that make it wet.
Colour eyeAt(glm::vec2 q, const Eye& e, float inside, std::uint32_t seed) {
    const glm::vec2 d = (q - e.centre) / e.radii;
    const float r = glm::length(d);
    Colour c = mix(rgb(226, 214, 188), rgb(196, 112, 100), smoothstep(0.4f, 1.0f, r));
    const float angle = std::atan2(d.y, d.x);
    const float veins = 1 - std::abs(2 * tileFbm({angle * 8 / 6.2831853f + 8, r * 3}, 8, 4, 3, seed + 5) - 1);
    c = mix(c, rgb(160, 30, 30), smoothstep(0.9f, 0.97f, veins) * smoothstep(0.3f, 0.9f, r));
    const glm::vec2 irisCentre = e.centre + e.look * e.radii;
    const float iris = e.radii.y * 0.8f;
    const float ri = glm::length(q - irisCentre) / iris;
    if (ri < 1) {
        const float a = std::atan2(q.y - irisCentre.y, q.x - irisCentre.x);
        const float fibres = tileFbm({a * 24 / 6.2831853f + 24, ri * 2}, 24, 4, 3, seed + 6);
        Colour irisColour = mix(rgb(150, 158, 150), rgb(96, 104, 100), fibres);  // dead and milky
        irisColour = mix(irisColour, rgb(40, 40, 40), smoothstep(0.8f, 1.0f, ri));  // the dark ring at its edge
        irisColour = mix(irisColour, rgb(4, 2, 2), 1 - smoothstep(e.pupil - 0.06f, e.pupil, ri));
        c = mix(c, irisColour, 1 - smoothstep(0.94f, 1.0f, ri));
    }
    c *= 0.45f + 0.55f * smoothstep(-1.0f, -0.1f, d.y) * (1 - 0.35f * smoothstep(0.6f, 1.0f, r));  // the upper lid's shadow, the ball's curve
    for (const auto& [at, radius] : {std::pair{glm::vec2(-0.35f, -0.4f), 0.2f}, std::pair{glm::vec2(0.35f, 0.3f), 0.08f}}) {
        const float g = glm::length(q - irisCentre - at * iris) / (radius * iris);
        c = mix(c, rgb(255, 252, 245), 1 - smoothstep(0.6f, 1.0f, g));
    }
    // The rims: raw red where the lids meet the ball, with a wet line along the lower one.
    c = mix(c, rgb(150, 70, 70), smoothstep(-0.01f, 0.0f, inside) * 0.7f);
    if (d.y > 0.2f) c = mix(c, rgb(250, 220, 212), 0.7f * (1 - smoothstep(0.0f, 0.005f, std::abs(inside + 0.008f))));
    c.w = 1;
    return c;
}

// Inside the mouth: the dark throat, a tongue, and two rows of uneven, yellowed teeth with gaps.
Colour mouthAt(glm::vec2 q, const FaceLook& look) {
    const glm::vec2 m = mouthLocal(q), r = mouthRadii(look.mouthOpen);
    const float depth = glm::length(m / r);
    Colour c = mix(rgb(92, 14, 18), rgb(6, 0, 0), smoothstep(0.2f, 0.8f, 1 - depth));
    c = mix(c, rgb(112, 34, 40) * (0.5f + 0.5f * smoothstep(-0.2f, 0.1f, -m.y)), 1 - smoothstep(0.7f, 0.78f, glm::length((m - glm::vec2(0.02f, r.y * 0.75f)) / glm::vec2(r.x * 0.7f, r.y * 0.4f))));
    const float edge = r.y * std::sqrt(std::max(0.0f, 1 - sq(m.x / r.x)));  // half the opening's height at this x
    constexpr float kTooth = 0.036f;
    const float slot = (m.x + r.x) / kTooth;
    const auto tooth = static_cast<std::uint32_t>(std::max(0.0f, slot));
    const float across = slot - std::floor(slot);
    for (int row = 0; row < 2; ++row) {
        const std::uint32_t id = tooth + static_cast<std::uint32_t>(row) * 97;
        if (hash01(id, 3, look.seed) < 0.14f) continue;  // a missing tooth
        const float length = (row == 0 ? 0.05f : 0.036f) * (0.7f + 0.6f * hash01(id, 4, look.seed)) * std::min(1.0f, edge / 0.06f);
        const float fromEdge = row == 0 ? m.y + edge : edge - m.y;  // into the mouth
        const float gum = 0.012f;
        if (fromEdge < gum) {
            c = mix(c, rgb(140, 48, 54), 0.9f);
        } else if (fromEdge < gum + length) {
            const float tip = (fromEdge - gum) / length;
            const float rounding = std::abs(across - 0.5f) * 2;
            if (rounding < 1 - 0.5f * smoothstep(0.6f, 1.0f, tip)) {
                Colour t = mix(rgb(214, 202, 150), rgb(150, 128, 80), 0.6f * (1 - tip) + 0.4f * hash01(id, 5, look.seed));
                t *= 0.75f + 0.25f * (1 - rounding);
                c = mix(c, t, 1 - smoothstep(0.82f, 0.95f, rounding));
            }
        }
    }
    c.w = 1;
    return c;
}

Colour hairAt(glm::vec2 q, std::uint32_t seed) {
    const float strand = noise({q.x * 40, q.y * 1.5f}, 1, 3, seed + 20);
    Colour c = mix(rgb(8, 6, 6), rgb(46, 40, 38), smoothstep(0.55f, 0.8f, strand) * (0.4f + 0.6f * std::max(0.0f, -q.x - q.y * 0.5f)));
    c.w = 1;
    return c;
}

}  // namespace

void paintFace(Canvas& canvas, const FaceLook& look) {
    const float coverPixel = 1 / look.size;
    canvas.each([&](glm::vec2 pixel, Colour&) {
        const glm::vec2 q = (pixel - look.centre) / look.size;
        auto cover = [&](float distance) { return std::clamp(0.5f - distance / coverPixel, 0.0f, 1.0f); };
        // The hair behind, ragged at its ends; and the shadow the head casts behind it.
        const float hairEnd = 0.8f + 0.3f * noise({q.x, 0}, 7, 3, look.seed + 21);
        const float back = std::max(ellipse(q, {0, -0.08f}, {0.92f, 1.02f}) + 0.05f * (noise(q, 6, 2, look.seed + 22) - 0.5f), q.y - hairEnd);
        if (look.shadowBehind) {
            const glm::vec2 s = q - glm::vec2(0.09f, 0.08f);
            const float d = std::max(ellipse(s, {0, -0.08f}, {0.92f, 1.02f}), s.y - hairEnd);
            canvas.blend(static_cast<int>(pixel.x), static_cast<int>(pixel.y), {0, 0, 0, 0.6f * look.alpha}, 1 - smoothstep(-0.12f, 0.1f, d));
        }
        const float head = headDistance(q);
        Colour c = hairAt(q, look.seed);
        c.w = look.hairToEdges ? 1 : cover(back);
        if (c.w > 0) canvas.blend(static_cast<int>(pixel.x), static_cast<int>(pixel.y), {c.x, c.y, c.z, 1}, c.w * look.alpha);
        if (head > 2 * coverPixel) return;
        Colour face = skinAt(q, pixel, look);
        for (const Eye& e : kEyes) {
            // Almond-shaped: the opening narrows towards its corners.
            const float across = std::min(1.0f, std::abs(q.x - e.centre.x) / e.radii.x);
            const float inside = ellipse(q, e.centre, e.radii * glm::vec2(1, 1 - 0.35f * across * across));
            if (inside < coverPixel) face = mix(face, eyeAt(q, e, inside, look.seed), cover(inside));
        }
        // Torn, not round: the edge wanders, and the corners are pulled out into splits.
        const glm::vec2 m = mouthLocal(q), mr = mouthRadii(look.mouthOpen);
        const float split = std::max(0.0f, std::abs(m.x) / mr.x - 0.75f) * 0.12f * (1 - smoothstep(0.0f, 0.02f, std::abs(m.y + 0.01f)));
        const float mouth = ellipse(m, {0, 0}, mr) + 0.03f * (noise(q, 14, 3, look.seed + 23) - 0.5f) - split;
        if (mouth < coverPixel) face = mix(face, mouthAt(q, look), cover(mouth));
        const float hair = frontHair(q, look.seed);
        face = mix(face, hairAt(q, look.seed), hair);
        canvas.blend(static_cast<int>(pixel.x), static_cast<int>(pixel.y), {face.x, face.y, face.z, 1}, cover(head) * look.alpha);
    });
}

}  // namespace tools
