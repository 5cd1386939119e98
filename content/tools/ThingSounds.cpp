// Pick-ups, the interface, hits and the scares.

#include <algorithm>

#include "content/tools/Sounds.h"

namespace tools {
namespace {

Signal tick(Rng& rng, float hz, float weight) {
    // The upper partials sit at 1.8 and 3.1 times hz, off the harmonic series, so it sounds like a
    // click and not a note.
    Signal s = modal({{hz, 0.02f, 1}, {hz * 1.8f, 0.015f, 0.5f}, {hz * 3.1f, 0.01f, 0.3f}}, 0.05f, rng);
    mixAt(s, burst(0.006f, 0.0002f, 0.004f, 2000, 12000, rng), 0, 0.6f);
    gain(s, weight);
    return s;
}

// Paper: crackles that come in bunches as the sheet bends, over a soft rustle.
Signal paper(Rng& rng, float length, int crackles, float brightness) {
    // The squared sine peaks three times, at 1/6, 1/2 and 5/6 of the length, which makes the
    // bunches; the 0.3 floor leaves some crackle between them.
    Signal s = grains(length, crackles, 0.003f, 1200 * brightness, 9000, rng,
                      [=](float t) { return 0.3f + 0.7f * std::pow(std::sin(kPi * 3 * t / length), 2.0f); });
    Signal rustle = pink(samples(length), rng);
    highpass(rustle, 1500);
    envelope(rustle, [=](float t) { return std::sin(kPi * std::clamp(t / length, 0.0f, 1.0f)); });
    // Sets the rustle to 0.3 of the crackles' peak however loud either came out. The 1e-6 floor
    // avoids dividing by zero on silence.
    mixAt(s, rustle, 0, 0.3f * peak(s) / std::max(peak(rustle), 1e-6f));
    return s;
}

Signal keyJingle(Rng& rng, float length, int hits) {
    // Starts empty and takes its length from the rings mixed into it.
    Signal s;
    for (int i = 0; i < hits; ++i) {
        const float hz = rng.range(2200, 5200);
        Signal k = modal({{hz, 0.25f, 1}, {hz * 2.71f, 0.15f, 0.5f}, {hz * 1.41f, 0.2f, 0.4f}}, 0.3f, rng);
        mixAt(s, k, rng.range(0, length), rng.range(0.3f, 1.0f));
    }
    return s;
}

// The first frame of a scare: a crack of broadband noise and a slammed piece of metal, all of
// it in the band a phone plays, so the jump lands at once on any speaker.
Signal hit(Rng& rng) {
    Signal s = burst(0.06f, 0.0002f, 0.04f, 900, 9000, rng);
    mixAt(s, modal({{340, 0.35f, 1}, {790, 0.3f, 0.8f}, {1470, 0.25f, 0.6f}, {2310, 0.2f, 0.45f}, {3650, 0.12f, 0.3f}}, 0.4f, rng), 0, 0.5f);
    envelope(s, [](float t) { return std::min(1.0f, t / 0.0005f); });
    return s;
}

// A stinger: a loud dissonant string cluster, bright at once and darkening, over a body an
// octave down and a bow scraping high up.
Signal stinger(Rng& rng, float root, float length) {
    Signal s(samples(length), 0.0f);
    const float ratios[] = {1.0f, 1.0595f, 1.4142f, 1.4983f, 2.0f, 2.1189f, 2.9966f};
    for (float r : ratios) {
        double phase = rng.uniform();
        const float f = root * r;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = seconds(i);
            phase += f * (1 + 0.004 * std::sin(kTau * 5.5f * t + r)) / kRate;
            phase -= std::floor(phase);
            s[i] += 0.25f * static_cast<float>(1 - 2 * phase);
        }
    }
    sweepLowpass(s, [](float t) { return 1500 + 6000 * std::exp(-t * 1.5f); }, 1.0f);
    envelope(s, [=](float t) { return std::min(1.0f, t / 0.002f) * std::exp(-t * 2.2f / length * 2) * std::min(1.0f, (length - t) / 0.3f); });
    Signal body(samples(length));
    double phase = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const float t = seconds(i);
        phase += root * (0.5f + 0.3f * std::exp(-t * 8)) / kRate;
        const double x = 2 * std::numbers::pi * phase;
        body[i] = static_cast<float>(std::sin(x) + 0.6 * std::sin(2 * x) + 0.4 * std::sin(3 * x)) * std::exp(-t * 3.0f) *
                  std::min(1.0f, (length - t) / 0.3f);
    }
    mixAt(s, body, 0, 0.5f);
    const float scrapeLength = 0.9f * length;
    Signal scrape = friction(scrapeLength, [=](float t) { return 900 - 500 * t / scrapeLength; }, 0.3f,
                             {{2600, 0.02f, 1}, {3900, 0.015f, 0.6f}, {5300, 0.01f, 0.3f}}, rng);
    envelope(scrape, [=](float t) { return std::exp(-t * 3 / scrapeLength) * std::clamp((scrapeLength - t) / 0.2f, 0.0f, 1.0f); });
    mixAt(s, scrape, 0, 0.3f * peak(s) / std::max(peak(scrape), 1e-6f));
    softClip(s, 1.8f);
    return reverb(s, {0.8f, 0.4f, 0.35f}, 1.5f);
}

// A scare as it is heard: the hit on its first frame, the stinger under it.
Signal scare(Rng& rng, float root, float length) {
    Signal s = stinger(rng, root, length);
    mixAt(s, hit(rng), 0, peak(s));
    return s;
}

Signal whoosh(Rng& rng, float length) {
    Signal s = pink(samples(length), rng);
    sweepBandpass(s, [=](float t) { return 300 + 2500 * std::pow(t / length, 2.0f); }, 2.0f);
    // Swells until the last 30 ms, then drops to zero. Callers place the impact near that end,
    // such as the slap at 0.17 s of a 0.18 s swipe.
    envelope(s, [=](float t) { return std::pow(std::clamp(t / length, 0.0f, 1.0f), 2.0f) * std::min(1.0f, (length - t) / 0.03f); });
    return s;
}

Sound done(Signal s, float level, const Room& room = {0.35f, 0.5f, 0.18f}, float tail = 0.4f) {
    s = reverb(s, room, tail);
    highpass(s, 30);
    trimTail(s, -50);
    fadeOut(s, 0.04f);
    normalize(s, level);
    return once(std::move(s));
}

}  // namespace

void addThingSounds(std::vector<SoundRecipe>& out) {
    out.push_back({"pickUpBook", SoundKind::Effect, 5301, [](Rng& rng) {
        // A book lifted: pages flutter, then the cover shuts with a soft leathery thump.
        Signal s = paper(rng, 0.35f, 120, 1.0f);
        gain(s, 0.5f);
        Signal thump = burst(0.12f, 0.002f, 0.08f, 80, 900, rng);
        mixAt(s, thump, 0.32f, 1.5f * peak(s) / std::max(peak(thump), 1e-6f));
        return done(s, 0.8f);
    }});
    out.push_back({"pickUpKey", SoundKind::Effect, 5302, [](Rng& rng) { return done(keyJingle(rng, 0.35f, 9), 0.75f); }});
    out.push_back({"pickUpMap", SoundKind::Effect, 5303, [](Rng& rng) { return done(paper(rng, 0.6f, 260, 0.9f), 0.7f); }});
    out.push_back({"mapOpen", SoundKind::Effect, 5304, [](Rng& rng) { return done(paper(rng, 0.75f, 320, 0.8f), 0.7f); }});
    out.push_back({"mapClose", SoundKind::Effect, 5305, [](Rng& rng) {
        Signal s = paper(rng, 0.4f, 150, 1.0f);
        Signal flap = burst(0.08f, 0.003f, 0.05f, 150, 1500, rng);
        mixAt(s, flap, 0.36f, 1.2f * peak(s) / std::max(peak(flap), 1e-6f));
        return done(s, 0.7f);
    }});
    out.push_back({"buttonClick", SoundKind::Effect, 5306, [](Rng& rng) {
        Signal s = tick(rng, 1700, 1);
        mixAt(s, tick(rng, 900, 0.4f), 0.004f);
        return done(s, 0.6f, {0.2f, 0.5f, 0.1f}, 0.2f);
    }});
    out.push_back({"flashlightSwitch", SoundKind::Effect, 5307, [](Rng& rng) {
        // Press and release of a plastic slide switch.
        Signal s = tick(rng, 3600, 1);
        mixAt(s, tick(rng, 2900, 0.6f), 0.07f);
        return done(s, 0.6f, {0.2f, 0.5f, 0.1f}, 0.2f);
    }});
    out.push_back({"hitHand", SoundKind::Effect, 5308, [](Rng& rng) {
        // The mother's hand: a swipe through the air, the slap, a tear.
        Signal s = whoosh(rng, 0.18f);
        gain(s, 0.4f);
        Signal slap = burst(0.09f, 0.0005f, 0.05f, 600, 5000, rng);
        mixAt(slap, burst(0.15f, 0.001f, 0.09f, 50, 400, rng), 0, 0.9f);
        mixAt(s, slap, 0.17f, 1.0f);
        Signal tear = grains(0.2f, 90, 0.002f, 2000, 8000, rng, [](float t) { return adsr(t, 0.01f, 0.15f); });
        mixAt(s, tear, 0.19f, 0.5f);
        softClip(s, 1.5f);
        return done(s, 0.9f);
    }});
    out.push_back({"hitBite", SoundKind::Effect, 5309, [](Rng& rng) {
        // The baby's bite: teeth click, flesh crunches, a wet squelch.
        Signal s = tick(rng, 2600, 0.8f);
        mixAt(s, grains(0.25f, 160, 0.003f, 600, 6000, rng, [](float t) { return adsr(t, 0.01f, 0.18f); }), 0.02f, 1.0f);
        Signal wet = burst(0.3f, 0.01f, 0.25f, 0, 0, rng);
        sweepBandpass(wet, [](float t) { return 1200 - 3000 * t; }, 5);
        mixAt(s, wet, 0.05f, 0.7f * peak(s) / std::max(peak(wet), 1e-6f));
        mixAt(s, burst(0.12f, 0.001f, 0.08f, 50, 500, rng), 0.02f, 0.4f);
        return done(s, 0.9f);
    }});
    out.push_back({"velmoraBigHead", SoundKind::Scare, 5310, [](Rng& rng) {
        // Velmora's face fills the view: the hit, the stinger, and the air she pushed before her
        // rushing past after.
        Signal s = scare(rng, 184, 2.6f);
        Signal rush = whoosh(rng, 0.5f);
        std::reverse(rush.begin(), rush.end());
        mixAt(s, rush, 0.02f, 0.4f * peak(s) / std::max(peak(rush), 1e-6f));
        return done(s, 0.95f, {0.6f, 0.4f, 0.2f}, 0.6f);
    }});
    out.push_back({"washerLuckaHead", SoundKind::Scare, 5311, [](Rng& rng) {
        // A head behind the washer's glass: a bang on the hatch and a high screech.
        Signal s = modal({{420, 0.6f, 1}, {1130, 0.4f, 0.6f}, {2300, 0.3f, 0.4f}, {3700, 0.2f, 0.2f}}, 0.8f, rng);
        mixAt(s, burst(0.05f, 0.0002f, 0.03f, 300, 6000, rng), 0, 0.8f);
        mixAt(s, stinger(rng, 277, 2.2f), 0.0f, 0.8f);
        return done(s, 0.95f);
    }});
    out.push_back({"scareStinger", SoundKind::Scare, 5312, [](Rng& rng) { return done(scare(rng, 220, 2.4f), 0.95f); }});
}

}  // namespace tools
