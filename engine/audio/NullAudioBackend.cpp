/*
 * Keeps a clock per voice in place of a mixer: advance() adds frame time scaled by pitch, then
 * wraps or ends the voice.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

namespace eb {

bool NullAudioBackend::start(int voice, const SoundClipRef& clip, const VoiceSettings& settings) {
    voices_[slot(voice)] = Voice{clip, settings, 0.0, true};
    return true;
}

void NullAudioBackend::advance(float seconds) {
    if (paused_ || seconds <= 0) return;
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        const double length = v.clip->length();
        v.time += static_cast<double>(seconds) * v.settings.pitch;
        if (v.time < length) continue;
        // A looping 2 s clip at 1.95 s, moved on by 0.1 s at pitch 1, reaches 2.05 s and wraps to
        // 0.05 s.
        if (v.settings.loop && length > 0)
            v.time = std::fmod(v.time, length);
        else {
            v.time = length;
            v.playing = false;
        }
    }
}

}  // namespace eb
