#pragma once
// Loudness as a player hears it, measured with libebur128 (EBU R 128, in LUFS): on headphones,
// which is the K-weighting alone, and through a phone's small speaker, which gives next to
// nothing under 300 Hz (a fourth-order high-pass there before the K-weighting). The sound tools
// level every clip with it and the content tests check the built clips with it.

#include <cstdint>
#include <span>

namespace tools {

enum class Listening { Headphones, PhoneSpeaker };

struct Loudness {
    double integrated = kSilence;    // LUFS over the whole clip, gated as R 128 says
    double shortTermMax = kSilence;  // LUFS of the loudest 3 s
    static constexpr double kSilence = -70;  // what silence reads, instead of minus infinity
};

// Interleaved samples in -1..1. A mono clip counts on both ears, as a source straight ahead is
// heard; a clip shorter than 0.4 s (one gating block) is measured as if silence followed it.
Loudness measureLoudness(std::span<const float> interleaved, int channels, int rate, Listening through);

// Both ways at once, of float samples or of 16-bit ones as a clip holds them.
struct SoundLoudness {
    Loudness headphones, phone;
};
SoundLoudness measureBoth(std::span<const float> interleaved, int channels, int rate);
SoundLoudness measureBoth(std::span<const std::int16_t> interleaved, int channels, int rate);

}  // namespace tools
