/*
 * Makes and shapes sounds as arrays of float samples. Sources build a new Signal from noise,
 * decaying sines, clicks or a formant voice; other functions then filter, shape, level or mix it,
 * often in place. The second-order filters share Biquad: its factory functions work out
 * coefficients, and its operator() carries delay state from one sample to the next, so samples
 * must be fed in order. Random sources draw from the caller's Rng, so the number and order of
 * draws is part of the result: one draw more or less changes every later random value.
 */
#include "content/tools/Dsp.h"

#include <algorithm>

namespace tools {

// State zero would map to itself for good; the constructor's + 1 turns seed 0 into state 1.
std::uint64_t Rng::next() {
    // xorshift64*
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 2685821657736338717ull;
}

// Six uniforms sum to mean 3 and variance 6/12, a deviation of about 0.707, so 1.41 scales it to
// about 1. The result stays within ±4.23, and a call uses up six draws.
float Rng::gauss() {
    float sum = 0;
    for (int i = 0; i < 6; ++i) sum += uniform();
    return (sum - 3) * 1.41f;
}

Signal white(std::size_t n, Rng& rng) {
    Signal s(n);
    for (float& v : s) v = rng.bipolar();
    return s;
}

// Sums leaky averages of one white sequence, with memories from a couple of samples to about 900,
// so low frequencies pile up and the spectrum falls with pitch.
Signal pink(std::size_t n, Rng& rng) {
    Signal s(n);
    float b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    for (float& v : s) {
        const float w = rng.bipolar();
        b0 = 0.99886f * b0 + w * 0.0555179f;
        b1 = 0.99332f * b1 + w * 0.0750759f;
        b2 = 0.96900f * b2 + w * 0.1538520f;
        b3 = 0.86650f * b3 + w * 0.3104856f;
        b4 = 0.55000f * b4 + w * 0.5329522f;
        b5 = -0.7616f * b5 - w * 0.0168980f;
        v = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362f) * 0.11f;
        // Set after the sum, so b6 adds the previous sample's noise to the current one.
        b6 = w * 0.115926f;
    }
    return s;
}

namespace {

struct Coeffs {
    float w0, cosw, alpha;
};

Coeffs coeffs(float hz, float q, int rate) {
    // Keeps the corner below half the rate, where the formulas break down: at 44100 the top is
    // 19845 Hz. The floor on q below keeps alpha finite.
    hz = std::clamp(hz, 10.0f, 0.45f * static_cast<float>(rate));
    const float w0 = kTau * hz / static_cast<float>(rate);
    return {w0, std::cos(w0), std::sin(w0) / (2 * std::max(q, 0.05f))};
}

// Biquad's operator() has no a0 term, so everything is divided by it here. The returned filter
// starts with empty delays.
Biquad normalised(float b0, float b1, float b2, float a0, float a1, float a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

// Leaves z1 and z2 alone, so a running filter can be retuned without losing its ringing; assigning
// the whole Biquad would reset them and click.
void setCoefficients(Biquad& f, const Biquad& c) {
    f.b0 = c.b0;
    f.b1 = c.b1;
    f.b2 = c.b2;
    f.a1 = c.a1;
    f.a2 = c.a2;
}

}  // namespace

Biquad Biquad::lowpass(float hz, float q, int rate) {
    const Coeffs c = coeffs(hz, q, rate);
    return normalised((1 - c.cosw) / 2, 1 - c.cosw, (1 - c.cosw) / 2, 1 + c.alpha, -2 * c.cosw, 1 - c.alpha);
}

Biquad Biquad::highpass(float hz, float q, int rate) {
    const Coeffs c = coeffs(hz, q, rate);
    return normalised((1 + c.cosw) / 2, -(1 + c.cosw), (1 + c.cosw) / 2, 1 + c.alpha, -2 * c.cosw, 1 - c.alpha);
}

Biquad Biquad::lowShelf(float hz, float gainDb, int rate) {
    const Coeffs c = coeffs(hz, 0.707f, rate);
    // Dividing by 40 rather than 20 gives the square root of the shelf's gain, since the formulas
    // apply a twice: for +12 dB a is about 2, and the gain at 0 Hz is a * a, about 4.
    const float a = std::pow(10.0f, gainDb / 40), root = 2 * std::sqrt(a) * c.alpha;
    return normalised(a * ((a + 1) - (a - 1) * c.cosw + root), 2 * a * ((a - 1) - (a + 1) * c.cosw), a * ((a + 1) - (a - 1) * c.cosw - root),
                      (a + 1) + (a - 1) * c.cosw + root, -2 * ((a - 1) + (a + 1) * c.cosw), (a + 1) + (a - 1) * c.cosw - root);
}

Biquad Biquad::bandpass(float hz, float q, int rate) {
    const Coeffs c = coeffs(hz, q, rate);
    return normalised(c.alpha, 0, -c.alpha, 1 + c.alpha, -2 * c.cosw, 1 - c.alpha);
}

void lowpass(Signal& s, float hz, float q) {
    Biquad f = Biquad::lowpass(hz, q);
    for (float& v : s) v = f(v);
}

void highpass(Signal& s, float hz, float q) {
    Biquad f = Biquad::highpass(hz, q);
    for (float& v : s) v = f(v);
}

void bandpass(Signal& s, float hz, float q) {
    Biquad f = Biquad::bandpass(hz, q);
    for (float& v : s) v = f(v);
}

void sweepBandpass(Signal& s, const std::function<float(float)>& hzAt, float q) {
    Biquad f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Index 0 passes the test, so the default pass-through coefficients are replaced before
        // the first sample is filtered.
        if (i % 32 == 0) setCoefficients(f, Biquad::bandpass(hzAt(seconds(i)), q));
        s[i] = f(s[i]);
    }
}

void sweepLowpass(Signal& s, const std::function<float(float)>& hzAt, float q) {
    Biquad f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i % 32 == 0) setCoefficients(f, Biquad::lowpass(hzAt(seconds(i)), q));
        s[i] = f(s[i]);
    }
}

void onePoleLowpass(Signal& s, float hz) {
    // The share of the remaining distance y covers per sample: 2500 Hz gives about 0.30. At 0 Hz
    // it is 0 and the output is silent.
    const float a = 1 - std::exp(-kTau * hz / kRate);
    float y = 0;
    for (float& v : s) {
        y += a * (v - y);
        v = y;
    }
}

// The factor 6.9 is about ln 1000, so the level is 60 dB down once decay seconds have passed after
// the attack. With attack 0 the division is never reached and the sound starts at full level.
float adsr(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-6.9f * (t - attack) / std::max(decay, 1e-4f));
}

void envelope(Signal& s, const std::function<float(float)>& gainAt) {
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= gainAt(seconds(i));
}

void fadeOut(Signal& s, float secs) {
    const std::size_t n = std::min(s.size(), samples(secs));
    // Counts back from the end, so the last sample becomes exactly 0. A fade longer than the
    // signal is cut to its length.
    for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void gain(Signal& s, float g) {
    for (float& v : s) v *= g;
}

void softClip(Signal& s, float drive) {
    // Makes an input of 1 come out as 1. Quieter samples are raised: at drive 2 the norm is 1.037
    // and small values grow about 2.07 times. Drive must not be 0.
    const float norm = 1 / std::tanh(drive);
    for (float& v : s) v = std::tanh(v * drive) * norm;
}

float peak(const Signal& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

void trimTail(Signal& s, float floorDb) {
    // The floor is relative to the signal's own peak: -60 dB means a thousandth of it. In pure
    // silence it is 0, no sample is below it, and nothing is trimmed.
    const float floor = peak(s) * std::pow(10.0f, floorDb / 20);
    std::size_t last = s.size();
    while (last > 0 && std::abs(s[last - 1]) < floor) --last;
    // Leaves up to 50 ms after the last loud sample, so the ending isn't chopped.
    s.resize(std::min(s.size(), last + samples(0.05f)));
}

void limit(Signal& left, Signal& right, float ceiling) {
    // The gain each sample needs, held over a window either side and averaged over one side, so
    // it is already down when a peak comes and never above what any sample needs; then a slow
    // release.
    const std::size_t n = left.size(), hold = samples(0.0015f);
    std::vector<float> need(n, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float p = std::max(std::abs(left[i]), i < right.size() ? std::abs(right[i]) : 0.0f);
        if (p > ceiling) need[i] = ceiling / p;
    }
    // A pair already under the ceiling is left untouched.
    if (std::max(peak(left), peak(right)) <= ceiling) return;
    std::vector<float> held(n, 1.0f);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i > hold ? i - hold : 0; j <= std::min(n - 1, i + hold); ++j) held[i] = std::min(held[i], need[j]);
    // Before the start the gain is taken to be what the first sample needs.
    std::vector<double> sum(n + 1, 0.0);
    // Running totals make any window's sum one subtraction. They are doubles because float totals
    // would lose precision over a long signal.
    for (std::size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + held[i];
    auto average = [&](std::size_t i) {
        // Averages hold + 1 values ending at i. With hold 66 and i = 10, 11 real values are joined
        // by 56 copies of held[0]. Every held value in the window already covers sample i, so the
        // average can't exceed need[i].
        const std::size_t from = i >= hold ? i - hold : 0, before = hold - (i - from);
        return static_cast<float>((sum[i + 1] - sum[from] + static_cast<double>(before) * held[0]) / static_cast<double>(hold + 1));
    };
    const float release = 1 - std::exp(-1.0f / (0.08f * kRate));
    float g = 1;
    for (std::size_t i = 0; i < n; ++i) {
        // Falls at once to the average but climbs back gradually, covering about 63% of the
        // remaining distance to 1 in 80 ms.
        g = std::min(average(i), g + (1 - g) * release);
        left[i] *= g;
        if (i < right.size()) right[i] *= g;
    }
}

void normalize(Signal& s, float targetPeak) {
    const float p = peak(s);
    // Silence has no peak to scale from and stays as it is.
    if (p > 0) gain(s, targetPeak / p);
}

void mixAt(Signal& into, const Signal& what, float at, float g) {
    const std::size_t start = samples(at);
    // Growth is filled with silence. A negative time counts as 0, because samples() clamps it.
    if (into.size() < start + what.size()) into.resize(start + what.size(), 0.0f);
    for (std::size_t i = 0; i < what.size(); ++i) into[start + i] += g * what[i];
}

void mixWrapped(Signal& into, const Signal& what, float at, float g) {
    if (into.empty()) return;
    const std::size_t start = samples(at) % into.size();
    // With 100 samples, a start of 90 and 30 to add, it writes 90 to 99 and then 0 to 19. A sound
    // longer than the loop wraps more than once.
    for (std::size_t i = 0; i < what.size(); ++i) into[(start + i) % into.size()] += g * what[i];
}

Signal modal(const std::vector<Mode>& modes, float length, Rng& rng) {
    Signal s(samples(length), 0.0f);
    for (const Mode& m : modes) {
        // Partials too near half the rate are dropped, not moved down. This comes before the phase
        // draw, so a dropped mode uses no random number.
        if (m.hz >= 0.45f * kRate) continue;
        const float phase = rng.range(0, kTau);
        const float k = 6.9f / std::max(m.decay, 1e-4f);
        const float w = kTau * m.hz / kRate;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = seconds(i);
            const float e = std::exp(-k * t);
            // Stops at -80 dB, reached after about 1.33 times the decay; the rest would be
            // inaudible work.
            if (e < 1e-4f) break;
            s[i] += m.amp * e * std::sin(w * static_cast<float>(i) + phase);
        }
    }
    return s;
}

Signal resonate(const Signal& excitation, const std::vector<Mode>& modes) {
    Signal out(excitation.size(), 0.0f);
    for (const Mode& m : modes) {
        if (m.hz >= 0.45f * kRate) continue;
        const float tau = m.decay / 6.9f;
        // Turns a decay time into a bandwidth: 440 Hz with a decay of 0.69 s has tau 0.1 and q
        // about 138. The sqrt(q) below makes up for narrow bands letting less of the excitation
        // through.
        const float q = std::max(0.5f, kPi * m.hz * tau);
        Biquad f = Biquad::bandpass(m.hz, q);
        const float g = m.amp * std::sqrt(q);
        for (std::size_t i = 0; i < out.size(); ++i) out[i] += g * f(excitation[i]);
    }
    return out;
}

Signal burst(float length, float attack, float decay, float lowHz, float highHz, Rng& rng) {
    Signal s = white(samples(length), rng);
    // Filtering comes before the envelope, so the filters' ringing can't smear the attack or the
    // tail. A limit of 0 or less switches that filter off.
    if (lowHz > 0) highpass(s, lowHz);
    if (highHz > 0) lowpass(s, highHz);
    envelope(s, [&](float t) { return adsr(t, attack, decay); });
    return s;
}

Signal grains(float length, int count, float grainLength, float lowHz, float highHz, Rng& rng,
              const std::function<float(float)>& densityAt) {
    Signal s(samples(length), 0.0f);
    for (int g = 0; g < count; ++g) {
        // Drawn even when densityAt will replace it; skipping it would shift the random sequence.
        float at = rng.range(0, length);
        if (densityAt) {  // where the density is low, few grains: none left stray
            bool placed = false;
            // Rejection sampling: at a density of 0.1 throughout, about 0.5% of grains fail all 50
            // tries and are dropped.
            for (int tries = 0; tries < 50 && !placed; ++tries) {
                at = rng.range(0, length);
                placed = rng.uniform() < densityAt(at);
            }
            if (!placed) continue;
        }
        // The power favours quiet grains: half of them are below about 0.18.
        const float a = std::pow(rng.uniform(), 2.5f);
        const std::size_t n = samples(grainLength * rng.range(0.4f, 1.6f));
        Signal grain(n);
        for (std::size_t i = 0; i < n; ++i)
            grain[i] = rng.bipolar() * std::exp(-5.0f * static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(n, 1)));
        mixAt(s, grain, at, a);  // a grain near the end runs on past it rather than be cut off
    }
    if (lowHz > 0) highpass(s, lowHz);
    if (highHz > 0) lowpass(s, highHz);
    return s;
}

Signal friction(float length, const std::function<float(float)>& rateAt, float jitter,
                const std::vector<Mode>& body, Rng& rng) {
    Signal clicks(samples(length), 0.0f);
    float t = 0;
    while (t < length) {
        const float rate = rateAt(t);
        // Slower rates count as no slipping: time moves on in 10 ms steps until the rate recovers,
        // and 1 / rate stays bounded.
        if (rate <= 0.5f) {
            t += 0.01f;
            continue;
        }
        const std::size_t i = samples(t);
        if (i < clicks.size()) clicks[i] += rng.range(std::max(0.3f, 1 - 2 * jitter), 1.0f);  // steady slips ring, uneven ones rasp
        // The jittered interval can come out negative, so the minimum keeps time moving forward
        // and the loop ending.
        t += std::max(1e-4f, (1 / rate) * (1 + jitter * rng.gauss()));
    }
    Signal out = resonate(clicks, body);
    Signal edge = clicks;
    highpass(edge, 3000);
    // Adds the clicks' bright edge at 30% of the body's peak. Without modes the body is silent,
    // and so is the result.
    mixAt(out, edge, 0, 0.3f * peak(out) / std::max(peak(edge), 1e-6f));
    return out;
}

namespace {

// Band-limited step correction for the sawtooth (polyBLEP).
float blep(float t, float dt) {
    // t is the phase and dt its step per sample. The value climbs from -1 to 0 in the step after
    // the wrap and from 0 to 1 in the step before it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

Signal voice(const VoiceSettings& v, Rng& rng) {
    const std::size_t n = samples(v.length);
    Signal source(n);
    float phase = 0, sub = 0, wander = 0;
    const float vibPhase = rng.range(0, kTau);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = seconds(i);
        // A random walk with a leak: 0.8% of it is lost per sample, so the pitch wavers around
        // f0At instead of drifting away.
        wander += 0.002f * (rng.gauss() - wander * 4);
        const float f0 = std::max(20.0f, v.f0At(t) * (1 + v.vibratoDepth * std::sin(kTau * v.vibratoHz * t + vibPhase) + v.jitter * wander * 10));
        const float dt = f0 / kRate;
        phase += dt;
        if (phase >= 1) phase -= 1;
        sub += dt / 2;
        if (sub >= 1) sub -= 1;
        float saw = 1 - 2 * phase + 2 * blep(phase, dt);  // falling edge like a glottal pulse
        // sub runs at half the pitch, so alternate cycles differ in loudness, heard as a growl an
        // octave down. Full roughness dips to 0.4.
        saw *= 1 - v.roughness * 0.6f * (0.5f + 0.5f * std::sin(kTau * sub));
        source[i] = saw + v.breath * 1.5f * rng.bipolar();
    }
    onePoleLowpass(source, 2500);
    Signal out(n, 0.0f);
    std::vector<Biquad> filters;
    std::vector<Formant> current;
    for (std::size_t i = 0; i < n; ++i) {
        if (i % 64 == 0) {
            current = v.formantsAt(seconds(i));
            // Resizing keeps the running filters' state, and filter k follows entry k, so
            // formantsAt should keep its formants in the same order over time.
            filters.resize(current.size());
            for (std::size_t k = 0; k < current.size(); ++k) setCoefficients(filters[k], Biquad::bandpass(current[k].hz, current[k].q));
        }
        float y = 0;
        for (std::size_t k = 0; k < current.size(); ++k) y += current[k].gain * filters[k](source[i]);
        out[i] = y * std::max(0.0f, v.loudnessAt(seconds(i)));
    }
    return out;
}

std::vector<Formant> vowel(char which, float scale) {
    auto f = [scale](float a, float b, float c) {
        // Scale moves the frequencies but leaves q and gain alone; above 1 it sounds like a
        // smaller throat.
        return std::vector<Formant>{{a * scale, 6, 1}, {b * scale, 10, 0.55f}, {c * scale, 14, 0.3f}, {3800 * scale, 12, 0.12f}};
    };
    switch (which) {
        case 'a': return f(850, 1220, 2810);
        case 'e': return f(600, 2300, 3000);
        case 'i': return f(350, 2800, 3300);
        case 'o': return f(520, 900, 2800);
        case 'u': return f(350, 800, 2700);
        default: return {{500 * scale, 2, 1}, {1500 * scale, 3, 0.7f}, {2600 * scale, 3, 0.5f}};  // breath
    }
}

Signal reverb(const Signal& dry, const Room& room, float tail, int channelSeed) {
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllpasses[] = {556, 441, 341, 225};
    const float scale = 0.4f + 0.9f * room.size;
    // Size 0.5 gives 0.835. Size must stay below about 1.1, where the feedback reaches 1 and the
    // echoes stop dying away.
    const float feedback = 0.70f + 0.27f * room.size;
    // Shifts the delays per seed, so channels given different seeds get different echoes and sound
    // wide.
    const int spread = 23 * channelSeed;
    const std::size_t n = dry.size() + samples(tail);
    Signal wet(n, 0.0f);
    for (int d : kCombs) {
        std::vector<float> line(static_cast<std::size_t>(static_cast<float>(d + spread) * scale), 0.0f);
        std::size_t at = 0;
        float store = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const float x = i < dry.size() ? dry[i] : 0.0f;
            const float y = line[at];
            // A one-pole lowpass inside the loop: highs fade faster with every pass, more so with
            // higher damp.
            store = y * (1 - room.damp) + store * room.damp;
            line[at] = x * 0.12f + store * feedback;
            wet[i] += y;
            if (++at == line.size()) at = 0;
        }
    }
    for (int d : kAllpasses) {
        std::vector<float> line(static_cast<std::size_t>(static_cast<float>(d + spread) * scale), 0.0f);
        std::size_t at = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const float b = line[at];
            // Must come before wet[i] is overwritten, since the line stores the incoming value.
            // The allpasses run one after another on the summed combs, thickening the echoes.
            line[at] = wet[i] + b * 0.5f;
            wet[i] = b - wet[i];
            if (++at == line.size()) at = 0;
        }
    }
    Signal out(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) out[i] = (i < dry.size() ? dry[i] * (1 - room.wet * 0.5f) : 0.0f) + wet[i] * room.wet;
    return out;
}

Signal foldLoop(const Signal& s, float overlap) {
    // At most half the signal is folded, so the faded start and the tail never overlap.
    const std::size_t f = std::min(samples(overlap), s.size() / 2);
    const std::size_t n = s.size() - f;
    Signal out(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < f; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(f);
        // The loop opens on s[n], which originally followed its last sample s[n - 1]. Ten samples
        // with an overlap of 3 give 7, and s[7] leads in after s[6]. The squares of the two gains
        // add up to 1.
        out[i] = s[i] * std::sin(t * kPi / 2) + s[n + i] * std::cos(t * kPi / 2);
    }
    return out;
}

Signal throughLoop(const Signal& loop, const std::function<void(Signal&)>& process) {
    Signal three;
    three.reserve(loop.size() * 3);
    for (int i = 0; i < 3; ++i) three.insert(three.end(), loop.begin(), loop.end());
    process(three);
    // Counts back from the end, so process should keep the length: an added tail would move the
    // kept turn off the loop's start.
    return Signal(three.end() - static_cast<std::ptrdiff_t>(loop.size()), three.end());
}

}  // namespace tools
