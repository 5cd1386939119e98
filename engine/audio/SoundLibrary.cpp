#include "engine/audio/SoundLibrary.h"

#include <filesystem>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DropUnheld.h"
#include "engine/core/World.h"

namespace eb {

std::string SoundLibrary::folder() const { return folder_.empty() ? contentFolder("sounds") : folder_; }

void SoundLibrary::add(const std::string& name, SoundClipRef clip) {
    if (name.empty() || !clip) {
        world_.log.error("a sound needs a name and a clip; '" + name + "' was not added");
        return;
    }
    // The clip answers to the name it was added under.
    if (clip->name() != name)
        clip = SoundClip::fromSamples16(name, clip->samples(), clip->channels(), clip->sampleRate());
    clips_[name] = std::move(clip);
    fromFiles_.erase(name);
    lookup_.found(name);
}

int SoundLibrary::dropUnused() { return dropUnheld(clips_, fromFiles_); }

bool SoundLibrary::has(std::string_view name) const { return clips_.find(std::string(name)) != clips_.end(); }

SoundClipRef SoundLibrary::find(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (const std::filesystem::path path = ContentLookup::overridePath(name, {".ogg", ".wav"}); !path.empty()) {
        std::string problem;
        if (SoundClipRef clip = SoundClip::read(name, path.string(), problem)) {
            ContentLookup::overrideTaken(world_.log, "sound", name, path);
            lookup_.found(name);
            return clips_[name] = clip;
        }
        ContentLookup::overrideRefused(world_.log, "sound", name, path, problem);
    }
    const std::filesystem::path path = lookup_.locate(world_.log, name, folder(), {".ogg", ".wav"});
    if (path.empty()) return nullptr;
    // With no device to hear them (headless runs, tests) the samples stay in the file until
    // something asks for them; a device reads them now, not in the frame a sound first plays.
    const Audio* audio = world_.findSystem<Audio>();
    const bool heard = audio && audio->deviceName() != "null";
    // Both log what is wrong. A clip that cannot be read is kept as the silence it plays as, so
    // the scene that names it is built and the error is said once.
    SoundClipRef clip = heard ? SoundClip::load(name, path.string(), world_.log)
                              : SoundClip::loadLater(name, path.string(), world_.log);
    lookup_.found(name);
    fromFiles_.insert(name);
    clips_[name] = clip;
    return clip;
}

AssetField soundAsset(World& world, SoundClipRef& clip, Need need) {
    AssetField a;
    a.kind = "sound";
    a.need = need;
    a.assign = [&world, &clip](std::string_view name) {
        if (name.empty()) {
            clip.reset();
            return true;
        }
        SoundClipRef found = world.system<SoundLibrary>().find(std::string(name));
        if (!found) return false;
        clip = std::move(found);
        return true;
    };
    a.name = [&clip] { return clip ? clip->name() : std::string(); };
    return a;
}

}  // namespace eb
