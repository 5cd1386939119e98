#pragma once
// Plays keyframed clips by name on its object and on named children: play, cross-fade, stop,
// ask what plays, set a clip's speed. Sampled once a frame in scaled time, after the frame
// callbacks (Animations). Asking for a clip it does not have logs one error per name and does
// nothing.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/KeyframeClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace eb {

class ClipPlayer : public Component {
public:
    // Settings, read when the player first samples (set them after add<ClipPlayer>())
    float defaultFade = 0.3f;   // seconds, for crossFade without a time
    std::string autoPlay;       // a clip to play once the object is first shown; empty: none
    bool mirrorZ = false;       // every pose mirrored across the parent's XY plane (z negated), read
                                // every frame: a door's swing goes to the other side of its wall

    // Clips
    void addClip(KeyframeClip clip);     // replaces a clip of the same name
    bool hasClip(std::string_view name) const;

    // Playing. play() does not rewind a clip that is already playing, so it can be called every
    // frame; it stops every other clip at once. A clip that has played once to its end restarts.
    void play(std::string_view name);
    void crossFade(std::string_view name);                  // over defaultFade
    void crossFade(std::string_view name, float seconds);   // others fade out meanwhile
    void stop(std::string_view name);
    void stopAll();
    bool isPlaying(std::string_view name) const;            // also while it fades out
    bool isPlayingAny() const;

    // A clip's playback speed: 2 plays it twice as fast. Kept across plays.
    void setSpeed(std::string_view name, float speed);
    float speed(std::string_view name) const;

    // Reading (tests, the object browser)
    float time(std::string_view name) const;     // seconds into the clip
    float weight(std::string_view name) const;   // 0..1 share in the blended pose

    // Engine use
    void sample(float dt);

    // The fields a scene file sets (see Fields.h).
    void fields(FieldVisitor& f) override;

protected:
    void attached() override;
    void detaching() override;

private:
    struct Entry {
        KeyframeClip clip;
        float speed = 1;
        bool playing = false;
        bool ended = false;    // a once clip reached its end in this sample
        float time = 0;
        float weight = 0;
        float target = 1;      // the weight a fade moves to
        float fadeRate = 0;    // weight per second; 0: no fade
    };
    struct Target {
        std::string path;
        Handle<SceneObject> object;
    };

    Entry* entry(std::string_view name, const char* asking);
    const Entry* entry(std::string_view name, const char* asking) const;
    void reportMissing(std::string_view name, const char* asking) const;
    Transform* resolve(const std::string& path, const std::string& clipName);
    void advance(Entry& e, float dt) const;

    std::vector<Entry> clips_;
    std::vector<std::string> clipNames_;  // the library clips a scene file named
    std::vector<Target> targets_;
    mutable std::set<std::string, std::less<>> reported_;  // missing clip and child names, logged once
    bool started_ = false;
};

}  // namespace eb
