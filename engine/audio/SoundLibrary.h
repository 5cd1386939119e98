#pragma once
// Sounds by content name ("footstepWood", "doorOpen"). Sounds are added in code (tests) or
// read on first use from <folder>/<name>.ogg or .wav; the folder is the content root's
// "sounds" unless set. An override (ContentFolder.h) of the name is read first, whole; one that
// cannot be read is logged and the folder's is used. A name that cannot be found is logged once and gives null, which a
// source plays as nothing; a file that is there but cannot be read is logged once and gives
// an empty clip, silence, so a scene naming it still builds. While the world has no sound device open, a WAV file's
// samples are left in the file until something asks for them (SoundClip::loadLater).

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/SoundClip.h"
#include "engine/core/ContentLookup.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldSystem.h"

namespace eb {

class SoundLibrary : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    // Where files are read from
    void setFolder(std::string folder) { folder_ = std::move(folder); }
    std::string folder() const;

    // Sounds
    void add(const std::string& name, SoundClipRef clip);  // under that name, replacing one
    bool has(std::string_view name) const;                 // added or already read
    SoundClipRef find(const std::string& name);            // read on first use; null when none
    // Forgets the clips read from files that nothing holds or plays now (low memory); the
    // next find reads them again. The number dropped.
    int dropUnused();

private:
    std::unordered_map<std::string, SoundClipRef> clips_;
    std::unordered_set<std::string> fromFiles_;  // names whose clip can be read again
    ContentLookup lookup_{"sound", "nothing plays"};
    std::string folder_;
};

// A scene-file field that names a sound: `f.asset("clip", eb::soundAsset(world(), clip));`
// The clip keeps the content name it was found by, which the field reports back.
AssetField soundAsset(World& world, SoundClipRef& clip, Need need = Need::Optional);

}  // namespace eb
