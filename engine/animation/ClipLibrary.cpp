/*
 * Keeps keyframe clips by name and turns the JSON form of a clip into a KeyframeClip. Reading and
 * keeping are separate steps: read() fills the caller's clip without touching the table, and add()
 * puts a clip where find() looks. Each key of a track goes through readKey(), and the first
 * problem ends the reading with its reason in why.
 */
#include "engine/animation/ClipLibrary.h"

namespace eb {

void ClipLibrary::add(KeyframeClip clip) {
    // The name is copied out first because the clip is moved into the table, and its own name goes
    // with it.
    std::string name = clip.name;
    clips_[std::move(name)] = std::move(clip);
}

// The pointer leads into the map's own node: adding other names leaves it valid, while adding the
// same name changes the clip it points to.
const KeyframeClip* ClipLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

ClipLibrary& ClipLibrary::global() {
    static ClipLibrary library;
    return library;
}

namespace {

// [time, [x, y, z]]
bool readKey(const Json& key, float& time, glm::vec3& value, std::string& why) {
    if (!key.is_array() || key.size() != 2 || !key[1].is_array() || key[1].size() != 3) {
        why = "a key is [time, [x, y, z]]";
        return false;
    }
    float xyz[3];
    for (std::size_t i = 0; i < 3; ++i)
        if (std::string problem = jsonRead(key[1][i], xyz[i]); !problem.empty()) {
            why = "a key's value " + problem;
            return false;
        }
    if (std::string problem = jsonRead(key[0], time); !problem.empty()) {
        why = "a key's time " + problem;
        return false;
    }
    if (time < 0) {
        why = "a key's time is below 0";
        return false;
    }
    value = {xyz[0], xyz[1], xyz[2]};
    return true;
}

}  // namespace

bool ClipLibrary::read(const Json& written, const std::string& name, KeyframeClip& out, std::string& why) {
    JsonReader r(written);
    float length = 0;
    std::string wrap = "Once";
    r.read("length", length);
    r.read("wrap", wrap);
    const Json* tracks = r.array("tracks", JsonReader::Required);
    // Members whose names begin with "//" pass as notes; another unknown name, such as a misspelt
    // one, fails the whole clip.
    for (const std::string& extra : r.unknownMembers())
        if (extra.rfind("//", 0) != 0) r.fail("unknown member \"" + extra + "\" (a clip has length, wrap and tracks)");
    if (!r.ok()) {
        why = r.firstError();
        return false;
    }
    WrapMode mode = WrapMode::Once;
    if (wrap == "Loop")
        mode = WrapMode::Loop;
    else if (wrap == "Hold")
        mode = WrapMode::Hold;
    else if (wrap != "Once") {
        why = "wrap \"" + wrap + "\" is not one of Once, Loop, Hold";
        return false;
    }
    KeyframeClip clip(name, length, mode);
    for (const Json& track : *tracks) {
        JsonReader t(track);
        std::string path;
        t.read("path", path);
        const Json* positions = t.array("positions");
        const Json* rotations = t.array("rotations");
        for (const std::string& extra : t.unknownMembers())
            if (extra.rfind("//", 0) != 0) t.fail("unknown member \"" + extra + "\" (a track has path, positions and rotations)");
        if (!t.ok()) {
            why = "a track: " + t.firstError();
            return false;
        }
        float time = 0;
        glm::vec3 value{0, 0, 0};
        if (positions)
            for (const Json& key : *positions) {
                if (!readKey(key, time, value, why)) return false;
                clip.position(path, time, value);
            }
        if (rotations)
            for (const Json& key : *rotations) {
                if (!readKey(key, time, value, why)) return false;
                clip.rotationEuler(path, time, value);
            }
    }
    // Reached only when every track and key was read, so a failed read leaves the caller's clip as
    // it was.
    out = std::move(clip);
    return true;
}

}  // namespace eb
