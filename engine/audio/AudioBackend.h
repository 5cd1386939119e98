#pragma once
// Private to engine_audio: what the Audio system asks of a sound device. Voices are numbered
// slots (0 .. kMaxVoices-1) that the Audio system hands out; a backend keeps one channel per
// slot. Positions are in our world frame; a backend converts to its own.

#include <glm/vec3.hpp>

#include "engine/audio/SoundClip.h"

namespace eb {

inline constexpr int kMaxVoices = 256;  // OpenAL Soft's own source limit

struct VoiceSettings {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = true;   // false: heard as is, wherever the listener stands
    glm::vec3 position{0, 0, 0};
    float minDistance = 1;
    float maxDistance = 500;
};

struct ListenerSettings {
    glm::vec3 position{0, 0, 0};
    glm::vec3 forward{0, 0, 1};
    glm::vec3 up{0, 1, 0};
    float gain = 1;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Voices
    virtual bool start(int voice, const SoundClipRef& clip, const VoiceSettings& settings) = 0;  // from the start
    virtual void update(int voice, const VoiceSettings& settings) = 0;
    virtual void stop(int voice) = 0;                 // and let go of its clip
    virtual bool playing(int voice) const = 0;        // false once a voice that does not loop has ended
    virtual double offset(int voice) const = 0;       // seconds into its clip

    // The whole device
    virtual void setListener(const ListenerSettings& listener) = 0;
    virtual void setPaused(bool paused) = 0;          // voices keep their places
    virtual void advance(float seconds) = 0;          // a frame went by (the null device keeps time here)
    virtual void collect() {}                         // free what no clip needs any more

    // Loopback devices render on demand: interleaved stereo floats.
    virtual bool render(float* /*out*/, int /*frames*/) { return false; }
};

}  // namespace eb
