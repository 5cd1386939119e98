// Full-screen tints (blood, claws, Velmora's frost, darkness, black) and the scare pictures:
// the mother's face, the giant head's skin and the washing machine's hatch with and without
// the head behind it.

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/tools/Dsp.h"
#include "content/tools/FacePainting.h"
#include "content/tools/Pictures.h"

namespace tools {
namespace {

constexpr int kW = 512, kH = 288;  // 16:9, stretched over the screen

// 0 in the middle of the screen, 1 at the corners.
float edge(glm::vec2 p) {
    // Each axis is scaled to -1..1 first, so the tint follows the screen's shape rather than a
    // circle. The corner (512, 288) gives q = (1, 1) and 1.414 / 1.41, which the clamp brings down
    // to 1; the middle of a side gives 1 / 1.41 = 0.71.
    const glm::vec2 q = (p - glm::vec2(kW, kH) * 0.5f) / (glm::vec2(kW, kH) * 0.5f);
    return std::clamp(glm::length(q) / 1.41f, 0.0f, 1.0f);
}

Picture blood() {
    Canvas c(kW, kH);
    c.each([](glm::vec2 p, Colour& col) {
        const float n = tileFbm(p / 40.0f, 16, 4, 61);
        // Noise shifts the border in and out so it looks ragged. With n at 0.5 the tint starts at
        // edge 0.45 and is full at 0.95.
        const float a = smoothstep(0.45f, 0.95f, edge(p) + 0.35f * (n - 0.5f));
        col = {0.35f, 0.0f, 0.0f, a * 0.9f};
    });
    Rng rng(62);
    for (int i = 0; i < 40; ++i) {  // splashes near the edges
        glm::vec2 at(rng.range(0, kW), rng.range(0, kH));
        // Splashes near the middle are pushed outward once: one at edge 0.5 lands at 0.8, one at
        // 0.1 only at 0.16, so the middle is thinned out, not emptied.
        if (edge(at) < 0.55f) at = glm::vec2(kW, kH) * 0.5f + (at - glm::vec2(kW, kH) * 0.5f) * 1.6f;
        const float r = rng.range(4, 22);
        // The noise is added to the distance from the circle, which moves the outline by a few
        // pixels and makes it uneven.
        c.shape([=](glm::vec2 p) { return circle(p, at, r) + 6 * (tileFbm(p / 6.0f, 128, 3, 63) - 0.5f); }, rgb(110, 0, 0, 0.85f));
    }
    for (int i = 0; i < 12; ++i) {  // running from the top
        const float x = rng.range(0, kW), length = rng.range(20, 110), w = rng.range(3, 7);
        // Taking the smaller of two distances joins the shapes: a straight run with a round drop
        // at its lower end.
        c.shape([=](glm::vec2 p) { return std::min(segment(p, {x, 0}, {x, length}, w), circle(p, {x, length}, w * 0.8f)); }, rgb(100, 0, 0, 0.9f));
    }
    return {"bloodScreen", std::move(c)};
}

Picture claws() {
    Canvas c(kW, kH);
    c.each([](glm::vec2 p, Colour& col) { col = {0.3f, 0, 0, 0.6f * smoothstep(0.6f, 1.0f, edge(p))}; });
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 a(120.0f + 55.0f * static_cast<float>(k), 20), b(250.0f + 60.0f * static_cast<float>(k), 270);
        c.shape([=](glm::vec2 p) {
            const glm::vec2 ab = b - a;
            // Position along the stroke, clamped so that pixels beyond an end measure their
            // distance to that end.
            const float h = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            // The sine is 0 at both ends and 1 halfway, so the stroke is 1 pixel wide at the tips
            // and 10 in the middle.
            const float width = 9 * std::sin(kPi * h) + 1;  // tapering at both ends
            return glm::length(p - (a + ab * h)) - width / 2;
        }, rgb(150, 5, 5, 0.9f));
        // The thin dark line goes on after the red one to lie over it, and stops 10 pixels short
        // in height at either end.
        c.shape([=](glm::vec2 p) { return segment(p, a + glm::vec2(2, 10), b - glm::vec2(2, 10), 1.5f); }, rgb(40, 0, 0, 0.9f));
    }
    return {"rivenScreen", std::move(c)};
}

Picture screenEffect() {
    Canvas c(kW, kH);
    c.each([](glm::vec2 p, Colour& col) {
        const float n = tileFbm(p / 30.0f, 32, 4, 64);
        col = {0.45f, 0.02f, 0.02f, std::clamp(smoothstep(0.25f, 1.0f, edge(p) + 0.25f * (n - 0.5f)), 0.0f, 1.0f)};
    });
    return {"screenEffect", std::move(c)};
}

// Velmora's stare: frost creeping in with dark veins.
Picture frost() {
    Canvas c(kW, kH);
    c.each([](glm::vec2 p, Colour& col) {
        const float n = tileFbm(p / 25.0f, 32, 5, 65);
        // This fold peaks at 1 where the noise crosses 0.5, which turns its contour into thin
        // lines. The 0.9 threshold below keeps only noise between 0.45 and 0.55.
        const float vein = 1 - std::abs(2 * tileFbm(p / 45.0f, 16, 4, 66) - 1);
        const float a = smoothstep(0.35f, 1.0f, edge(p) + 0.3f * (n - 0.5f));
        col = mix(rgb(200, 215, 230), rgb(60, 0, 10), smoothstep(0.9f, 0.97f, vein));
        // Alpha is set after the mix, so frost and veins fade out together towards the middle.
        col.w = a * 0.9f;
    });
    return {"bloodScreenVelmora", std::move(c)};
}

// Where a blow came from: a ragged red glow, laid at the screen's edge towards the attacker.
Picture hitMark() {
    Canvas c(128, 128);
    c.each([](glm::vec2 p, Colour& col) {
        const float r = glm::length(p - glm::vec2(64, 64)) / 64;
        const float n = tileFbm(p / 12.0f, 16, 3, 69);
        col = {0.55f, 0.02f, 0.02f, std::clamp(1 - smoothstep(0.35f, 1.0f, r + 0.3f * (n - 0.5f)), 0.0f, 1.0f) * 0.95f};
    });
    return {"hitMark", std::move(c)};
}

Picture darkness() {
    Canvas c(kW, kH);
    // Opacity runs from 0.8 in the middle to 0.98 at the corners, so a little of the scene stays
    // visible everywhere.
    c.each([](glm::vec2 p, Colour& col) { col = {0, 0, 0.01f, 0.8f + 0.18f * edge(p)}; });
    return {"flashlightDarkness", std::move(c)};
}

// Clear around the hair, so the face stands on whatever screen it is shown over.
Picture momFace() {
    Canvas c(512, 512, {0, 0, 0, 0});
    FaceLook look;
    look.centre = {256, 236};
    look.size = 230;
    paintFace(c, look);
    return {"momFace", std::move(c)};
}

// The giant head's skin, laid across its front by the mesh's own texture coordinates (a square
// 2.6 units across, centred 0.1 above the head's middle): the face fills it, the hair above.
Picture giantHeadFace() {
    Canvas c(512, 512, rgb(10, 8, 8));
    FaceLook look;
    look.centre = {256, 276};
    look.size = 226;
    look.shadowBehind = false;
    look.hairToEdges = true;
    look.seed = 7;
    paintFace(c, look);
    return {"giantHeadFace", std::move(c)};
}

Picture hatch(bool head) {
    Canvas c(256, 256);
    const glm::vec2 centre(128, 128);
    c.shape([&](glm::vec2 p) { return circle(p, centre, 124); }, [&](glm::vec2 p) {
        return mix(rgb(200, 200, 195), rgb(110, 110, 108), std::abs(p.y - 128) / 124);  // chrome rim
    });
    c.shape([&](glm::vec2 p) { return circle(p, centre, 100); }, [&](glm::vec2 p) {
        const float swirl = tileFbm(rotate(p, centre, glm::length(p - centre) / 60) / 30.0f, 16, 4, 68);
        return mix(rgb(20, 26, 30), rgb(50, 58, 62), swirl);  // dark water and clothes
    });
    if (head) {
        FaceLook look;
        look.centre = centre + glm::vec2(0, 6);
        look.size = 86;
        look.mouthOpen = 0.6f;
        look.alpha = 0.94f;
        look.seed = 3;
        paintFace(c, look);
    }
    c.shape([&](glm::vec2 p) { return std::max(std::abs(circle(p, centre, 82)) - 5, -(p.x - p.y + 40)); }, rgb(255, 255, 255, 0.18f));  // glass glint
    return {head ? "luckaHead" : "luckaNoHead", std::move(c)};
}

}  // namespace

void addOverlayPictures(std::vector<Picture>& out) {
    out.push_back(blood());
    out.push_back(claws());
    out.push_back(screenEffect());
    out.push_back(frost());
    out.push_back(darkness());
    out.push_back(hitMark());
    out.push_back({"blackScreen", Canvas(8, 8, {0, 0, 0, 1})});
    out.push_back(momFace());
    out.push_back(giantHeadFace());
    out.push_back(hatch(true));
    out.push_back(hatch(false));
}

}  // namespace tools
