// Doors, wardrobes, lockers and locks: creaks are stick-slip friction through the door's wooden
// body; latches, keys and lockers are struck metal; closing is the door's body thudding into
// its frame. A sound plays as its door's swing starts and lasts as long as the swing (the
// house's clips: a room door 1 s, the entrance 1.6 s, wardrobes and lockers 1 s; the cabinets,
// 0.8 s, share the wardrobes' sounds); a shut lands where the swing ends.

#include <algorithm>

#include "content/tools/Sounds.h"

namespace tools {
namespace {

// The resonances of a wooden door leaf and of a small cupboard door.
const std::vector<Mode> kDoorBody = {{240, 0.03f, 1}, {610, 0.025f, 0.8f}, {1380, 0.02f, 0.5f}, {2600, 0.015f, 0.3f}};
const std::vector<Mode> kCupboardBody = {{520, 0.04f, 1}, {1250, 0.035f, 0.7f}, {2500, 0.03f, 0.4f}, {4100, 0.02f, 0.2f}};

constexpr float kRoomDoorSwing = 1.0f, kEntranceSwing = 1.6f, kCupboardSwing = 1.0f;

// A hinge under load: it does not hum, it sticks and slips. The slips come as a few grabs over
// the swing, each a run of clicks whose rate climbs as the pin lets go and falls as it catches
// again, uneven in spacing and strength, rung through the door's body.
Signal creak(Rng& rng, float length, float slowHz, float fastHz, const std::vector<Mode>& body) {
    struct Grab {
        float at, length, rate;
    };
    std::vector<Grab> grabs;
    for (float t = rng.range(0.0f, 0.04f); t < length - 0.05f;) {
        const float g = std::min(rng.range(0.12f, 0.3f), length - t);
        grabs.push_back({t, g, rng.range(0.6f, 1.0f)});
        t += g + rng.range(0.0f, 0.05f);
    }
    Signal s = friction(length, [=](float t) {
        for (const Grab& g : grabs)
            if (t >= g.at && t < g.at + g.length) {
                const float x = (t - g.at) / g.length;
                const float swing = std::sin(kPi * std::clamp(t / length, 0.0f, 1.0f));  // fastest mid-swing
                return (slowHz + (fastHz - slowHz) * swing * g.rate) * (0.7f + 0.6f * std::sin(kPi * x));
            }
        return 0.0f;
    }, 0.18f, body, rng);
    envelope(s, [=](float t) {
        float loud = 0;
        for (const Grab& g : grabs)
            if (t >= g.at && t < g.at + g.length) loud = std::sin(kPi * (t - g.at) / g.length) * (0.6f + 0.4f * g.rate);
        return std::pow(loud, 0.5f) * std::min(1.0f, (length - t) / 0.03f);
    });
    return s;
}

Signal latch(Rng& rng, float hz, float weight) {
    Signal s = modal({{hz, 0.05f, 1}, {hz * 2.3f, 0.04f, 0.6f}, {hz * 3.9f, 0.03f, 0.4f}, {hz * 6.1f, 0.02f, 0.2f}}, 0.12f, rng);
    mixAt(s, burst(0.01f, 0.0003f, 0.008f, 2000, 10000, rng), 0, 0.5f);
    gain(s, weight);
    return s;
}

Signal thud(Rng& rng, float pitch, float weight) {
    Signal s = modal({{68 * pitch, 0.2f, 1}, {112 * pitch, 0.15f, 0.7f}, {190 * pitch, 0.12f, 0.5f}, {330 * pitch, 0.08f, 0.3f}}, 0.5f, rng);
    envelope(s, [](float t) { return std::min(1.0f, t / 0.002f); });
    mixAt(s, burst(0.08f, 0.001f, 0.05f, 80, 1200, rng), 0, 0.6f);
    gain(s, weight);
    return s;
}

// Sheet metal: many close, slowly dying partials.
Signal sheetMetal(Rng& rng, float hz, float decay, float weight) {
    std::vector<Mode> modes;
    for (int k = 0; k < 14; ++k)
        modes.push_back({hz * (1 + static_cast<float>(k) * 0.73f + rng.range(-0.1f, 0.1f)), decay * rng.range(0.4f, 1.0f), rng.range(0.3f, 1.0f) / (1 + 0.2f * static_cast<float>(k))});
    Signal s = modal(modes, decay, rng);
    mixAt(s, burst(0.03f, 0.0005f, 0.02f, 500, 8000, rng), 0, 0.5f);
    gain(s, weight);
    return s;
}

Sound done(Signal s, const Room& room, float tail, float level) {
    s = reverb(s, room, tail);
    highpass(s, 30);
    trimTail(s, -50);
    fadeOut(s, 0.05f);
    normalize(s, level);
    return once(std::move(s));
}

const Room kHall{0.55f, 0.45f, 0.25f};

}  // namespace

Signal hingeCreak(Rng& rng, float length, float slowHz, float fastHz, const std::vector<Mode>& body) {
    return creak(rng, length, slowHz, fastHz, body);
}

const std::vector<Mode>& doorBody() { return kDoorBody; }

void addDoorSounds(std::vector<SoundRecipe>& out) {
    out.push_back({"doorOpen", SoundKind::Effect, 4101, [](Rng& rng) {
        Signal s = latch(rng, 1900, 0.5f);
        mixAt(s, creak(rng, kRoomDoorSwing - 0.08f, 90, 420, kDoorBody), 0.06f, 0.9f);
        return done(s, kHall, 0.8f, 0.85f);
    }});
    out.push_back({"doorClose", SoundKind::Effect, 4102, [](Rng& rng) {
        Signal s = creak(rng, kRoomDoorSwing - 0.05f, 60, 160, kDoorBody);
        gain(s, 0.35f);
        mixAt(s, thud(rng, 1, 1), kRoomDoorSwing);
        mixAt(s, latch(rng, 2100, 0.6f), kRoomDoorSwing + 0.01f);
        mixAt(s, latch(rng, 3300, 0.15f), kRoomDoorSwing + 0.07f);  // the handle rattles once
        return done(s, kHall, 0.9f, 0.9f);
    }});
    out.push_back({"doorUnlock", SoundKind::Effect, 4103, [](Rng& rng) {
        // Key in, two tumblers, the bolt slides back.
        Signal s = grains(0.18f, 40, 0.002f, 3000, 9000, rng);
        gain(s, 0.4f);
        mixAt(s, latch(rng, 3100, 0.6f), 0.25f);
        mixAt(s, latch(rng, 2700, 0.7f), 0.42f);
        Signal bolt = burst(0.12f, 0.02f, 0.08f, 800, 5000, rng);
        mixAt(s, bolt, 0.5f, 0.4f);
        mixAt(s, latch(rng, 1500, 1.0f), 0.62f);
        return done(s, kHall, 0.6f, 0.8f);
    }});
    out.push_back({"doorLocked", SoundKind::Effect, 4104, [](Rng& rng) {
        // The handle pulled against the lock: rattles and the leaf knocking in its frame.
        Signal s;
        float at = 0;
        for (int i = 0; i < 4; ++i) {
            mixAt(s, latch(rng, rng.range(1700, 2300), rng.range(0.5f, 0.8f)), at);
            mixAt(s, thud(rng, 1.3f, rng.range(0.4f, 0.6f)), at + 0.01f);
            mixAt(s, latch(rng, rng.range(2800, 3600), 0.25f), at + 0.05f);
            at += rng.range(0.14f, 0.22f);
        }
        return done(s, kHall, 0.6f, 0.85f);
    }});
    out.push_back({"garderobOpen", SoundKind::Effect, 4105, [](Rng& rng) {
        Signal s = latch(rng, 2600, 0.3f);
        mixAt(s, creak(rng, kCupboardSwing - 0.05f, 250, 700, kCupboardBody), 0.03f, 0.8f);
        return done(s, {0.35f, 0.5f, 0.2f}, 0.5f, 0.75f);
    }});
    out.push_back({"garderobClose", SoundKind::Effect, 4106, [](Rng& rng) {
        Signal s = creak(rng, kCupboardSwing - 0.05f, 200, 500, kCupboardBody);
        gain(s, 0.12f);
        mixAt(s, thud(rng, 2.4f, 0.8f), kCupboardSwing);
        // hangers knocking together inside
        for (int i = 0; i < 5; ++i)
            mixAt(s, latch(rng, rng.range(2500, 4500), rng.range(0.05f, 0.15f)), kCupboardSwing + 0.03f + rng.range(0, 0.25f));
        return done(s, {0.35f, 0.5f, 0.2f}, 0.5f, 0.8f);
    }});
    out.push_back({"lockerOpen", SoundKind::Effect, 4107, [](Rng& rng) {
        Signal s = latch(rng, 1200, 0.8f);
        Signal squeal = friction(kCupboardSwing - 0.1f, [](float t) { return 300 + 700 * t; }, 0.1f, {{1800, 0.06f, 1}, {3700, 0.04f, 0.4f}}, rng);
        envelope(squeal, [](float t) { return std::sin(kPi * std::clamp(t / (kCupboardSwing - 0.1f), 0.0f, 1.0f)); });
        mixAt(s, squeal, 0.08f, 0.5f);
        mixAt(s, sheetMetal(rng, 180, 0.9f, 0.35f), 0.05f);
        return done(s, kHall, 0.8f, 0.8f);
    }});
    out.push_back({"lockerClose", SoundKind::Effect, 4108, [](Rng& rng) {
        // The swing's rattle, then the slam where it ends.
        Signal s = grains(kCupboardSwing, 14, 0.004f, 1500, 6000, rng);
        gain(s, 0.15f);
        mixAt(s, sheetMetal(rng, 150, 1.3f, 1.0f), kCupboardSwing);
        mixAt(s, latch(rng, 1400, 0.9f), kCupboardSwing + 0.01f);
        mixAt(s, thud(rng, 1.6f, 0.6f), kCupboardSwing);
        return done(s, kHall, 1.0f, 0.9f);
    }});
    out.push_back({"enterDoorOpen", SoundKind::Effect, 4109, [](Rng& rng) {
        // The front door: heavy, slow, a long low groan.
        Signal s = latch(rng, 1300, 0.8f);
        mixAt(s, creak(rng, kEntranceSwing - 0.1f, 30, 130, {{160, 0.08f, 1}, {420, 0.06f, 0.7f}, {980, 0.05f, 0.4f}, {2100, 0.03f, 0.2f}}), 0.08f, 1.0f);
        return done(s, {0.7f, 0.4f, 0.3f}, 1.2f, 0.85f);
    }});
    out.push_back({"exitDoorLocked", SoundKind::Effect, 4110, [](Rng& rng) {
        // The way out refuses: a deep knock against its bolt and a chain rattle.
        Signal s = thud(rng, 0.8f, 1.0f);
        mixAt(s, thud(rng, 0.85f, 0.6f), 0.24f);
        for (int i = 0; i < 6; ++i) mixAt(s, latch(rng, rng.range(2200, 4200), rng.range(0.1f, 0.3f)), 0.02f + 0.05f * static_cast<float>(i));
        return done(s, {0.7f, 0.4f, 0.3f}, 1.0f, 0.9f);
    }});
    out.push_back({"exitDoorOpen", SoundKind::Effect, 4111, [](Rng& rng) {
        // The way out opens: bolt, groan and the wind outside rushing in.
        Signal s = latch(rng, 1100, 1.0f);
        mixAt(s, creak(rng, 2.0f, 30, 120, {{170, 0.08f, 1}, {440, 0.06f, 0.7f}, {1000, 0.05f, 0.4f}}), 0.2f, 0.8f);
        Signal air = pink(samples(3.0f), rng);
        sweepBandpass(air, [](float t) { return 300 + 500 * t; }, 1.5f);
        envelope(air, [](float t) { return std::min(1.0f, t / 1.5f) * std::min(1.0f, (3.0f - t) / 0.8f); });
        mixAt(s, air, 0.6f, 3 * peak(s) / std::max(peak(air), 1e-6f) * 0.25f);
        return done(s, {0.7f, 0.4f, 0.3f}, 1.0f, 0.85f);
    }});
    out.push_back({"doorSmash", SoundKind::Effect, 4112, [](Rng& rng) {
        // A blow on a door: a fist-heavy thump with the wood cracking.
        Signal s = thud(rng, 0.9f, 1.0f);
        mixAt(s, grains(0.15f, 40, 0.003f, 1500, 8000, rng, [](float t) { return adsr(t, 0.002f, 0.08f); }), 0, 0.5f);
        softClip(s, 2);
        return done(s, kHall, 0.8f, 0.95f);
    }});
    out.push_back({"doorDead", SoundKind::Effect, 4113, [](Rng& rng) {
        // The door gives: a crash, splinters, the pieces falling after.
        Signal s = thud(rng, 0.7f, 1.0f);
        mixAt(s, grains(0.6f, 300, 0.004f, 900, 9000, rng, [](float t) { return adsr(t, 0.005f, 0.4f); }), 0, 0.8f);
        for (int i = 0; i < 7; ++i) mixAt(s, thud(rng, rng.range(1.8f, 3.5f), rng.range(0.15f, 0.4f)), 0.3f + rng.range(0, 0.9f));
        softClip(s, 2);
        return done(s, kHall, 1.2f, 0.95f);
    }});
}

}  // namespace tools
