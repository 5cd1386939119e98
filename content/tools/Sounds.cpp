#include "content/tools/Sounds.h"

#include <algorithm>
#include <cmath>

#include "content/tools/Loudness.h"

namespace tools {

namespace {
struct KindRow {
    SoundKind kind;
    const char* name;
    float lufs;
};
constexpr KindRow kKinds[] = {
    {SoundKind::Scare, "scare", -14},       {SoundKind::Voice, "voice", -16}, {SoundKind::Effect, "effect", -20},
    {SoundKind::Presence, "presence", -22}, {SoundKind::Step, "step", -24},   {SoundKind::Music, "music", -26},
};

// Room left under full scale for the encoder's ripple.
constexpr float kCeiling = 0.89f;
// A phone may hear a sound this much quieter than headphones do, and no more: the target is
// then met both ways within half of it.
constexpr double kMostPhoneGap = 2.0;
constexpr float kLowShelfHz = 250, kLowCutStep = 2, kMostLowCut = 30;

std::vector<float> interleave(const Sound& s) {
    if (s.right.empty()) return s.left;
    std::vector<float> out(2 * s.left.size());
    for (std::size_t i = 0; i < s.left.size(); ++i) {
        out[2 * i] = s.left[i];
        out[2 * i + 1] = i < s.right.size() ? s.right[i] : 0.0f;
    }
    return out;
}

void scale(Sound& s, float g) {
    gain(s.left, g);
    gain(s.right, g);
}

}  // namespace

float targetLoudness(SoundKind kind) { return kKinds[static_cast<int>(kind)].lufs; }
const char* kindName(SoundKind kind) { return kKinds[static_cast<int>(kind)].name; }

std::vector<SoundRecipe> soundTable() {
    std::vector<SoundRecipe> out;
    addStepSounds(out);
    addVoiceSounds(out);
    addMusic(out);
    addDoorSounds(out);
    addThingSounds(out);
    addMenuSounds(out);
    return out;
}

SoundLoudness measure(const Sound& s) {
    const std::vector<float> x = interleave(s);
    return measureBoth(x, s.right.empty() ? 1 : 2, s.rate);
}

float balanceForPhones(Sound& s) {
    float cut = 0;
    for (; cut < kMostLowCut; cut += kLowCutStep) {
        const SoundLoudness now = measure(s);
        if (now.headphones.integrated - now.phone.integrated <= kMostPhoneGap) break;
        for (Signal* side : {&s.left, &s.right}) {
            if (side->empty()) continue;
            auto shelf = [&](Signal& x) {
                Biquad f = Biquad::lowShelf(kLowShelfHz, -kLowCutStep, s.rate);
                for (float& v : x) v = f(v);
            };
            if (s.loop) *side = throughLoop(*side, shelf);
            else shelf(*side);
        }
    }
    return cut;
}

void levelTo(Sound& s, float lufs) {
    // Headphones and the phone's speaker land either side of the target by the same amount; a
    // peak over the ceiling is limited and the level measured again.
    for (int round = 0; round < 8; ++round) {
        const SoundLoudness now = measure(s);
        const double off = lufs - (now.headphones.integrated + now.phone.integrated) / 2;
        if (std::abs(off) < 0.05 && std::max(peak(s.left), peak(s.right)) <= kCeiling) return;
        scale(s, static_cast<float>(std::pow(10.0, off / 20)));
        limit(s.left, s.right, kCeiling);
    }
    limit(s.left, s.right, kCeiling);
}

Sound makeSound(const SoundRecipe& recipe) {
    Rng rng(recipe.seed);
    Sound s = recipe.make(rng);
    s.lowsCut = balanceForPhones(s);
    levelTo(s, targetLoudness(recipe.kind));
    return s;
}

}  // namespace tools
