#pragma once
// A sound emitter on a scene object: one clip at a time, looping or not, with a volume kept
// within 0..1 and a pitch, placed in 3D where its object is (or heard as is when not spatial),
// plus one-shots played over what it plays. Hiding or destroying its object stops it.

#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"

namespace eb {

class Audio;

class SoundSource : public Component {
public:
    // Settings, read when it plays and then every frame (set them after add<SoundSource>())
    SoundClipRef clip;        // a new clip stops what the source plays from the old one
    bool loop = false;
    bool spatial = true;      // false: heard as is, wherever the listener stands
    bool autoPlay = false;    // plays each time its object is shown
    float minDistance = 1;    // full volume within this distance
    float maxDistance = 500;  // no quieter beyond this distance

    // Volume and pitch. Values out of range are kept at the nearest end; NaN is refused.
    float volume() const { return volume_; }
    void setVolume(float volume);     // 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);       // 1 is as recorded; 2 plays twice as fast, an octave up

    // Playing
    void play();                      // the clip from its start, also when it already plays
    void stop();                      // the clip and the one-shots over it
    bool isPlaying() const;           // the clip (not the one-shots); true while sound is paused
    float time() const;               // seconds into the clip
    // Over whatever the source plays; its pitch is the source's times pitchScale (NaN or not
    // above 0 plays it at the source's pitch).
    void playOver(SoundClipRef oneShot, float volumeScale = 1, float pitchScale = 1);

    // Engine use
    int voice() const { return voice_; }
    void setVoice(int voice) { voice_ = voice; }
    bool takeShown();                 // shown since the last ask (for autoPlay)

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;

protected:
    void attached() override;
    void activeChanged(bool on) override;
    void detaching() override;

private:
    Audio* audio_ = nullptr;
    int voice_ = -1;
    float volume_ = 1;
    float pitch_ = 1;
    bool shown_ = false;
    bool saidBadVolume_ = false;
    bool saidBadPitch_ = false;
};

}  // namespace eb
