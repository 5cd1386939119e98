// On-screen controls and labels: dark, worn, legible at a glance on a phone.

#include <algorithm>
#include <cmath>

#include "content/tools/Dsp.h"
#include "content/tools/Pictures.h"

namespace tools {
namespace {

const Colour kInk = rgb(8, 2, 2);

// The one button plate, drawn nine-sliced (a quarter of its height is the border, the rounded
// corners and the rim): a worn dark-red plate with a pale rim. Labels are screen text over it.
Picture buttonPlate() {
    Canvas c(512, 128);
    const glm::vec2 centre(256, 64), half(250, 58);
    // The plate's edge is 6 pixels in and its corner radius is 22, so the corners end at 28,
    // inside the 32-pixel border of the nine slices. Larger corners would run into the stretched
    // middle.
    c.shape([&](glm::vec2 p) { return roundedBox(p, centre, half, 22); }, [&](glm::vec2 p) {
        const float grime = tileFbm(p / 24.0f, 64, 4, 100);
        Colour col = mix(rgb(62, 18, 15), rgb(24, 6, 6), p.y / 128);
        // Grime darkens only where the noise passes 0.45; a value of 0.7 mixes in 0.4 of the dark
        // colour.
        col = mix(col, rgb(10, 3, 3), std::max(0.0f, grime - 0.45f) * 1.6f);
        col.w = 0.94f;
        return col;
    });
    // The rim, worn through in places
    c.shape([&](glm::vec2 p) { return std::abs(roundedBox(p, centre, half - glm::vec2(4), 18)) - 2.5f; }, [&](glm::vec2 p) {
        Colour col = rgb(168, 138, 112);
        // Wear changes the rim's opacity, not its colour: from 0.35 where the noise is low to
        // solid where it is above 0.6, so the plate shows through the worn stretches.
        col.w = 0.35f + 0.65f * smoothstep(0.35f, 0.6f, tileFbm(p / 10.0f, 64, 3, 107));
        return col;
    });
    return {"buttonPlate", std::move(c)};
}

// A round icon button: dark disc, pale rim; the picture is drawn over it.
Canvas iconPlate(unsigned seed) {
    // Returns the bare canvas, not a named picture, because the caller still has to draw the icon
    // on it. The seed varies the grime between buttons.
    Canvas c(256, 256);
    const glm::vec2 centre(128, 128);
    c.shape([&](glm::vec2 p) { return circle(p, centre, 118); }, [&](glm::vec2 p) {
        Colour col = mix(rgb(40, 36, 34), rgb(12, 10, 10), glm::length(p - centre) / 118);
        col = mix(col, rgb(6, 5, 5), std::max(0.0f, tileFbm(p / 20.0f, 64, 3, seed) - 0.5f) * 1.5f);
        col.w = 0.85f;
        return col;
    });
    // Taking the absolute distance to an outline and subtracting a half-width gives a line along
    // that outline. Here it covers radii 111 to 117, just inside the disc's edge at 118. The other
    // rims in these pictures are made the same way.
    c.shape([&](glm::vec2 p) { return std::abs(circle(p, centre, 114)) - 3; }, rgb(168, 138, 112, 0.9f));
    return c;
}

// The beam goes on first so that the head and lens, painted later, cover its near end. Unlit, the
// same outline is drawn in duller metal without a beam.
void torch(Canvas& c, bool lit) {
    const Colour metal = lit ? rgb(190, 185, 170) : rgb(110, 106, 100);
    if (lit) {
        // The beam, brightest at the lens
        c.shape([](glm::vec2 p) { return polygon(p, {{150, 112}, {226, 62}, {226, 194}, {150, 144}}); }, [](glm::vec2 p) {
            Colour col = rgb(255, 236, 160);
            // Opacity falls with distance from the lens at x = 150: 0.85 there, and about 0.13 at
            // the beam's far end, x = 226.
            col.w = 0.85f * (1 - (p.x - 150) / 90);
            return col;
        });
    }
    c.shape([](glm::vec2 p) { return roundedBox(p, {95, 128}, {45, 15}, 6); }, metal);
    c.shape([](glm::vec2 p) { return polygon(p, {{136, 110}, {160, 98}, {160, 158}, {136, 146}}); }, metal);
    c.shape([](glm::vec2 p) { return roundedBox(p, {95, 128}, {4, 9}, 2); }, rgb(40, 30, 30));  // the switch
    c.shape([](glm::vec2 p) { return roundedBox(p, {163, 128}, {4, 28}, 2); }, lit ? rgb(255, 250, 220) : rgb(70, 70, 75));
}

void foldedMap(Canvas& c, bool open) {
    const Colour paper = rgb(204, 186, 150), shade = rgb(160, 142, 110), ink = rgb(120, 30, 20);
    if (open) {
        c.shape([](glm::vec2 p) { return roundedBox(p, {128, 128}, {78, 60}, 3); }, paper);
        for (float x : {76.0f, 128.0f, 180.0f}) c.shape([x](glm::vec2 p) { return segment(p, {x, 70}, {x, 186}, 2); }, shade);
        c.shape([](glm::vec2 p) { return segment(p, {70, 150}, {120, 110}, 4); }, rgb(90, 80, 70));
        c.shape([](glm::vec2 p) { return segment(p, {120, 110}, {175, 130}, 4); }, rgb(90, 80, 70));
        // Taking the smaller of two distances joins the shapes, so both strokes of the cross are
        // painted as one.
        c.shape([](glm::vec2 p) { return std::min(segment(p, {165, 90}, {185, 110}, 6), segment(p, {185, 90}, {165, 110}, 6)); }, ink);
    } else {
        // three panels folded like an accordion
        const std::vector<std::vector<glm::vec2>> panels = {{{70, 80}, {110, 70}, {110, 186}, {70, 176}},
                                                            {{110, 70}, {150, 80}, {150, 176}, {110, 186}},
                                                            {{150, 80}, {190, 70}, {190, 186}, {150, 176}}};
        // Neighbouring panels share an edge and alternate in tone, which is what makes the flat
        // shapes read as folds: the middle one is shaded, the outer two are plain paper.
        for (std::size_t i = 0; i < panels.size(); ++i)
            c.shape([&, i](glm::vec2 p) { return polygon(p, panels[i]); }, i % 2 ? shade : paper);
        c.shape([](glm::vec2 p) { return std::min(segment(p, {160, 112}, {180, 132}, 6), segment(p, {180, 112}, {160, 132}, 6)); }, ink);
    }
}

void gear(Canvas& c) {
    const glm::vec2 centre(128, 128);
    const Colour metal = rgb(190, 180, 165);
    c.shape([&](glm::vec2 p) {
        float d = circle(p, centre, 52);
        // The sample point is rotated rather than the tooth, so a single box serves all eight.
        // Each tooth covers radii 46 to 78 and so overlaps the 52-pixel disc instead of floating
        // off it.
        for (int k = 0; k < 8; ++k) d = std::min(d, roundedBox(rotate(p, centre, static_cast<float>(k) * kPi / 4), centre + glm::vec2(62, 0), {16, 13}, 3));
        // Cuts the hub out by keeping only what lies outside the inner circle. It has to follow
        // the union; the button plate then shows through the hole.
        return std::max(d, -circle(p, centre, 22));
    }, metal);
}

Picture knob() {
    Canvas c(256, 256);
    const glm::vec2 centre(128, 128);
    c.shape([&](glm::vec2 p) { return circle(p, centre, 122); }, [&](glm::vec2 p) {
        const float r = glm::length(p - centre) / 122;
        Colour col = mix(rgb(215, 210, 200), rgb(120, 115, 110), r);
        // The knob is translucent throughout, from 0.55 at the middle to 0.4 at the edge, so the
        // game stays visible under the thumb.
        col.w = 0.55f - 0.15f * r;
        return col;
    });
    c.shape([&](glm::vec2 p) { return std::abs(circle(p, centre, 118)) - 3; }, rgb(240, 235, 225, 0.7f));
    for (int k = 0; k < 4; ++k)  // grip ridges
        c.shape([&, k](glm::vec2 p) { return std::abs(circle(p, centre, 30.0f + 18.0f * static_cast<float>(k))) - 1.5f; }, rgb(90, 85, 80, 0.35f));
    return {"joystickKnob", std::move(c)};
}

Picture ring() {
    Canvas c(256, 256);
    const glm::vec2 centre(128, 128);
    c.shape([&](glm::vec2 p) { return circle(p, centre, 124); }, rgb(20, 20, 20, 0.18f));
    c.shape([&](glm::vec2 p) { return std::abs(circle(p, centre, 118)) - 5; }, rgb(220, 215, 205, 0.55f));
    for (int k = 0; k < 4; ++k) {  // arrows at the four sides
        c.shape([&, k](glm::vec2 p) {
            // Turning the sample point by quarter turns repeats the one triangle at the top on all
            // four sides. It spans radii 94 to 110, just inside the ring's inner edge at 113.
            const glm::vec2 q = rotate(p, centre, -static_cast<float>(k) * kPi / 2);
            return polygon(q, {{128, 18}, {142, 34}, {114, 34}});
        }, rgb(220, 215, 205, 0.6f));
    }
    return {"joystickRing", std::move(c)};
}

Picture lookPad() {
    Canvas c(256, 256);
    const glm::vec2 centre(128, 128);
    c.shape([&](glm::vec2 p) { return roundedBox(p, centre, {122, 122}, 28); }, rgb(30, 30, 30, 0.2f));
    c.shape([&](glm::vec2 p) { return std::abs(roundedBox(p, centre, {118, 118}, 26)) - 2; }, rgb(220, 215, 205, 0.4f));
    c.shape([&](glm::vec2 p) { return std::abs(circle(p, centre, 26)) - 2.5f; }, rgb(220, 215, 205, 0.5f));  // an eye
    c.shape([&](glm::vec2 p) { return circle(p, centre, 9); }, rgb(220, 215, 205, 0.5f));
    return {"lookPad", std::move(c)};
}

Picture bookIcon() {
    Canvas c(128, 128);
    // The pages have the cover's size but sit 4 pixels further right. The cover, painted second,
    // hides all but a strip from x = 96 to 100, which reads as the page edges.
    c.shape([](glm::vec2 p) { return roundedBox(p, {66, 64}, {34, 46}, 4); }, rgb(230, 220, 195));  // pages
    c.shape([](glm::vec2 p) { return roundedBox(p, {62, 64}, {34, 46}, 5); }, [](glm::vec2 p) {
        return mix(rgb(120, 24, 20), rgb(70, 12, 10), tileFbm(p / 9.0f, 32, 3, 5));
    });
    c.shape([](glm::vec2 p) { return roundedBox(p, {62, 44}, {28, 4}, 1); }, rgb(200, 160, 70));
    c.shape([](glm::vec2 p) { return roundedBox(p, {62, 84}, {28, 4}, 1); }, rgb(200, 160, 70));
    c.shape([](glm::vec2 p) { return roundedBox(p, {31, 64}, {4, 46}, 2); }, rgb(50, 8, 6));  // spine
    return {"iconBook", std::move(c)};
}

Picture keyIcon() {
    Canvas c(128, 128);
    const Colour brass = rgb(200, 165, 80);
    // The larger of the disc's distance and the negated hole's leaves a ring with a clear middle.
    // The shank below starts at x = 50, inside the ring's edge at 58, so the two join.
    c.shape([](glm::vec2 p) { return std::max(circle(p, {36, 64}, 22), -circle(p, {36, 64}, 11)); }, brass);
    c.shape([](glm::vec2 p) { return roundedBox(p, {80, 64}, {30, 5}, 2); }, brass);
    c.shape([](glm::vec2 p) { return std::min(roundedBox(p, {100, 76}, {4, 10}, 1), roundedBox(p, {88, 74}, {4, 7}, 1)); }, brass);
    return {"iconKey", std::move(c)};
}

Picture healthFrame() {
    Canvas c(64, 512);
    // A translucent backing with its rim drawn over it; the moving part of the bar is a separate
    // picture, healthBarFill.
    c.shape([](glm::vec2 p) { return roundedBox(p, {32, 256}, {28, 252}, 10); }, rgb(10, 6, 6, 0.6f));
    c.shape([](glm::vec2 p) { return std::abs(roundedBox(p, {32, 256}, {26, 250}, 9)) - 2.5f; }, rgb(170, 150, 130, 0.9f));
    return {"healthBarFrame", std::move(c)};
}

Picture healthFill() {
    // White, so the bar's colour tints it; a little lighter down the middle.
    Canvas c(32, 256);
    c.each([](glm::vec2 p, Colour& col) {
        const float across = 1 - std::abs(p.x - 16) / 16;
        // Brightness rises from about 0.75 at the sides to about 1 down the middle, with a slight
        // mottling. The channels are equal, so a tint keeps its hue, and every pixel is opaque.
        const float v = 0.75f + 0.25f * across + 0.05f * (tileFbm(p / 6.0f, 8, 3, 9) - 0.5f);
        col = {v, v, v, 1};
    });
    return {"healthBarFill", std::move(c)};
}

Picture sign() {
    Canvas c(1024, 192);
    c.shape([](glm::vec2 p) {
        // Noise added to the distance moves the outline in or out by up to 7 pixels, which gives a
        // torn edge. The box leaves 22 pixels at the sides and 18 above and below, so the bulges
        // are not cut off by the canvas.
        const float ragged = 14 * (tileFbm(p / 18.0f, 64, 4, 21) - 0.5f);
        return roundedBox(p, {512, 96}, {490, 78}, 10) + ragged;
    }, [](glm::vec2 p) {
        Colour col = mix(rgb(26, 20, 16), rgb(8, 6, 5), tileFbm(p / 40.0f, 32, 4, 22));
        col.w = 0.82f;
        return col;
    });
    return {"signBackground", std::move(c)};
}

Picture sliderTrack() {
    Canvas c(512, 32);
    // The corner radius equals the half-height, 8, so the track's ends are half circles.
    c.shape([](glm::vec2 p) { return roundedBox(p, {256, 16}, {250, 8}, 8); }, rgb(15, 12, 12, 0.85f));
    c.shape([](glm::vec2 p) { return std::abs(roundedBox(p, {256, 16}, {249, 7}, 7)) - 1.5f; }, rgb(168, 138, 112, 0.9f));
    return {"sliderTrack", std::move(c)};
}

Picture sliderThumb() {
    Canvas c(64, 64);
    c.shape([](glm::vec2 p) { return circle(p, {32, 32}, 28); }, [](glm::vec2 p) {
        // The shading is measured from (26, 26), up and left of the thumb's centre at (32, 32), so
        // the light seems to come from the upper left.
        return mix(rgb(232, 220, 196), rgb(140, 120, 100), glm::length(p - glm::vec2(26, 26)) / 34);
    });
    c.shape([](glm::vec2 p) { return std::abs(circle(p, {32, 32}, 27)) - 2; }, kInk);
    return {"sliderThumb", std::move(c)};
}

// The menu's backdrop: a house black against a cold moonlit sky, dead trees and ground fog.
Picture menuBackground() {
    // Layers are painted from back to front: sky, glow, moon, house, windows, trees, then ground
    // and fog. Later ones cover earlier ones, so the order is part of the picture.
    Canvas c(1024, 576);
    c.each([](glm::vec2 p, Colour& col) {
        col = mix(rgb(22, 28, 44), rgb(3, 3, 6), p.y / 576);
        // Dividing x by 160 and y by only 60 stretches the noise sideways into flat banks of
        // cloud. The fog below uses the same trick.
        const float cloud = tileFbm(p / glm::vec2(160, 60), 16, 5, 31);
        col = mix(col, rgb(40, 44, 58), std::max(0.0f, cloud - 0.5f) * 1.2f);
    });
    c.shape([](glm::vec2 p) { return circle(p, {790, 120}, 110); }, [](glm::vec2 p) {
        Colour g = rgb(200, 210, 220);
        // The glow fades with the square of the distance left to its edge: 0.25 at the centre,
        // about 0.085 at the moon's rim, nothing at 110 pixels. The moon is painted over its
        // middle.
        g.w = 0.25f * std::pow(std::max(0.0f, 1 - glm::length(p - glm::vec2(790, 120)) / 110), 2.0f);
        return g;
    });
    c.shape([](glm::vec2 p) { return circle(p, {790, 120}, 46); }, [](glm::vec2 p) {
        return mix(rgb(225, 228, 215), rgb(170, 172, 160), tileFbm(p / 12.0f, 32, 3, 32));
    });
    const Colour black = rgb(4, 4, 6);
    // the house
    c.shape([](glm::vec2 p) {
        // Body, chimney and wing are merged into one distance, so the house is painted as a single
        // silhouette.
        float d = polygon(p, {{300, 520}, {300, 300}, {470, 190}, {640, 300}, {640, 520}});
        d = std::min(d, roundedBox(p, {560, 230}, {14, 50}, 1));              // chimney
        d = std::min(d, polygon(p, {{620, 520}, {620, 350}, {700, 300}, {780, 350}, {780, 520}}));  // wing
        return d;
    }, black);
    c.shape([](glm::vec2 p) { return roundedBox(p, {400, 360}, {22, 30}, 1); }, rgb(120, 90, 40, 0.9f));  // one lit window
    // The glazing bars run exactly from edge to edge of the lit window, 330 to 390 down and 378 to
    // 422 across. If the window moves, these must move too.
    c.shape([](glm::vec2 p) { return std::min(segment(p, {400, 330}, {400, 390}, 3), segment(p, {378, 360}, {422, 360}, 3)); }, black);
    for (glm::vec2 w : {glm::vec2(540, 360), glm::vec2(470, 260), glm::vec2(700, 400)})
        c.shape([w](glm::vec2 p) { return roundedBox(p, w, {18, 26}, 1); }, rgb(14, 16, 22));
    // dead trees: crooked trunks with branches
    Rng rng(33);
    // The two lists run in parallel: widths[i] belongs to limbs[i], so each push to one needs a
    // push to the other.
    std::vector<std::pair<glm::vec2, glm::vec2>> limbs;
    std::vector<float> widths;
    // Grows a tree by recursion: adds one limb, then two thinner, shorter ones from its tip,
    // bending to either side. It is a std::function because a plain lambda cannot call itself by
    // name.
    std::function<void(glm::vec2, float, float, float, int)> grow = [&](glm::vec2 from, float angle, float length, float width, int depth) {
        // Angle 0 points up, since y runs down the canvas, and positive angles lean right.
        const glm::vec2 to = from + glm::vec2(std::sin(angle), -std::cos(angle)) * length;
        limbs.push_back({from, to});
        widths.push_back(width);
        // The limb is stored before this test, so the outermost twigs are drawn as well. A start
        // depth of 5 gives 1 + 2 + 4 + 8 + 16 + 32 = 63 limbs.
        if (depth == 0) return;
        grow(to, angle + rng.range(-0.7f, -0.2f), length * rng.range(0.6f, 0.8f), width * 0.65f, depth - 1);
        grow(to, angle + rng.range(0.2f, 0.7f), length * rng.range(0.6f, 0.8f), width * 0.65f, depth - 1);
    };
    grow({140, 560}, -0.08f, 130, 16, 5);
    // Both trees draw from the same generator, so changing the first one's depth also reshapes
    // this one.
    grow({900, 570}, 0.1f, 110, 13, 5);
    c.shape([&](glm::vec2 p) {
        float d = 1e9f;
        // Measures against all 126 limbs for each sampled point, and every extra level of depth
        // about doubles that work.
        for (std::size_t i = 0; i < limbs.size(); ++i) d = std::min(d, segment(p, limbs[i].first, limbs[i].second, widths[i]));
        return d;
    }, black);
    c.each([](glm::vec2 p, Colour& col) {  // ground and fog
        if (p.y > 520) col = mix(col, rgb(6, 6, 8), 0.9f);
        // Fog starts at y = 430, is at half strength by 495 and full from 560 down, before the
        // noise breaks it up. Being last, it also veils the feet of the house and the trees.
        const float fog = smoothstep(430, 560, p.y) * tileFbm(p / glm::vec2(120, 30), 16, 4, 34);
        col = mix(col, rgb(70, 76, 88), fog * 0.6f);
    });
    return {"menuBackground", std::move(c)};
}

// "You are here" on the map: a red arrow with a pale rim, pointing `eighths` of a turn
// clockwise from the map's north (up), one picture per heading since screen pictures do not turn.
Picture mapMarker(int eighths) {
    Canvas c(64, 64);
    const glm::vec2 m{32, 32};
    const float turn = static_cast<float>(eighths) * kPi / 4;
    auto at = [&](float x, float y) { return rotate(m + glm::vec2(x, y), m, turn); };
    // Tip, right barb, notch and left barb, as offsets from the centre. The furthest is 27 pixels
    // out, and the rim adds 3, so the marker stays within the 32-pixel half-width at every
    // heading.
    const std::vector<glm::vec2> arrow = {at(0, -27), at(17, 20), at(0, 10), at(-17, 20)};
    // Subtracting 3 from the distance grows the arrow by 3 pixels all round. The red one, painted
    // on top at its true size, leaves that margin as the rim.
    c.shape([&](glm::vec2 p) { return polygon(p, arrow) - 3; }, rgb(250, 235, 200));
    c.shape([&](glm::vec2 p) { return polygon(p, arrow); }, rgb(200, 20, 16));
    return {"mapMarker" + std::to_string(eighths), std::move(c)};
}

}  // namespace

// Appends to out and leaves what is already there. Most painters return a finished, named picture;
// the five round buttons are put together here from a plate and an icon.
void addGuiPictures(std::vector<Picture>& out) {
    for (int eighths = 0; eighths < 8; ++eighths) out.push_back(mapMarker(eighths));
    out.push_back(buttonPlate());

    // Each button gets its own plate and seed, since the icons are painted straight onto the
    // canvas and a shared one would collect them all.
    Canvas on = iconPlate(1), off = iconPlate(2), mapOpen = iconPlate(3), mapFolded = iconPlate(4), options = iconPlate(5);
    torch(on, true);
    torch(off, false);
    // The red bar that marks the light as off has to come after torch, or the torch would cover
    // it.
    off.shape([](glm::vec2 p) { return segment(p, {70, 70}, {186, 186}, 12); }, rgb(160, 20, 16));
    foldedMap(mapOpen, true);
    foldedMap(mapFolded, false);
    gear(options);
    // The canvases are moved into the list, so any further drawing on them belongs above this
    // point.
    out.push_back({"buttonFlashlightOn", std::move(on)});
    out.push_back({"buttonFlashlightOff", std::move(off)});
    out.push_back({"buttonMapOpen", std::move(mapOpen)});
    out.push_back({"buttonMapFolded", std::move(mapFolded)});
    out.push_back({"buttonOptions", std::move(options)});

    out.push_back(knob());
    out.push_back(ring());
    out.push_back(lookPad());
    out.push_back(bookIcon());
    out.push_back(keyIcon());
    out.push_back(healthFrame());
    out.push_back(healthFill());
    out.push_back(sign());
    out.push_back(sliderTrack());
    out.push_back(sliderThumb());
    out.push_back(menuBackground());
}

}  // namespace tools
