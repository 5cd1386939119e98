// Footsteps: one step is a few layers (the heel's thud, the surface's own sound, a scuff). The
// player's are single steps, several takes of each surface, that the game picks among as he
// walks; the enemies' are loops that place steps around a circle so their tails run into its
// start.

#include <algorithm>
#include <string>

#include "content/tools/Sounds.h"

namespace tools {
namespace {

constexpr int kPlayerSteps = 7;  // takes of each surface

// weight scales the thud and the crunch, so the same function serves for a heavy heel and a light
// toe.
Signal dirtStep(Rng& rng, float weight) {
    Signal s = burst(0.14f, 0.004f, 0.09f, 50, 350, rng);
    gain(s, 0.9f * weight);
    // Soil and grit crunching under the sole
    mixAt(s, grains(0.18f, 90, 0.0025f, 900, 7000, rng, [](float t) { return adsr(t, 0.015f, 0.12f); }), 0.0f, 0.9f * weight);
    // Starts 0.03 s late and keeps its level whatever the weight, so it stands out more in a light
    // step.
    mixAt(s, burst(0.22f, 0.03f, 0.16f, 500, 2600, rng), 0.03f, 0.18f);  // scuff
    return s;
}

// A floorboard rubbing on its nail as the weight comes onto it: stick-slip through the
// board's ringing in 600 Hz to 2.4 kHz.
Signal boardCreak(Rng& rng, float length, float level) {
    const float f = rng.range(0.8f, 1.2f);
    Signal c = friction(length, [length](float t) { return 170 - 73 * t / length; }, 0.25f,
                        {{720 * f, 0.05f, 1}, {1460 * f, 0.04f, 0.5f}, {2350 * f, 0.03f, 0.3f}}, rng);
    envelope(c, [length](float t) { return std::sin(kPi * std::clamp(t / length, 0.0f, 1.0f)); });
    normalize(c, level);
    return c;
}

// The mother's heavy tread: the floor's low body and, now and then, a creak.
Signal woodStep(Rng& rng, float weight, float pitch, bool creak) {
    Signal s = modal({{95 * pitch, 0.13f, 1},
                      {178 * pitch, 0.1f, 0.6f},
                      {305 * pitch, 0.08f, 0.4f},
                      {530 * pitch, 0.05f, 0.25f},
                      {910 * pitch, 0.03f, 0.12f}},
                     0.3f, rng);
    envelope(s, [](float t) { return std::min(1.0f, t / 0.002f); });
    gain(s, weight);
    mixAt(s, burst(0.03f, 0.0008f, 0.02f, 1500, 7000, rng), 0, 0.35f * weight);
    if (creak) mixAt(s, boardCreak(rng, 0.28f, 0.22f * weight), 0.04f);
    return reverb(s, {0.35f, 0.5f, 0.18f}, 0.4f);
}

// The house's floor under the player: the heel knocks a board (its ringing in 300 Hz to 3 kHz,
// a short low thump under it), the board creaks as the weight comes on, the toe follows.
Signal playerWoodStep(Rng& rng) {
    const float board = rng.range(0.9f, 1.12f);  // no two boards alike
    Signal s = modal({{330 * board, 0.07f, 1},
                      {610 * board, 0.06f, 0.8f},
                      {1040 * board, 0.045f, 0.55f},
                      {1650 * board, 0.035f, 0.35f},
                      {2480 * board, 0.025f, 0.2f}},
                     0.2f, rng);
    envelope(s, [](float t) { return std::min(1.0f, t / 0.0015f); });
    mixAt(s, modal({{115 * board, 0.09f, 1}, {190 * board, 0.07f, 0.5f}}, 0.15f, rng), 0, 0.45f);
    mixAt(s, burst(0.025f, 0.0006f, 0.015f, 1800, 7000, rng), 0, 0.3f);  // the sole's edge
    Signal toe = modal({{420 * board, 0.05f, 1}, {890 * board, 0.04f, 0.5f}, {1900 * board, 0.03f, 0.25f}}, 0.12f, rng);
    mixAt(s, toe, rng.range(0.05f, 0.07f), 0.35f);
    // Most boards give a little; some complain.
    const float creak = rng.uniform() < 0.4f ? rng.range(0.35f, 0.55f) : rng.range(0.08f, 0.18f);
    mixAt(s, boardCreak(rng, rng.range(0.18f, 0.3f), creak * peak(s)), 0.02f);
    highpass(s, 90);
    return reverb(s, {0.35f, 0.5f, 0.18f}, 0.35f);
}

Signal concreteStep(Rng& rng, float weight) {
    Signal s = burst(0.045f, 0.0005f, 0.03f, 1800, 9500, rng);
    gain(s, 0.8f * weight);
    mixAt(s, burst(0.09f, 0.001f, 0.05f, 70, 500, rng), 0, 0.7f * weight);
    // Grit enters 10 ms after the click and isn't scaled by weight.
    mixAt(s, grains(0.12f, 30, 0.0015f, 2500, 9500, rng, [](float t) { return adsr(t, 0.005f, 0.08f); }), 0.01f, 0.4f);
    return reverb(s, {0.65f, 0.3f, 0.32f}, 0.8f);
}

// Steps every `period` seconds, heel then a lighter toe, left and right a little unlike.
template <class Step>
Sound stepLoop(int steps, float period, Rng& rng, Step step, float level) {
    Sound out = looped(Signal(samples(static_cast<float>(steps) * period), 0.0f));
    for (int i = 0; i < steps; ++i) {
        const float at = (static_cast<float>(i) + 0.1f) * period + rng.range(-0.012f, 0.012f);
        const float weight = (i % 2 ? 0.85f : 1.0f) * rng.range(0.9f, 1.0f);
        mixWrapped(out.left, step(rng, weight), at);
        mixWrapped(out.left, step(rng, 0.35f * weight), at + 0.055f);
    }
    normalize(out.left, level);
    return out;
}

// One of the player's steps: a heel then a lighter toe, each its own take.
Sound singleStep(Signal s, float level) {
    highpass(s, 60);
    trimTail(s, -50);
    fadeOut(s, 0.03f);
    normalize(s, level);
    return once(std::move(s));
}

Signal heelAndToe(Rng& rng, Signal (*surface)(Rng&, float)) {
    Signal s = surface(rng, rng.range(0.9f, 1.0f));
    mixAt(s, surface(rng, rng.range(0.3f, 0.4f)), rng.range(0.045f, 0.065f));
    return s;
}

Signal babyHand(Rng& rng, float weight) {
    // Skin on a floor: a wet, short slap.
    Signal s = burst(0.06f, 0.0006f, 0.035f, 700, 4500, rng);
    // Given no band here; the sweep on the next line shapes it, falling from 900 to 540 Hz over
    // its 0.09 s.
    Signal squelch = burst(0.09f, 0.004f, 0.07f, 0, 0, rng);
    sweepBandpass(squelch, [](float t) { return 900 - 4000 * t; }, 4);
    mixAt(s, squelch, 0.005f, 0.6f);
    gain(s, weight);
    return reverb(s, {0.35f, 0.5f, 0.18f}, 0.35f);
}

Signal babyKnee(Rng& rng, float weight) {
    Signal s = modal({{125, 0.07f, 1}, {260, 0.05f, 0.5f}, {470, 0.03f, 0.2f}}, 0.15f, rng);
    envelope(s, [](float t) { return std::min(1.0f, t / 0.003f); });
    mixAt(s, burst(0.06f, 0.002f, 0.04f, 60, 500, rng), 0, 0.8f);
    // The extra 0.6 keeps knees softer than hands: a knee at 0.9 comes out at 0.54.
    gain(s, weight * 0.6f);
    return reverb(s, {0.35f, 0.5f, 0.18f}, 0.35f);
}

// A crawl: hand, knee, other hand, other knee.
Sound crawlLoop(int cycles, float cycle, Rng& rng) {
    Sound out = looped(Signal(samples(static_cast<float>(cycles) * cycle), 0.0f));
    for (int c = 0; c < cycles; ++c) {
        const float base = static_cast<float>(c) * cycle;
        mixWrapped(out.left, babyHand(rng, 1.0f), base + 0.02f);
        mixWrapped(out.left, babyKnee(rng, 0.9f), base + cycle * 0.22f);
        mixWrapped(out.left, babyHand(rng, 0.85f), base + cycle * 0.5f + rng.range(-0.01f, 0.01f));
        mixWrapped(out.left, babyKnee(rng, 0.8f), base + cycle * 0.73f);
    }
    normalize(out.left, 0.8f);
    return out;
}

// The mother drags one foot after the heavy step.
Signal motherStep(Rng& rng, float weight, bool drag) {
    Signal s = woodStep(rng, weight, 0.75f, rng.uniform() < 0.4f);
    if (drag) {
        // The drag begins 0.12 s after the footfall and its band rises from 500 to 905 Hz.
        // stepLoop calls this for heel and toe alike, so both get a drag, scaled by their weight.
        Signal d = burst(0.45f, 0.12f, 0.4f, 150, 1800, rng);
        sweepBandpass(d, [](float t) { return 500 + 900 * t; }, 1.2f);
        normalize(d, 0.25f * weight);
        mixAt(s, d, 0.12f);
    }
    return s;
}

}  // namespace

void addStepSounds(std::vector<SoundRecipe>& out) {
    const SoundKind step = SoundKind::Step;
    // The player's takes: seeds 1111 on for dirt, 1121 on for wood, 1131 on for concrete.
    for (int take = 1; take <= kPlayerSteps; ++take) {
        const std::string n = std::to_string(take);
        const auto seed = static_cast<std::uint64_t>(take);
        out.push_back({"footstepDirt" + n, step, 1110 + seed, [](Rng& r) { return singleStep(heelAndToe(r, dirtStep), 0.7f); }});
        out.push_back({"footstepWood" + n, step, 1120 + seed, [](Rng& r) { return singleStep(playerWoodStep(r), 0.7f); }});
        out.push_back({"footstepConcrete" + n, step, 1130 + seed, [](Rng& r) { return singleStep(heelAndToe(r, concreteStep), 0.7f); }});
    }
    out.push_back({"momStepsWalk", step, 1104, [](Rng& r) {
                       return stepLoop(4, 0.8f, r, [](Rng& q, float w) { return motherStep(q, w, true); }, 0.85f);
                   }});
    out.push_back({"momStepsFollow", step, 1105, [](Rng& r) {
                       return stepLoop(6, 0.38f, r, [](Rng& q, float w) { return motherStep(q, w * 1.2f, false); }, 0.9f);
                   }});
    out.push_back({"babyCrawlWalk", step, 1106, [](Rng& r) { return crawlLoop(2, 1.0f, r); }});
    out.push_back({"babyCrawlFollow", step, 1107, [](Rng& r) { return crawlLoop(4, 0.5f, r); }});
}

}  // namespace tools
