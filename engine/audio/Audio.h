#pragma once
// The sound of a world: owns the device and every playing voice. Until openDevice() succeeds it
// runs a null device that plays nothing but keeps the same state and timing, so headless runs
// and tests see what plays: a one-shot ends after its clip's length (divided by its pitch).
//
// Sound plays in real time: its clocks follow unscaled frame time, not the time scale.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/SoundClip.h"
#include "engine/core/WorldSystem.h"

namespace eb {

class AudioBackend;
class SoundListener;
class SoundSource;
struct VoiceSettings;

class Audio : public WorldSystem {
public:
    SystemPhase phase() const override { return SystemPhase::Audio; }
    explicit Audio(World& world);
    ~Audio() override;

    // Device. What played before a switch is stopped.
    bool openDevice(std::string_view deviceName = {});  // OpenAL; false (and the null device) if none opens
    bool openLoopback(int sampleRate = 48000);           // OpenAL, mixing only when asked to render
    bool renderLoopback(float* interleavedStereo, int frames);  // loopback only; advances its sound by frames
    void useNullDevice();
    std::string deviceName() const;                      // "null", "OpenAL", "OpenAL loopback"

    // Global listener volume (0..1, NaN refused) and pause flag (paused sounds resume in place)
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);
    bool paused() const { return paused_; }
    void setPaused(bool paused);

    // Where the listener stands (the first shown SoundListener, as of the last frame), and how
    // loud a source's clip reaches it: its volume, its distance falloff and the listener volume.
    // 0 while the source plays nothing.
    glm::vec3 listenerPosition() const { return listenerPosition_; }
    float heardGain(const SoundSource& source) const;

    // A one-shot at a fixed point: plays to its end, then removes itself. Overlapping calls each
    // get their own voice.
    void playAt(SoundClipRef clip, glm::vec3 point, float volume = 1);

    // What plays (tests, the object browser)
    enum class Kind { Clip, Over, AtPoint };
    struct Playing {
        std::string clip;
        Kind kind;
        const SoundSource* source;  // null for one-shots at a point
        glm::vec3 position;
        float gain;
        float pitch;
        bool loop;
        double time;                // seconds into the clip
    };
    std::vector<Playing> playing() const;
    int voiceCount() const;
    std::size_t sourceCount() const { return sources_.size(); }      // sources that joined and have not left
    std::size_t listenerCount() const { return listeners_.size(); }

    // Frame hooks
    void afterFrame(float dt) override;

    // Engine use, by sources and listeners
    void add(SoundSource& source);
    void remove(SoundSource& source);
    void add(SoundListener& listener);
    void remove(SoundListener& listener);
    void play(SoundSource& source);
    void stop(SoundSource& source);
    void playOver(SoundSource& source, SoundClipRef clip, float volumeScale, float pitchScale = 1);
    bool isPlaying(const SoundSource& source) const;
    double time(const SoundSource& source) const;

private:
    struct Voice;

    int claimVoice(const SoundClipRef& clip);
    bool startVoice(int index, Kind kind, SoundSource* owner, SoundClipRef clip, float scale, float pitchScale,
                    const VoiceSettings& settings);
    void releaseVoice(int index);
    void stopAll();
    void switchBackend(std::unique_ptr<AudioBackend> backend);
    VoiceSettings settingsFor(const SoundSource& source, float scale, bool loop, float pitchScale = 1) const;
    void refreshListener();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<SoundSource*> sources_;
    std::vector<SoundListener*> listeners_;
    float listenerVolume_ = 1;
    glm::vec3 listenerPosition_{0, 0, 0};
    bool paused_ = false;
    bool reportedFull_ = false;
    int collectCountdown_ = 0;
};

}  // namespace eb
