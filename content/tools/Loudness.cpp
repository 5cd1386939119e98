/*
 * Measures how loud a clip is, both as it stands and after a high-pass that mimics a phone
 * speaker. Each measurement works on its own copy of the samples, so the filter never touches the
 * caller's data. The copy is padded, filtered if asked, then fed to libebur128 in short steps, and
 * the readings are floored at kSilence.
 */
#include "content/tools/Loudness.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <ebur128.h>

#include "content/tools/Dsp.h"

namespace tools {
namespace {

// A fourth-order Butterworth high-pass at 300 Hz: two biquads with the Q of its two pole pairs.
void phoneSpeaker(std::vector<float>& interleaved, int channels, int rate) {
    for (int c = 0; c < channels; ++c) {
        // Built anew for each channel, since a filter carries state from sample to sample and
        // channels must not mix.
        Biquad stages[] = {Biquad::highpass(300, 0.5412f, rate), Biquad::highpass(300, 1.3066f, rate)};
        for (std::size_t i = static_cast<std::size_t>(c); i < interleaved.size(); i += static_cast<std::size_t>(channels))
            for (Biquad& b : stages) interleaved[i] = b(interleaved[i]);
    }
}

// Silence comes back as minus infinity, which is raised to the floor, as is a finite -85.
double orSilence(double lufs) { return std::isfinite(lufs) ? std::max(lufs, Loudness::kSilence) : Loudness::kSilence; }

}  // namespace

Loudness measureLoudness(std::span<const float> interleaved, int channels, int rate, Listening through) {
    Loudness out;
    if (channels < 1 || rate <= 0) return out;
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    // Whole frames only: 7 stereo samples give 3 frames, and the odd one is dropped.
    std::vector<float> s(interleaved.begin(), interleaved.begin() + static_cast<std::ptrdiff_t>(frames * static_cast<std::size_t>(channels)));
    // At 48000 Hz this pads to at least 19201 frames, just over one gating block; without a full
    // block there is no integrated reading.
    s.resize(std::max(s.size(), static_cast<std::size_t>(0.4 * rate + 1) * static_cast<std::size_t>(channels)), 0.0f);
    if (through == Listening::PhoneSpeaker) phoneSpeaker(s, channels, rate);

    std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state(
        ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(rate), EBUR128_MODE_I | EBUR128_MODE_S),
        [](ebur128_state* st) { ebur128_destroy(&st); });
    if (!state) return out;
    // Counts the one channel twice, which reads about 3 LU higher.
    if (channels == 1) ebur128_set_channel(state.get(), 0, EBUR128_DUAL_MONO);
    // Fed a tenth of a second at a time, asking for the short-term loudness after each.
    const std::size_t step = static_cast<std::size_t>(rate / 10);
    double loudest = -HUGE_VAL;
    for (std::size_t at = 0; at * static_cast<std::size_t>(channels) < s.size(); at += step) {
        // The last step may be short: 19201 frames go in as four of 4800 and one of 1.
        const std::size_t n = std::min(step, s.size() / static_cast<std::size_t>(channels) - at);
        ebur128_add_frames_float(state.get(), s.data() + at * static_cast<std::size_t>(channels), n);
        double shortTerm = -HUGE_VAL;
        if (ebur128_loudness_shortterm(state.get(), &shortTerm) == EBUR128_SUCCESS) loudest = std::max(loudest, shortTerm);
    }
    double integrated = -HUGE_VAL;
    ebur128_loudness_global(state.get(), &integrated);
    out.integrated = orSilence(integrated);
    out.shortTermMax = orSilence(loudest);
    return out;
}

SoundLoudness measureBoth(std::span<const float> interleaved, int channels, int rate) {
    return {measureLoudness(interleaved, channels, rate, Listening::Headphones), measureLoudness(interleaved, channels, rate, Listening::PhoneSpeaker)};
}

SoundLoudness measureBoth(std::span<const std::int16_t> interleaved, int channels, int rate) {
    std::vector<float> x(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), x.begin(), [](std::int16_t v) { return static_cast<float>(v) / 32768.0f; });
    // The vector converts to a float span, so this calls the overload above, not itself.
    return measureBoth(x, channels, rate);
}

}  // namespace tools
