#pragma once
// Keyframed clips by name, for clip players that scene files give their clips by name
// ("clips": ["HeadBobAnimation"]). Clips come from code, from content tools, and from the
// "clips" section of scene and template files. Clips are content: one table for the process.

#include <map>
#include <string>
#include <string_view>

#include "engine/animation/KeyframeClip.h"
#include "engine/core/Json.h"

namespace eb {

class ClipLibrary {
public:
    void add(KeyframeClip clip);                           // replaces a clip of the same name
    const KeyframeClip* find(std::string_view name) const;  // null when there is none

    // A clip written in a scene file:
    //   {"length": 1.2, "wrap": "Once", "tracks": [
    //     {"path": "", "rotations": [[0, [0, 0, 0]], [1.2, [0, 90, 0]]], "positions": [[0, [0, 0, 0]]]}]}
    // Rotations are Euler degrees. False with why when it cannot be read.
    static bool read(const Json& written, const std::string& name, KeyframeClip& out, std::string& why);

    static ClipLibrary& global();

private:
    std::map<std::string, KeyframeClip, std::less<>> clips_;
};

}  // namespace eb
