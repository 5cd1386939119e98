// The two music loops. Everything in a loop is periodic in its length: oscillators run whole
// cycles, slow swells and events wrap around, noise is one loop's worth, and filters and
// reverb see the loop as if it had always been playing (throughLoop). So the loops join at the
// seam sample for sample.

#include <algorithm>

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

Signal levelChannel(Rng& rng, float T, int side) {
    Signal s(samples(T), 0.0f);
    // Low drone on D with a slowly beating twin.
    addTone(s, 36.71f, 0.5f, T, 8, 1.3f, 1, 0, 0.3f);
    addTone(s, 36.71f + 0.25f, 0.35f, T, 6, 1.5f, 2, 1.5f, 0.5f);
    addTone(s, 55.0f, 0.22f, T, 6, 1.6f, 3, 2.0f + static_cast<float>(side), 0.7f);
    // A cluster that swells in and out: D, E flat and A flat, a minor second and a tritone.
    addTone(s, 146.83f, 0.06f, T, 5, 1.2f, 2, 0.3f + static_cast<float>(side), 0.95f);
    addTone(s, 155.56f, 0.05f, T, 5, 1.2f, 2, 2.4f, 0.95f);
    addTone(s, 207.65f, 0.04f, T, 5, 1.2f, 3, 4.0f - static_cast<float>(side), 0.95f);
    mixAt(s, wind(rng, T, 420, 2), 0, 0.5f);
    // Far-off metal now and then.
    const float times[] = {4.3f, 12.8f, 19.5f, 27.1f};
    const float tones[] = {233.1f, 174.6f, 311.1f, 185.0f};
    for (int i = 0; i < 4; ++i) {
        Signal b = bell(rng, tones[i], 5.0f);
        lowpass(b, 1800);
        mixWrapped(s, b, times[i] + 0.03f * static_cast<float>(side), (i % 2 == side ? 0.07f : 0.035f));
    }
    return throughLoop(s, [&](Signal& x) {
        onePoleLowpass(x, 3000);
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
        s[i] = static_cast<float>(std::sin(phase)) * std::exp(-t * 12) * std::min(1.0f, (0.5f - t) / 0.1f);
    }
    mixAt(s, burst(0.02f, 0.0005f, 0.015f, 800, 4000, rng), 0, 0.15f);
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
    sweepLowpass(s, [](float t) { return 200 + 1400 * std::exp(-t * 18); }, 1.2f);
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
    // Eighth-note stabs on D, turning to E flat and F at the end of each bar.
    const float d2 = 73.42f, eb2 = 77.78f, f2 = 87.31f, ab1 = 51.91f;
    for (int e = 0; e < beats * 2; ++e) {
        const int inBar = e % 8, bar = e / 8;
        float hz = d2;
        if (inBar == 7) hz = bar % 2 ? f2 : eb2;
        if (inBar == 6 && bar % 4 == 3) hz = ab1;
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
        Signal c = bell(rng, 98 + 3 * static_cast<float>(side), 2.5f);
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
        const float length = 32;
        Signal l = levelChannel(rng, length, 0), r = levelChannel(rng, length, 1);
        return stereo(std::move(l), std::move(r), 0.7f);
    }});
    out.push_back({"huntingMusic", SoundKind::Music, 3702, [](Rng& rng) {
        const float length = 16;
        Signal l = huntChannel(rng, length, 0), r = huntChannel(rng, length, 1);
        return stereo(std::move(l), std::move(r), 0.8f);
    }});
}

}  // namespace tools
