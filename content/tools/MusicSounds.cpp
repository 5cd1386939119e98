// The two music loops. Everything in a loop is periodic in its length: oscillators run whole
// cycles, slow swells and events wrap around, noise is one loop's worth, and filters and
// reverb see the loop as if it had always been playing (throughLoop). So the loops join at the
// seam sample for sample.

#include <algorithm>
#include <complex>

#include "content/tools/Sounds.h"

namespace tools {
namespace {

// A dark tone: a few harmonics falling off fast, each swelling `swells` times per loop.
void addTone(Signal& s, float hz, float amp, float loopSeconds, int harmonics, float rolloff, int swells, float swellPhase,
             float swellDepth) {
    for (int k = 1; k <= harmonics; ++k) {
        const float f = cyclesPerLoop(hz * static_cast<float>(k), loopSeconds);
        if (f >= 0.45f * kRate) break;
        const float a = amp / std::pow(static_cast<float>(k), rolloff);
        const double w = 2.0 * std::numbers::pi * f / kRate;
        const double sw = 2.0 * std::numbers::pi * swells / (loopSeconds * kRate);
        const float phase = swellPhase + 0.7f * static_cast<float>(k);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float swell = 1 - swellDepth * (0.5f + 0.5f * static_cast<float>(std::cos(sw * static_cast<double>(i) + phase)));
            s[i] += a * swell * static_cast<float>(std::sin(w * static_cast<double>(i)));
        }
    }
}

// Inharmonic partials of a distant bell or a struck pipe.
Signal bell(Rng& rng, float hz, float decay) {
    return modal({{hz, decay, 1}, {hz * 2.76f, decay * 0.6f, 0.5f}, {hz * 5.4f, decay * 0.4f, 0.25f}, {hz * 8.93f, decay * 0.25f, 0.12f}},
                 decay, rng);
}

// Wind: one loop of pink noise through a slowly wandering band.
Signal wind(Rng& rng, float loopSeconds, float centre, int turns) {
    Signal n = pink(samples(loopSeconds), rng);
    return throughLoop(n, [&](Signal& s) {
        const float period = loopSeconds;
        sweepBandpass(s, [&](float t) { return centre * (1 + 0.45f * std::sin(kTau * static_cast<float>(turns) * t / period) +
                                                         0.2f * std::sin(kTau * 3 * t / period + 1)); }, 1.8f);
    });
}

// A bowed string held through the loop: the fundamental weak and the harmonics above it
// falling as 1/k, as a string's body gives them, so most of the tone sits in the mids a phone
// plays; a slow vibrato; swelling `swells` times; and the rasp of the bow, noise that follows
// the swell. Periodic in the loop: the pitch and the vibrato run whole turns.
void addBowed(Signal& s, float hz, float amp, float T, int swells, float swellPhase, Rng& rng) {
    const float f = cyclesPerLoop(hz, T);
    const int vibratoTurns = static_cast<int>(std::lround(T * rng.range(4.5f, 5.5f)));
    const double depth = 0.004 * f * T / vibratoTurns;  // 0.4 % of the pitch, as phase
    const double w = 2.0 * std::numbers::pi / (static_cast<double>(T) * kRate);
    int harmonics = 0;
    float weights[10];
    while (harmonics < 10 && f * static_cast<float>(harmonics + 1) < 0.45f * kRate) {
        weights[harmonics] = harmonics == 0 ? 0.3f : 1.0f / static_cast<float>(harmonics + 1);
        ++harmonics;
    }
    Signal rasp = white(s.size(), rng);
    rasp = throughLoop(rasp, [&](Signal& x) { bandpass(x, 3 * f, 2.5f); });
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double x = static_cast<double>(i);
        const double phase = 2.0 * std::numbers::pi * f * x / kRate + depth * std::sin(w * vibratoTurns * x);
        const float swell = std::pow(0.5f + 0.5f * static_cast<float>(std::cos(w * swells * x + swellPhase)), 1.5f);
        // The harmonics as powers of one turning pointer: one sine and cosine per sample.
        const std::complex<float> step(static_cast<float>(std::cos(phase + 0.9)), static_cast<float>(std::sin(phase + 0.9)));
        std::complex<float> z = step;
        float v = 0;
        for (int k = 0; k < harmonics; ++k, z *= step) v += weights[k] * z.imag();
        s[i] += amp * swell * (v + 0.35f * rasp[i]);
    }
}

// A board or beam creaking somewhere in the house: stick-slip through wooden modes.
Signal farCreak(Rng& rng) {
    const float length = rng.range(0.7f, 1.6f), slow = rng.range(18, 40), fast = rng.range(90, 220), body = rng.range(0.8f, 1.25f);
    Signal c = friction(length, [=](float t) { return slow + (fast - slow) * std::sin(kPi * std::clamp(t / length, 0.0f, 1.0f)); }, 0.08f,
                        {{380 * body, 0.05f, 1}, {910 * body, 0.04f, 0.6f}, {1720 * body, 0.03f, 0.35f}}, rng);
    envelope(c, [=](float t) { return std::pow(std::sin(kPi * std::clamp(t / length, 0.0f, 1.0f)), 0.7f); });
    lowpass(c, 2500);
    normalize(c, 1);
    return c;
}

// Events at random times in the loop, none nearer another than `apart` seconds.
std::vector<float> scatter(Rng& rng, int count, float T, float apart) {
    std::vector<float> at;
    while (static_cast<int>(at.size()) < count) {
        const float t = rng.range(0, T);
        if (std::none_of(at.begin(), at.end(), [&](float u) { return std::min(std::abs(u - t), T - std::abs(u - t)) < apart; }))
            at.push_back(t);
    }
    return at;
}

// The level: a low D held under a bowed cluster that comes and goes, a glass rubbed high up,
// wind, and now and then a far bell or a creak of the house. The loop is long and its events
// fall at random, so nothing comes back on a beat; both sides draw them from the same seed, so
// each is heard once, placed a little to one side.
Signal levelChannel(Rng& rng, std::uint64_t eventSeed, float T, int side) {
    Signal s(samples(T), 0.0f);
    const float sideF = static_cast<float>(side);
    // Under it all a quiet D, an octave and two down: felt on headphones, not missed on a phone.
    addTone(s, 36.71f, 0.02f, T, 4, 1.5f, 1, 0, 0.3f);
    addBowed(s, 73.42f, 0.025f, T, 2, 1.0f + sideF, rng);
    // The cluster: D, E flat, A flat and A around middle C, each swelling on its own slow cycle.
    const struct {
        float hz, amp;
        int swells;
    } voices[] = {{146.83f, 0.05f, 3}, {155.56f, 0.035f, 2}, {207.65f, 0.035f, 5}, {220.0f, 0.04f, 4}, {293.66f, 0.03f, 3}, {311.13f, 0.02f, 7}};
    for (const auto& v : voices) addBowed(s, v.hz, v.amp, T, v.swells, rng.range(0, kTau) + 0.8f * sideF, rng);
    // Rubbed glass: a thin high tone, barely there.
    addTone(s, 1174.66f, 0.012f, T, 2, 2.0f, 3, 1.0f + sideF, 1.0f);
    mixAt(s, wind(rng, T, 520, 3), 0, 0.3f);
    // Far bells and creaks, each its own pitch and place.
    const float tones[] = {233.1f, 174.6f, 311.1f, 185.0f, 261.6f};
    Rng events(eventSeed);
    const std::vector<float> bells = scatter(events, 5, T, 7);
    for (std::size_t i = 0; i < bells.size(); ++i) {
        Signal b = bell(events, tones[i], 5.0f);
        lowpass(b, 1800);
        mixWrapped(s, b, bells[i] + 0.03f * sideF, (static_cast<int>(i) % 2 == side ? 0.1f : 0.05f));
    }
    for (float at : scatter(events, 7, T, 5))
        mixWrapped(s, farCreak(events), at + 0.02f * sideF, 0.14f * events.range(0.6f, 1.0f) * (events.uniform() < 0.5f ? 1.0f : 0.5f + 0.5f * sideF));
    return throughLoop(s, [&](Signal& x) {
        onePoleLowpass(x, 5000);
        x = reverb(x, {0.9f, 0.5f, 0.45f}, 0, side);
    });
}

// Hunting: 120 beats a minute, a heart that pounds, low strings stabbing on the eighths and a
// trembling cluster above.
Signal kick(Rng& rng, float weight) {
    Signal s(samples(0.5f));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = seconds(i);
        const float f = 42 + 70 * std::exp(-t * 30);
        phase += 2.0 * std::numbers::pi * f / kRate;
        s[i] = 0.15f * static_cast<float>(std::sin(phase)) * std::exp(-t * 12) * std::min(1.0f, (0.5f - t) / 0.1f);
    }
    // The heart is heard on a phone by its knock: a chest-deep thump with a hard edge.
    Signal knock = modal({{190, 0.12f, 1}, {420, 0.08f, 0.7f}, {780, 0.05f, 0.4f}}, 0.2f, rng);
    envelope(knock, [](float t) { return std::min(1.0f, t / 0.002f); });
    mixAt(s, knock, 0, 0.7f);
    mixAt(s, burst(0.02f, 0.0005f, 0.015f, 800, 4000, rng), 0, 0.25f);
    gain(s, weight);
    return s;
}

Signal stab(Rng& rng, float hz, float length) {
    Signal s(samples(length + 0.1f), 0.0f);
    for (int voice = 0; voice < 3; ++voice) {
        const float f = hz * (1 + 0.004f * static_cast<float>(voice - 1));
        double phase = rng.uniform();
        for (std::size_t i = 0; i < s.size(); ++i) {
            phase += f / kRate;
            phase -= std::floor(phase);
            s[i] += static_cast<float>(1 - 2 * phase);
        }
    }
    sweepLowpass(s, [](float t) { return 900 + 3000 * std::exp(-t * 18); }, 1.2f);
    highpass(s, 300);  // the fundamental thinned: the bite is in the harmonics
    envelope(s, [=](float t) { return std::min(1.0f, t / 0.005f) * (t < length ? 1.0f : std::exp(-(t - length) * 60)); });
    return s;
}

Signal huntChannel(Rng& rng, float T, int side) {
    const float beat = 0.5f;
    Signal s(samples(T), 0.0f);
    const int beats = static_cast<int>(std::lround(T / beat));
    for (int b = 0; b < beats; ++b) {
        const float at = static_cast<float>(b) * beat;
        mixWrapped(s, kick(rng, 0.9f), at);
        mixWrapped(s, kick(rng, 0.55f), at + 0.17f);  // the heart's second beat
    }
    // Eighth-note stabs on D, turning to E flat and F at the end of each bar, low in the cello's
    // range so their edge is in the mids.
    const float d3 = 146.83f, eb3 = 155.56f, f3 = 174.61f, ab2 = 103.83f;
    for (int e = 0; e < beats * 2; ++e) {
        const int inBar = e % 8, bar = e / 8;
        float hz = d3;
        if (inBar == 7) hz = bar % 2 ? f3 : eb3;
        if (inBar == 6 && bar % 4 == 3) hz = ab2;
        mixWrapped(s, stab(rng, hz, 0.11f), static_cast<float>(e) * beat / 2 + 0.004f * static_cast<float>(side),
                   inBar % 4 == 0 ? 0.16f : 0.11f);
    }
    // Trembling cluster high up, swelling through the loop.
    Signal high(s.size(), 0.0f);
    addTone(high, 587.33f, 0.05f, T, 4, 1.4f, 1, 0, 1);
    addTone(high, 622.25f, 0.045f, T, 4, 1.4f, 1, 0.4f, 1);
    addTone(high, 830.6f, 0.03f, T, 3, 1.4f, 2, 1.0f + static_cast<float>(side), 1);
    const float tremolo = cyclesPerLoop(11, T);
    for (std::size_t i = 0; i < high.size(); ++i) high[i] *= 0.6f + 0.4f * std::sin(kTau * tremolo * seconds(i) + static_cast<float>(side));
    mixAt(s, high, 0);
    // A clang every four bars, and wind underneath.
    for (int bar = 0; bar < beats / 4; bar += 4) {
        Signal c = bell(rng, 196 + 6 * static_cast<float>(side), 2.5f);
        mixWrapped(s, c, static_cast<float>(bar) * 4 * beat, 0.12f);
    }
    mixAt(s, wind(rng, T, 900, 4), 0, 0.25f);
    return throughLoop(s, [&](Signal& x) {
        highpass(x, 30);  // the kicks' sweeps leave an offset
        x = reverb(x, {0.6f, 0.45f, 0.3f}, 0, side);
    });
}

// The music holds little above 9 kHz: written at half the rate it halves the memory it takes.
Signal halfRate(const Signal& loop) {
    const Signal smooth = throughLoop(loop, [](Signal& s) {
        lowpass(s, 9000);
        lowpass(s, 9000);
    });
    Signal out(smooth.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = smooth[2 * i];
    return out;
}

Sound stereo(Signal l, Signal r, float level) {
    l = halfRate(l);
    r = halfRate(r);
    const float p = std::max(peak(l), peak(r));
    if (p > 0) {
        gain(l, level / p);
        gain(r, level / p);
    }
    return {std::move(l), std::move(r), true, kRate / 2};
}

}  // namespace

void addMusic(std::vector<SoundRecipe>& out) {
    out.push_back({"levelMusic", SoundKind::Music, 3701, [](Rng& rng) {
        const float length = 64;
        const std::uint64_t events = rng.next();
        Signal l = levelChannel(rng, events, length, 0), r = levelChannel(rng, events, length, 1);
        return stereo(std::move(l), std::move(r), 0.7f);
    }});
    out.push_back({"huntingMusic", SoundKind::Music, 3702, [](Rng& rng) {
        const float length = 16;
        Signal l = huntChannel(rng, length, 0), r = huntChannel(rng, length, 1);
        return stereo(std::move(l), std::move(r), 0.8f);
    }});
}

}  // namespace tools
