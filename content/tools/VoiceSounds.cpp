// Breathing, cries and screams: a pulse through vowel formants (Dsp voice()), with breath,
// growl and saturation, in the room they are heard in.

#include <algorithm>

#include "content/tools/Sounds.h"

namespace tools {
namespace {

// Between a and b as t goes from 0 to 1, eased.
float ease(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t * t * (3 - 2 * t);
}

std::vector<Formant> blend(const std::vector<Formant>& a, const std::vector<Formant>& b, float t) {
    std::vector<Formant> out = a;
    for (std::size_t i = 0; i < out.size() && i < b.size(); ++i) {
        out[i].hz = ease(a[i].hz, b[i].hz, t);
        out[i].gain = ease(a[i].gain, b[i].gain, t);
    }
    return out;
}

// A throat strained to scream rings high up as well: the cry's edge.
std::vector<Formant> screamed(std::vector<Formant> f) {
    f.push_back({3300, 4, 0.55f});
    f.push_back({5200, 4, 0.25f});
    return f;
}

// One breath: hiss through an open throat, rising in pitch on the way in.
Signal breath(Rng& rng, float length, bool in, float scale, float rasp, float raspHz) {
    Signal s = white(samples(length), rng);
    const auto shape = vowel(in ? 'h' : 'o', scale);
    Signal shaped(s.size(), 0.0f);
    for (const Formant& f : shape) {
        Signal band = s;
        sweepBandpass(band, [&](float t) { return f.hz * (in ? 1.0f + 0.25f * t / length : 1.1f - 0.2f * t / length); }, f.q * 0.8f);
        mixAt(shaped, band, 0, f.gain);
    }
    if (in) highpass(shaped, 700);
    lowpass(shaped, in ? 5000.0f : 3800.0f);  // breath has little above the mouth's hiss
    if (rasp > 0) {
        VoiceSettings v;
        v.length = length;
        v.f0At = [&](float t) { return raspHz * (1 - 0.1f * t / length); };
        v.formantsAt = [&](float) { return vowel('a', scale * 0.9f); };
        v.loudnessAt = [](float) { return 1.0f; };
        v.breath = 0.8f;
        v.roughness = 1;
        v.jitter = 0.05f;
        Signal growl = voice(v, rng);
        normalize(growl, rasp * peak(shaped));
        mixAt(shaped, growl, 0);
    }
    envelope(shaped, [&](float t) {
        const float x = t / length;
        return std::pow(std::sin(kPi * std::clamp(x, 0.0f, 1.0f)), in ? 1.5f : 0.8f) * (in ? 1.0f : 1.0f - 0.3f * x);
    });
    return shaped;
}

Sound breathLoop(int cycles, float cycle, float inLength, float outLength, float scale, float rasp, float raspHz, Rng& rng) {
    Sound out = looped(Signal(samples(static_cast<float>(cycles) * cycle), 0.0f));
    // The seam falls in the middle of the pause between breaths, not on a breath's onset.
    const float pause = std::max(0.0f, cycle - inLength * 1.05f - outLength);
    for (int c = 0; c < cycles; ++c) {
        const float at = static_cast<float>(c) * cycle + pause / 2 + rng.range(-0.02f, 0.02f) * cycle;
        const float v = rng.range(0.85f, 1.0f);
        mixWrapped(out.left, breath(rng, inLength * rng.range(0.9f, 1.1f), true, scale, rasp * 0.3f, raspHz * 1.3f), at, 0.6f * v);
        mixWrapped(out.left, breath(rng, outLength * rng.range(0.9f, 1.1f), false, scale, rasp, raspHz), at + inLength * 1.05f, v);
    }
    out.left = throughLoop(out.left, [](Signal& s) { s = reverb(s, {0.3f, 0.5f, 0.15f}, 0); });
    normalize(out.left, 0.7f);
    return out;
}

struct Cry {
    float length;
    std::function<float(float)> f0;
    std::function<std::vector<Formant>(float)> vowel;
    std::function<float(float)> loudness;
    float breath, roughness, drive;
    float vibratoHz = 6, vibratoDepth = 0.03f;
};

Signal cry(const Cry& c, Rng& rng) {
    VoiceSettings v;
    v.length = c.length;
    v.f0At = c.f0;
    v.formantsAt = c.vowel;
    v.loudnessAt = c.loudness;
    v.breath = c.breath;
    v.roughness = c.roughness;
    v.jitter = 0.02f + 0.04f * c.roughness;
    v.vibratoHz = c.vibratoHz;
    v.vibratoDepth = c.vibratoDepth;
    Signal s = voice(v, rng);
    normalize(s, 1);
    if (c.drive > 0) softClip(s, c.drive);
    return s;
}

// The mother's shriek when she sees the player: a rising, rough cry over a darker double an
// octave down.
Signal motherShriek(Rng& rng, float length, float lowHz, float highHz) {
    Cry c{length,
          [=](float t) { return t < 0.25f ? ease(lowHz, highHz, t / 0.25f) : ease(highHz, highHz * 0.7f, (t - 0.25f) / (length - 0.25f)); },
          [=](float t) { return screamed(blend(vowel('a', 1.05f), vowel('e', 1.05f), t / length)); },
          [=](float t) { return std::min(1.0f, t / 0.06f) * (1 - std::pow(std::clamp(t / length, 0.0f, 1.0f), 3.0f)); },
          0.35f, 0.6f, 3.5f};
    Signal s = cry(c, rng);
    Cry low = c;
    low.f0 = [f = c.f0](float t) { return f(t) * 0.5f; };
    low.vowel = [=](float t) { return blend(vowel('a', 0.8f), vowel('o', 0.8f), t / length); };
    low.roughness = 1;
    mixAt(s, cry(low, rng), 0.02f, 0.45f);
    return reverb(s, {0.55f, 0.45f, 0.28f}, 1.2f);
}

// A baby's "wah": the mouth opens from u to a as the pitch climbs and falls.
Signal babyWah(Rng& rng, float length, float hz, float roughness) {
    Cry c{length,
          [=](float t) { return hz * (0.85f + 0.3f * std::sin(kPi * std::clamp(t / length, 0.0f, 1.0f))); },
          [=](float t) { return screamed(blend(vowel('u', 1.4f), vowel('a', 1.4f), t / 0.12f)); },
          [=](float t) { return std::min(1.0f, t / 0.04f) * std::pow(std::max(0.0f, 1 - t / length), 0.5f); },
          0.15f, roughness, 2.0f + 3 * roughness, 9, 0.04f};
    return cry(c, rng);
}

Signal babyCry(Rng& rng, float hz, float roughness, int wahs) {
    Signal s;
    float at = 0;
    for (int i = 0; i < wahs; ++i) {
        const float length = rng.range(0.45f, 0.7f);
        mixAt(s, babyWah(rng, length, hz * rng.range(0.95f, 1.1f), roughness), at);
        at += length + 0.06f;
        // the gasp between cries
        Signal gasp = breath(rng, 0.16f, true, 1.6f, 0, 0);
        normalize(gasp, 0.35f);
        mixAt(s, gasp, at - 0.04f);
        at += 0.14f;
    }
    return reverb(s, {0.45f, 0.45f, 0.25f}, 1.0f);
}

// Velmora: several breathy voices a little apart, sinking, in a large cold space.
Signal ghostWail(Rng& rng, float length, float hz, float breathiness, float room) {
    Signal s;
    for (int k = 0; k < 4; ++k) {
        const float detune = 1 + 0.012f * static_cast<float>(k - 1.5f);
        const float start = rng.range(0, 0.15f);
        Cry c{length,
              [=](float t) { return hz * detune * ease(1.0f, 0.68f, t / length) * (1 + 0.03f * std::sin(1.3f * t + static_cast<float>(k))); },
              [=](float t) { return blend(vowel('o', 1.1f), vowel('u', 1.1f), t / length); },
              [=](float t) { return std::min(1.0f, t / 0.35f) * (1 - std::clamp((t - length * 0.6f) / (length * 0.4f), 0.0f, 1.0f)); },
              breathiness, 0.05f, 0, 4.5f, 0.02f};
        mixAt(s, cry(c, rng), start, 0.5f);
    }
    return reverb(s, {room, 0.3f, 0.55f}, 2.5f);
}

Signal whisper(Rng& rng, float length) {
    Signal s(samples(length), 0.0f);
    float at = 0.05f;
    const char vowels[] = {'i', 'a', 'o', 'e', 'u', 'h'};
    while (at < length - 0.3f) {
        const float syllable = rng.range(0.18f, 0.35f);
        const std::vector<Formant> shape = vowel(vowels[rng.next() % 6], 1.1f);
        Signal noise = white(samples(syllable), rng);
        Signal voiced(noise.size(), 0.0f);
        for (const Formant& f : shape) {
            Signal band = noise;
            bandpass(band, f.hz, f.q);
            mixAt(voiced, band, 0, f.gain);
        }
        Signal hiss = burst(syllable * 0.5f, 0.01f, syllable * 0.4f, 4000, 9000, rng);  // the s in it
        mixAt(voiced, hiss, rng.uniform() < 0.5f ? 0 : syllable * 0.5f, 0.3f);
        envelope(voiced, [=](float t) { return std::sin(kPi * std::clamp(t / syllable, 0.0f, 1.0f)); });
        mixAt(s, voiced, at, rng.range(0.5f, 1.0f));
        at += syllable + rng.range(0.02f, 0.12f);
    }
    lowpass(s, 5000);
    return reverb(s, {0.9f, 0.35f, 0.6f}, 2.5f);
}

Sound mono(Signal s, float level) {
    highpass(s, 30);  // no offset left by the saturation
    trimTail(s, -50);
    fadeOut(s, 0.05f);
    normalize(s, level);
    return once(std::move(s));
}

}  // namespace

void addVoiceSounds(std::vector<SoundRecipe>& out) {
    const SoundKind voice = SoundKind::Voice, presence = SoundKind::Presence;
    // The mother's breath is raspy; the baby's is small and wheezing.
    out.push_back({"breathSlow", presence, 2301, [](Rng& rng) { return breathLoop(2, 4.2f, 1.3f, 2.0f, 0.9f, 0.35f, 70, rng); }});
    out.push_back({"breathFast", presence, 2302, [](Rng& rng) { return breathLoop(6, 0.85f, 0.33f, 0.45f, 0.9f, 0.55f, 85, rng); }});
    out.push_back({"babyBreathSlow", presence, 2303, [](Rng& rng) { return breathLoop(3, 2.4f, 0.8f, 1.1f, 1.6f, 0.25f, 240, rng); }});
    out.push_back({"babyBreathFast", presence, 2304, [](Rng& rng) { return breathLoop(8, 0.55f, 0.2f, 0.28f, 1.6f, 0.4f, 260, rng); }});

    out.push_back({"momSeePlayer", voice, 2305, [](Rng& rng) { return mono(motherShriek(rng, 1.5f, 320, 760), 0.9f); }});
    out.push_back({"momScream", voice, 2306, [](Rng& rng) { return mono(motherShriek(rng, 2.6f, 420, 900), 0.92f); }});
    out.push_back({"momFace", SoundKind::Scare, 2307, [](Rng& rng) {
        // The face in the menu: her scream right in the ear, opening on a crack of breath.
        Signal s = burst(0.25f, 0.0002f, 0.12f, 600, 9000, rng);
        Signal scream = motherShriek(rng, 2.2f, 520, 1050);
        softClip(scream, 2.5f);
        mixAt(s, scream, 0.01f, 0.8f);
        return mono(s, 0.95f);
    }});

    out.push_back({"babySeePlayer", voice, 2308, [](Rng& rng) { return mono(babyCry(rng, 470, 0.2f, 3), 0.85f); }});
    out.push_back({"babyScream", voice, 2309, [](Rng& rng) {
        // A baby's cry gone wrong: the cry over a distorted double an octave down.
        Signal s = babyCry(rng, 520, 0.6f, 2);
        Signal low = babyCry(rng, 260, 1.0f, 2);
        softClip(low, 4);
        mixAt(s, low, 0, 0.6f);
        return mono(s, 0.92f);
    }});

    out.push_back({"velmoraSighted", voice, 2310, [](Rng& rng) { return mono(ghostWail(rng, 2.4f, 340, 0.55f, 0.85f), 0.85f); }});
    out.push_back({"velmoraSightedFar", voice, 2311, [](Rng& rng) {
        Signal far = whisper(rng, 2.6f);
        mixAt(far, ghostWail(rng, 2.2f, 290, 0.8f, 0.95f), 0.3f, 0.25f * peak(far));
        lowpass(far, 3500);
        return mono(far, 0.6f);
    }});
    out.push_back({"velmoraStare", voice, 2312, [](Rng& rng) {
        // While she drains health: moaning voices and whispers that never stop.
        Signal s;
        for (int k = 0; k < 5; ++k) mixAt(s, ghostWail(rng, 3.5f, 250 + 45 * static_cast<float>(k), 0.6f, 0.8f), 1.7f * static_cast<float>(k), 0.6f);
        mixAt(s, whisper(rng, 9.0f), 0, 0.3f * peak(s));
        s.resize(samples(10.0f));
        Sound stare = looped(foldLoop(s, 1.5f));
        normalize(stare.left, 0.75f);
        return stare;
    }});
    out.push_back({"velmoraWhisper", presence, 2313, [](Rng& rng) {
        // Where she glides: a breathy whisper that never stops, so she is heard before she is seen.
        Signal s = whisper(rng, 7.0f);
        mixAt(s, ghostWail(rng, 3.0f, 230, 0.85f, 0.9f), 2.0f, 0.2f * peak(s));
        lowpass(s, 4000);
        Sound near = looped(foldLoop(s, 1.0f));
        normalize(near.left, 0.7f);
        return near;
    }});
    out.push_back({"playerGetHit", voice, 2314, [](Rng& rng) {
        // The player's grunt when struck.
        Cry c{0.38f, [](float t) { return 140 - 60 * t; }, [](float) { return vowel('a', 0.82f); },
              [](float t) { return std::min(1.0f, t / 0.015f) * std::exp(-5 * t) * std::max(0.0f, 1 - t / 0.38f); }, 0.3f, 0.4f, 2.5f, 5, 0.01f};
        Signal s = cry(c, rng);
        mixAt(s, burst(0.15f, 0.001f, 0.1f, 50, 600, rng), 0, 0.7f);
        return mono(reverb(s, {0.3f, 0.5f, 0.15f}, 0.3f), 0.85f);
    }});
}

}  // namespace tools
