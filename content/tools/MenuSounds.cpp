// The menu's sounds: the ambience under the main screen, and the intro video's soundtrack, laid
// on the video's own events (the live room of content/scenes/Intro.json): the candle is lit at 0 s and
// burns until it gutters at 3.6 s and goes out by 4.5 s, the eight books come onto the shelf
// from 0.8 s every 0.3 s, the door creaks before the face looks in at 3.7 s, and the title
// bleeds in from 4.6 s until the video ends at 6 s.

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "content/tools/Sounds.h"

namespace tools {
namespace {

constexpr float kIntroSeconds = 6.0f;  // the length the menu plays the Intro scene for
constexpr float kCandleOut = 4.5f, kGutter = 3.6f, kFace = 3.7f, kTitle = 4.6f;
constexpr float kFirstBook = 0.8f, kBookEvery = 0.3f;
constexpr int kBooks = 8;

// Another row of the table as made, for a sound that is part of this one.
Signal tableSound(const std::string& name) {
    for (const SoundRecipe& row : soundTable())
        if (row.name == name) return makeSound(row).left;
    return {};
}

// A match struck: the head scrapes, flares and settles.
Signal match(Rng& rng) {
    Signal s = burst(0.07f, 0.002f, 0.05f, 2500, 9000, rng);
    mixAt(s, grains(0.06f, 30, 0.0015f, 3000, 10000, rng), 0.0f, 0.6f);
    Signal flare = pink(samples(0.45f), rng);
    bandpass(flare, 1800, 0.8f);
    envelope(flare, [](float t) { return adsr(t, 0.02f, 0.35f); });
    mixAt(s, flare, 0.06f, 0.8f);
    return s;
}

// The flame: a soft roar and wick crackles, sputtering as it gutters, nothing once it is out.
Signal candle(Rng& rng) {
    Signal s = pink(samples(kCandleOut), rng);
    bandpass(s, 420, 0.9f);
    envelope(s, [](float t) {
        const float rise = std::min(1.0f, t / 1.0f), fall = std::clamp((kCandleOut - t) / 0.3f, 0.0f, 1.0f);
        const float gutter = (t > kGutter && t < 4.2f) ? 0.5f + 0.5f * std::abs(std::sin(t * 60.0f)) : 1.0f;
        return 0.12f * std::min(rise, fall) * gutter;
    });
    mixAt(s, grains(kGutter, 70, 0.002f, 1500, 7000, rng), 0.3f, 0.5f);
    mixAt(s, grains(kCandleOut - kGutter, 60, 0.003f, 900, 6000, rng), kGutter, 0.9f);  // it sputters
    // Blown out by the draught from the door: a puff.
    Signal puff = pink(samples(0.25f), rng);
    lowpass(puff, 900);
    envelope(puff, [](float t) { return adsr(t, 0.02f, 0.2f); });
    mixAt(s, puff, kCandleOut - 0.2f, 0.9f);
    return s;
}

// A book set on the shelf: a soft knock of board and spine.
Signal book(Rng& rng) {
    Signal s = modal({{230, 0.06f, 1}, {520, 0.04f, 0.5f}, {1150, 0.03f, 0.25f}}, 0.12f, rng);
    envelope(s, [](float t) { return std::min(1.0f, t / 0.003f); });
    mixAt(s, burst(0.04f, 0.002f, 0.03f, 800, 4000, rng), 0, 0.3f);
    return s;
}

// The title: a reversed rush into a deep hit that rings out under the title.
Signal titleHit(Rng& rng) {
    Signal swell = pink(samples(0.5f), rng);
    sweepBandpass(swell, [](float t) { return 300 + 3000 * t * t * 4; }, 1.5f);
    envelope(swell, [](float t) { return std::pow(std::clamp(t / 0.5f, 0.0f, 1.0f), 3.0f); });
    Signal hit = modal({{55, 1.4f, 1}, {110, 1.1f, 0.7f}, {165, 0.9f, 0.5f}, {233, 0.8f, 0.4f}, {311, 0.6f, 0.3f}}, 1.4f, rng);
    envelope(hit, [](float t) { return std::min(1.0f, t / 0.004f); });
    mixAt(hit, burst(0.2f, 0.001f, 0.15f, 200, 6000, rng), 0, 0.6f);
    Signal s = swell;
    mixAt(s, hit, 0.5f, 1.2f);
    return s;
}

// Wind round the house: two bands of noise that swell and ebb on their own slow cycles, whole
// numbers of them to the loop so it joins without a seam.
Signal wind(Rng& rng, float length) {
    Signal s(samples(length), 0.0f);
    for (const auto& [hz, cycles, level] : {std::tuple{380.0f, 3.0f, 1.0f}, std::tuple{900.0f, 5.0f, 0.5f}}) {
        Signal band = pink(samples(length), rng);
        const float phase = rng.range(0, kTau);
        band = throughLoop(band, [&](Signal& x) {
            const float turn = static_cast<float>(x.size()) / 3 / kRate;
            sweepBandpass(x, [=](float t) { return hz * (1 + 0.3f * std::sin(kTau * cycles * t / turn + phase)); }, 2.5f);
        });
        envelope(band, [=](float t) { return level * (0.55f + 0.45f * std::sin(kTau * cycles * t / length + phase)); });
        mixAt(s, band, 0);
    }
    return s;
}

}  // namespace

void addMenuSounds(std::vector<SoundRecipe>& out) {
    out.push_back({"menuAmbience", SoundKind::Music, 6101, [](Rng& rng) {
        constexpr float kLength = 24;
        Signal s = wind(rng, kLength);
        // A low hum of the house, its partials at 150 to 600 Hz where a phone still plays them.
        const std::pair<float, float> partials[] = {{147, 1}, {294, 0.6f}, {441, 0.35f}, {588, 0.2f}};
        for (const auto& [hz, level] : partials) {
            const float f = cyclesPerLoop(hz, kLength), phase = rng.range(0, kTau);
            for (std::size_t i = 0; i < s.size(); ++i)
                s[i] += 0.05f * level * std::sin(kTau * f * seconds(i) + phase) * (0.8f + 0.2f * std::sin(kTau * seconds(i) / kLength * 2));
        }
        // Now and then the house settles: a board or a door somewhere creaks.
        for (const float at : {3.5f, 11.0f, 17.5f}) mixWrapped(s, hingeCreak(rng, rng.range(0.6f, 1.1f), 40, 140, doorBody()), at, 0.35f);
        Sound loop = looped(std::move(s));
        loop.left.resize(samples(kLength));
        return loop;
    }});
    out.push_back({"introSoundtrack", SoundKind::Effect, 6102, [](Rng& rng) {
        Signal s(samples(kIntroSeconds), 0.0f);
        mixAt(s, match(rng), 0.0f, 0.7f);
        mixAt(s, candle(rng), 0.05f);
        for (int b = 0; b < kBooks; ++b) mixAt(s, book(rng), kFirstBook + kBookEvery * static_cast<float>(b), 0.25f);
        mixAt(s, hingeCreak(rng, 0.7f, 40, 160, doorBody()), kFace - 0.75f, 0.5f);  // the door gives before the face
        mixAt(s, tableSound("scareStinger"), kFace, 1.2f);
        mixAt(s, titleHit(rng), kTitle - 0.5f, 1.0f);
        s = reverb(s, {0.5f, 0.45f, 0.22f}, 0.0f);
        s.resize(samples(kIntroSeconds));
        fadeOut(s, 0.4f);
        return once(std::move(s));
    }});
}

}  // namespace tools
