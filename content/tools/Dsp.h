#pragma once
// The sound-making kit of the content tools: noise, filters, envelopes, resonators, grains, a
// small reverb and loop helpers. Everything is mono float at kRate unless it says otherwise.

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace tools {

constexpr int kRate = 44100;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTau = 2 * kPi;

using Signal = std::vector<float>;

inline std::size_t samples(float seconds) { return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * kRate)); }
inline float seconds(std::size_t i) { return static_cast<float>(i) / kRate; }

// Seeded so that every build makes the same files.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next();
    float uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24); }  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    float bipolar() { return 2 * uniform() - 1; }
    float gauss();

private:
    std::uint64_t state_;
};

// Noise
Signal white(std::size_t n, Rng& rng);
Signal pink(std::size_t n, Rng& rng);

// Filters. Biquads after the audio cookbook; cutoffs in Hz.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1 = 0, z2 = 0;
    static Biquad lowpass(float hz, float q = 0.707f, int rate = kRate);
    static Biquad highpass(float hz, float q = 0.707f, int rate = kRate);
    static Biquad bandpass(float hz, float q, int rate = kRate);  // peak gain 1
    static Biquad lowShelf(float hz, float gainDb, int rate = kRate);  // below hz by gainDb
    float operator()(float x) {
        const float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};
void lowpass(Signal& s, float hz, float q = 0.707f);
void highpass(Signal& s, float hz, float q = 0.707f);
void bandpass(Signal& s, float hz, float q);
// A bandpass whose centre follows hzAt(time in seconds); recomputed every 32 samples.
void sweepBandpass(Signal& s, const std::function<float(float)>& hzAt, float q);
void sweepLowpass(Signal& s, const std::function<float(float)>& hzAt, float q = 0.707f);
void onePoleLowpass(Signal& s, float hz);

// Shapes
float adsr(float t, float attack, float decay);          // rises over attack, falls exponentially
void envelope(Signal& s, const std::function<float(float)>& gainAt);
void fadeOut(Signal& s, float seconds);
void gain(Signal& s, float g);
void softClip(Signal& s, float drive);                   // tanh saturation, level kept near
float peak(const Signal& s);
void trimTail(Signal& s, float floorDb);                 // drops what follows the last sound above the floor
void normalize(Signal& s, float targetPeak);
// A peak limiter: no sample of either channel over the ceiling, the gain eased down just before
// a peak and back up over 80 ms. `right` may be empty.
void limit(Signal& left, Signal& right, float ceiling);

// Mixing. At: seconds from the start; the signal grows as needed.
void mixAt(Signal& into, const Signal& what, float at, float g = 1);
// Circular: what runs over the end comes in again at the start, so event loops are seamless.
void mixWrapped(Signal& into, const Signal& what, float at, float g = 1);

// Sources
// Exponentially decaying partials: a struck thing (wood, metal, glass).
struct Mode {
    float hz, decay, amp;  // decay: seconds to fall by 60 dB
};
Signal modal(const std::vector<Mode>& modes, float length, Rng& rng);
// Resonant filter bank driven by an excitation (creaks, bodies).
Signal resonate(const Signal& excitation, const std::vector<Mode>& modes);
// Noise burst with a fast attack and exponential tail, band-limited.
Signal burst(float length, float attack, float decay, float lowHz, float highHz, Rng& rng);
// Many short crackles scattered over a window: paper, dirt, splinters. The last ones may run
// a little past it.
Signal grains(float length, int count, float grainLength, float lowHz, float highHz, Rng& rng,
              const std::function<float(float)>& densityAt = nullptr);
// Stick-slip friction: an irregular train of clicks at rateAt(t) per second, through the modes.
Signal friction(float length, const std::function<float(float)>& rateAt, float jitter,
                const std::vector<Mode>& body, Rng& rng);

// A voice: a glottal pulse at f0At(t) Hz through formants, with breath noise.
struct Formant {
    float hz, q, gain;
};
struct VoiceSettings {
    float length = 1;
    std::function<float(float)> f0At;                           // pitch in Hz
    std::function<std::vector<Formant>(float)> formantsAt;      // vowel over time
    std::function<float(float)> loudnessAt;                     // 0..1
    float breath = 0.2f;    // noise mixed into the source
    float jitter = 0.01f;   // random pitch wander (fraction)
    float vibratoHz = 5, vibratoDepth = 0.01f;
    float roughness = 0;    // subharmonic growl, 0..1
};
Signal voice(const VoiceSettings& v, Rng& rng);
std::vector<Formant> vowel(char which, float scale = 1);  // 'a', 'e', 'i', 'o', 'u', 'h' (breath)

// Space
struct Room {
    float size = 0.5f;  // 0 small .. 1 hall
    float damp = 0.4f;
    float wet = 0.25f;
};
Signal reverb(const Signal& dry, const Room& room, float tail, int channelSeed = 0);

// Loops. Fold the last `overlap` seconds of a signal onto its start (equal power), giving a
// loop of length − overlap that joins without a seam.
Signal foldLoop(const Signal& s, float overlap);
// Runs a loop through a process (filters, reverb) as if it had always been playing: the
// process sees three turns and the last is kept, so tails cross the seam.
Signal throughLoop(const Signal& loop, const std::function<void(Signal&)>& process);
// A frequency moved to a whole number of cycles per loop, so oscillators join at the seam.
inline float cyclesPerLoop(float hz, float loopSeconds) { return std::round(hz * loopSeconds) / loopSeconds; }

}  // namespace tools
