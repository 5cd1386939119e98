/*
 * Builds sorted lists of position and rotation keys, one track per path, and blends between
 * neighbouring keys when sampled. Each adding call checks its key, finds or creates the track for
 * the path, then inserts the key in time order. The rest leans on that order: length() reads just
 * the last key of a list, and sampling finds its two keys by binary search.
 */
#include "engine/animation/KeyframeClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Rotation.h"

namespace eb {

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const glm::quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Keeps keys sorted by time; a key at an existing time replaces it.
template <class Key>
void insertKey(std::vector<Key>& keys, Key key) {
    // Finds the first key that is not earlier than the new one. With keys at 0 and 0.4, a key at
    // 0.4 overwrites the second and a key at 0.2 goes between them.
    auto it = std::lower_bound(keys.begin(), keys.end(), key.time, [](const Key& k, float t) { return k.time < t; });
    if (it != keys.end() && it->time == key.time)
        *it = key;
    else
        keys.insert(it, key);
}

// The pair of keys around t and the blend between them; both ends hold.
template <class Key>
std::pair<const Key*, float> bracket(const std::vector<Key>& keys, float t, const Key** next) {
    // Needs at least one key, since front() is read at once.
    if (t <= keys.front().time || keys.size() == 1) {
        *next = &keys.front();
        return {&keys.front(), 0.0f};
    }
    if (t >= keys.back().time) {
        *next = &keys.back();
        return {&keys.back(), 0.0f};
    }
    // Here t lies strictly inside the range, so a key exists on both sides. With keys at 0, 0.4
    // and 0.8 and t = 0.5, after is the key at 0.8, a is the one at 0.4, and the blend is 0.1 /
    // 0.4 = 0.25.
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key* b = &*after;
    const Key* a = &*(after - 1);
    *next = b;
    const float span = b->time - a->time;
    return {a, span > 0 ? (t - a->time) / span : 0.0f};
}

}  // namespace

// A negative, infinite or NaN length becomes 0, which length() takes as "up to the last key".
KeyframeClip::KeyframeClip(std::string clipName, float clipLength, WrapMode clipWrap)
    : name(std::move(clipName)), wrap(clipWrap), length_(std::isfinite(clipLength) && clipLength > 0 ? clipLength : 0) {}

KeyframeClip::Track& KeyframeClip::track(std::string_view path) {
    for (Track& t : tracks_)
        if (t.path == path) return t;
    // Adding a track may move the others in memory, so a returned reference holds only until the
    // next new path.
    tracks_.push_back(Track{std::string(path), {}, {}});
    return tracks_.back();
}

KeyframeClip& KeyframeClip::position(std::string_view path, float time, glm::vec3 value, Log* log) {
    // Checked before track() is called, so a dropped key does not leave an empty track behind.
    if (!std::isfinite(time) || time < 0 || !finite(value)) {
        if (log) log->error("Clip \"" + name + "\": position key of \"" + std::string(path) + "\" has a bad time or value; dropped");
        return *this;
    }
    insertKey(track(path).positions, PositionKey{time, value});
    return *this;
}

KeyframeClip& KeyframeClip::rotation(std::string_view path, float time, const glm::quat& value, Log* log) {
    const float norm = glm::length(value);
    if (!std::isfinite(time) || time < 0 || !finite(value) || norm < 1e-6f) {
        if (log) log->error("Clip \"" + name + "\": rotation key of \"" + std::string(path) + "\" has a bad time or value; dropped");
        return *this;
    }
    // Stored at unit length, as slerp expects; the check above keeps the divisor away from zero.
    insertKey(track(path).rotations, RotationKey{time, value / norm});
    return *this;
}

KeyframeClip& KeyframeClip::rotationEuler(std::string_view path, float time, glm::vec3 degrees, Log* log) {
    // Only the angles are checked here; rotation() checks the time.
    if (!finite(degrees)) {
        if (log) log->error("Clip \"" + name + "\": rotation key of \"" + std::string(path) + "\" has a bad time or value; dropped");
        return *this;
    }
    return rotation(path, time, fromEuler(degrees), log);
}

float KeyframeClip::length() const {
    // A set length wins even when keys lie beyond it.
    if (length_ > 0) return length_;
    float last = 0;
    for (const Track& t : tracks_) {
        if (!t.positions.empty()) last = std::max(last, t.positions.back().time);
        if (!t.rotations.empty()) last = std::max(last, t.rotations.back().time);
    }
    return last;
}

glm::vec3 KeyframeClip::samplePosition(const Track& track, float time) {
    const PositionKey* next = nullptr;
    auto [key, f] = bracket(track.positions, time, &next);
    return key->value + (next->value - key->value) * f;
}

glm::quat KeyframeClip::sampleRotation(const Track& track, float time) {
    const RotationKey* next = nullptr;
    auto [key, f] = bracket(track.rotations, time, &next);
    return slerp(key->value, next->value, f);
}

}  // namespace eb
