#pragma once
// Private to engine_audio: a device that plays nothing but keeps every voice's state and time,
// so headless runs and tests see sounds start, loop and end as they would be heard.

#include <array>

#include "engine/audio/AudioBackend.h"

namespace eb {

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool start(int voice, const SoundClipRef& clip, const VoiceSettings& settings) override;
    void update(int voice, const VoiceSettings& settings) override { voices_[slot(voice)].settings = settings; }
    void stop(int voice) override { voices_[slot(voice)] = Voice{}; }
    bool playing(int voice) const override { return voices_[slot(voice)].playing; }
    double offset(int voice) const override { return voices_[slot(voice)].time; }
    void setListener(const ListenerSettings&) override {}
    void setPaused(bool paused) override { paused_ = paused; }
    void advance(float seconds) override;

private:
    struct Voice {
        SoundClipRef clip;
        VoiceSettings settings;
        double time = 0;
        bool playing = false;
    };
    static std::size_t slot(int voice) { return static_cast<std::size_t>(voice); }

    std::array<Voice, kMaxVoices> voices_{};
    bool paused_ = false;
};

}  // namespace eb
