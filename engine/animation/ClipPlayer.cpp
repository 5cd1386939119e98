/*
 * Keeps a play state for each clip and once a frame turns all the playing clips into one pose.
 * Calls such as play(), crossFade() and stop() only change flags, times, weights and fade targets;
 * no transform moves until sample(). There each playing clip advances its time, steps its fade and
 * adds its keys to a blend per child path, and only then are the blended poses written to the
 * transforms. Clips that reached their end are switched off last, so their final pose is still
 * shown. Lookups by an unknown name log through one shared set of reported names.
 */
#include "engine/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animations.h"
#include "engine/core/Rotation.h"
#include "engine/core/World.h"
#include "engine/animation/ClipLibrary.h"
#include "engine/core/Fields.h"

namespace eb {

namespace {

// The blended pose of one transform: a running weighted average, so any number of clips blend
// with the weights normalised.
struct Blend {
    const std::string* path;
    const std::string* clipName;
    glm::vec3 position{0, 0, 0};
    float positionWeight = 0;
    glm::quat rotation{1, 0, 0, 0};
    float rotationWeight = 0;
};

}  // namespace

void ClipPlayer::attached() {
    object().addDriver();  // its clips move this object and its children
    world().system<Animations>().add(*this);
}

// Undoes attached(): the driver count and the registration both have to be given back. The system
// is looked up with findSystem() and may be null here, in which case there is no list to leave.
void ClipPlayer::detaching() {
    object().removeDriver();
    if (auto* animations = world().findSystem<Animations>()) animations->remove(*this);
}

// ---- Clips -----------------------------------------------------------------------------

void ClipPlayer::addClip(KeyframeClip clip) {
    for (Entry& e : clips_)
        if (e.clip.name == clip.name) {
            // The whole entry is replaced, not just the clip, so the speed returns to 1 and a clip
            // that was playing stops.
            e = Entry{std::move(clip)};
            return;
        }
    clips_.push_back(Entry{std::move(clip)});
}

bool ClipPlayer::hasClip(std::string_view name) const {
    return std::any_of(clips_.begin(), clips_.end(), [&](const Entry& e) { return e.clip.name == name; });
}

// The set insert fails for a name already reported, so a query made every frame logs a single
// error, whichever method asked first. The set is mutable because const queries such as time() end
// up here too.
void ClipPlayer::reportMissing(std::string_view name, const char* asking) const {
    if (!reported_.emplace(std::string(name)).second) return;
    world().log.error(describe("ClipPlayer") + ": " + asking + " asks for clip \"" + std::string(name) +
                      "\", which it does not have");
}

// The pointer leads into clips_, so it must not be kept across addClip(), which may move the
// entries.
ClipPlayer::Entry* ClipPlayer::entry(std::string_view name, const char* asking) {
    for (Entry& e : clips_)
        if (e.clip.name == name) return &e;
    reportMissing(name, asking);
    return nullptr;
}

const ClipPlayer::Entry* ClipPlayer::entry(std::string_view name, const char* asking) const {
    for (const Entry& e : clips_)
        if (e.clip.name == name) return &e;
    reportMissing(name, asking);
    return nullptr;
}

// ---- Playing ---------------------------------------------------------------------------

void ClipPlayer::play(std::string_view name) {
    Entry* e = entry(name, "play");
    if (!e) return;
    for (Entry& other : clips_)
        if (&other != e) {
            other.playing = false;
            other.weight = 0;
        }
    if (!e->playing) {
        e->playing = true;
        // A clip with negative speed starts at its end and counts down: at speed -1 a clip of 1.2
        // s starts at 1.2.
        e->time = e->speed < 0 ? e->clip.length() : 0;
    }
    // Also reached by a clip that is already playing: one that was fading in or out jumps to full
    // weight and its fade is cancelled, while its time runs on.
    e->weight = 1;
    e->target = 1;
    e->fadeRate = 0;
}

void ClipPlayer::crossFade(std::string_view name) { crossFade(name, defaultFade); }

void ClipPlayer::crossFade(std::string_view name, float seconds) {
    Entry* e = entry(name, "crossFade");
    if (!e) return;
    // Must come before the test against 0: a NaN would pass that test and spoil the weights, and
    // an infinite time would give a rate of 0, leaving a new clip at weight 0.
    if (!std::isfinite(seconds)) {
        world().log.error(describe("ClipPlayer") + ": crossFade to \"" + std::string(name) +
                          "\" with a fade time that is not a number; fading over the default");
        seconds = defaultFade;
    }
    if (seconds <= 0) {
        play(name);
        return;
    }
    // The rate is for a full change from 0 to 1, so a clip already part of the way there arrives
    // sooner. Over 0.3 s the rate is about 3.33 per second, and a clip at weight 0.5 fades out in
    // 0.15 s.
    const float rate = 1.0f / seconds;
    for (Entry& other : clips_) {
        if (&other == e || !other.playing) continue;
        other.target = 0;
        other.fadeRate = rate;
    }
    // A clip that still plays, perhaps while fading out, keeps its time and weight, so the fade
    // turns round from where it is without a jump.
    if (!e->playing) {
        e->playing = true;
        e->time = e->speed < 0 ? e->clip.length() : 0;
        e->weight = 0;
    }
    e->target = 1;
    e->fadeRate = e->weight < 1 ? rate : 0;
}

void ClipPlayer::stop(std::string_view name) {
    if (Entry* e = entry(name, "stop")) {
        e->playing = false;
        e->weight = 0;
    }
}

void ClipPlayer::stopAll() {
    for (Entry& e : clips_) {
        e.playing = false;
        e.weight = 0;
    }
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    const Entry* e = entry(name, "isPlaying");
    return e && e->playing;
}

bool ClipPlayer::isPlayingAny() const {
    return std::any_of(clips_.begin(), clips_.end(), [](const Entry& e) { return e.playing; });
}

void ClipPlayer::setSpeed(std::string_view name, float speed) {
    Entry* e = entry(name, "setSpeed");
    if (!e) return;
    if (!std::isfinite(speed)) {
        world().log.error(describe("ClipPlayer") + ": speed of \"" + std::string(name) +
                          "\" is not a number; kept at " + std::to_string(e->speed));
        return;
    }
    e->speed = speed;
}

float ClipPlayer::speed(std::string_view name) const {
    const Entry* e = entry(name, "speed");
    return e ? e->speed : 0.0f;
}

float ClipPlayer::time(std::string_view name) const {
    const Entry* e = entry(name, "time");
    return e ? e->time : 0.0f;
}

float ClipPlayer::weight(std::string_view name) const {
    const Entry* e = entry(name, "weight");
    return e && e->playing ? e->weight : 0.0f;
}

// ---- Sampling --------------------------------------------------------------------------

void ClipPlayer::advance(Entry& e, float dt) const {
    const float length = e.clip.length();
    e.time += dt * e.speed;
    // A clip without length has a single pose at time 0. Leaving early also keeps fmod from
    // dividing by zero below.
    if (length <= 0) {
        e.time = 0;
        e.ended = e.clip.wrap == WrapMode::Once;
        return;
    }
    switch (e.clip.wrap) {
        case WrapMode::Loop:
            e.time = std::fmod(e.time, length);
            // fmod keeps the sign of the time, so a clip played backwards needs the length added:
            // -0.1 in a clip of 1.2 s becomes 1.1.
            if (e.time < 0) e.time += length;
            break;
        case WrapMode::Once:
            // The test below 0 ends a clip that is played backwards.
            if (e.time >= length || e.time < 0) e.ended = true;
            e.time = std::clamp(e.time, 0.0f, length);
            break;
        case WrapMode::Hold:
            e.time = std::clamp(e.time, 0.0f, length);
            break;
    }
}

// Finds the transform a track moves, remembering children so that the search by path runs only
// when no live handle is held. Null when there is no such child, and the caller then skips that
// part of the pose.
Transform* ClipPlayer::resolve(const std::string& path, const std::string& clipName) {
    if (path.empty()) return &transform();
    for (Target& t : targets_)
        if (t.path == path && t.object) return &t.object->transform;
    Transform* found = transform().find(path);
    if (!found) {
        // The prefix keeps child paths apart from clip names, which share the set.
        if (reported_.emplace("child:" + path).second)
            world().log.error(describe("ClipPlayer") + ": clip \"" + clipName + "\" moves \"" + path +
                              "\", which is not a child of it");
        return nullptr;
    }
    // Reaching this point means that any entry for this path has lost its object, so it is dropped
    // before the new one goes in.
    std::erase_if(targets_, [&](const Target& t) { return t.path == path; });
    targets_.push_back(Target{path, Handle<SceneObject>(&found->object())});
    return found;
}

void ClipPlayer::sample(float dt) {
    if (!started_) {
        started_ = true;
        // Started through play(), so it stops whatever was set playing before the first sample.
        if (!autoPlay.empty()) play(autoPlay);
    }

    // Kept between samples: no allocation per player per frame once it has grown.
    static thread_local std::vector<Blend> blends;
    blends.clear();
    for (Entry& e : clips_) {
        if (!e.playing) continue;
        advance(e, dt);
        if (e.fadeRate > 0) {
            const float step = e.fadeRate * dt;
            // Clamping to the target makes the weight land on it exactly, which the equality test
            // on the next line relies on.
            e.weight = e.target > e.weight ? std::min(e.target, e.weight + step) : std::max(e.target, e.weight - step);
            if (e.weight == e.target) e.fadeRate = 0;
        }
        // Both must be 0: a clip that has just begun to fade in also has weight 0, but its target
        // is 1.
        if (e.target <= 0 && e.weight <= 0) {
            e.playing = false;  // faded out
            continue;
        }
        // Skipped to avoid 0 / 0 in the averages below, for example when a fade starts while dt is
        // 0.
        if (e.weight <= 0) continue;
        for (const KeyframeClip::Track& track : e.clip.tracks()) {
            auto it = std::find_if(blends.begin(), blends.end(), [&](const Blend& b) { return *b.path == track.path; });
            if (it == blends.end()) {
                // Only pointers are stored, which hold because clips_ does not change during the
                // sample. The clip name is that of the first clip to touch this path, used if the
                // child is missing.
                blends.push_back(Blend{&track.path, &e.clip.name});
                it = blends.end() - 1;
            }
            if (!track.positions.empty()) {
                it->positionWeight += e.weight;
                // The first clip gets a share of 1 and replaces the starting value, so a lone clip
                // at weight 0.3 still gives its full pose. With A at 0.25 and then B at 0.75, the
                // second share is 0.75 / 1, giving a quarter of A and three quarters of B.
                const float f = e.weight / it->positionWeight;
                it->position += (KeyframeClip::samplePosition(track, e.time) - it->position) * f;
            }
            if (!track.rotations.empty()) {
                it->rotationWeight += e.weight;
                it->rotation = slerp(it->rotation, KeyframeClip::sampleRotation(track, e.time), e.weight / it->rotationWeight);
            }
        }
    }

    for (const Blend& b : blends) {
        Transform* target = resolve(*b.path, *b.clipName);
        if (!target) continue;
        // A weight of 0 means no playing clip has keys for this part, so the transform keeps what
        // it had.
        if (b.positionWeight > 0) target->setLocalPosition(mirrorZ ? glm::vec3(b.position.x, b.position.y, -b.position.z) : b.position);
        // Mirrored across the XY plane, a turn about an axis becomes the opposite turn about the
        // mirrored axis: x and y of the quaternion change sign, z stays.
        if (b.rotationWeight > 0)
            target->setLocalRotation(mirrorZ ? glm::quat(b.rotation.w, -b.rotation.x, -b.rotation.y, b.rotation.z) : b.rotation);
    }

    // A once clip shows its last pose, then stops playing.
    for (Entry& e : clips_)
        if (e.ended) {
            e.ended = false;
            e.playing = false;
            e.weight = 0;
        }
}

void ClipPlayer::fields(FieldVisitor& f) {
    f.field("defaultFade", defaultFade);
    f.field("autoPlay", autoPlay);
    f.field("mirrorZ", mirrorZ);
    // Clips by name from the clip library; each named clip is added to this player.
    std::vector<AssetField> slots;
    for (std::size_t i = 0; i < clipNames_.size(); ++i) {
        AssetField a;
        a.kind = "clip";
        // The index is captured by value, so each slot writes to its own name. When the library
        // has no such clip, neither the name nor the player's clips change.
        a.assign = [this, i](std::string_view name) {
            const KeyframeClip* clip = ClipLibrary::global().find(name);
            if (!clip) return false;
            addClip(*clip);
            clipNames_[i] = std::string(name);
            return true;
        };
        a.name = [this, i] { return clipNames_[i]; };
        slots.push_back(std::move(a));
    }
    f.assetList("clips", std::move(slots), [this](std::size_t n) { clipNames_.resize(n); });
}

}  // namespace eb
