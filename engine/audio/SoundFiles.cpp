/*
 * Maps sound names to shared clips, loading a file the first time its name is asked for, and ties
 * scene fields to that map.
 */
#include "engine/audio/SoundFiles.h"

#include "engine/core/ContentFiles.h"
#include "engine/core/World.h"

namespace eb {

void SoundFiles::add(const std::string& name, SoundClipRef clip) { clips_[name] = std::move(clip); }

SoundClipRef SoundFiles::find(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    const std::string path = world_.system<ContentFiles>().find("sounds", name, {".wav", ".ogg"});
    // A missing file is not remembered, so the next call looks again.
    if (path.empty()) return nullptr;
    SoundClipRef clip = SoundClip::load(path, world_.log);
    // A file that failed to load is kept too, as an empty clip, so its error is not repeated.
    clips_.emplace(std::string(name), clip);
    return clip;
}

std::string SoundFiles::nameOf(const SoundClipRef& clip) const {
    if (!clip) return "";
    for (const auto& [name, known] : clips_)
        if (known == clip) return name;
    return clip->name();
}

AssetField soundAsset(Component& owner, SoundClipRef& clip, Need need) {
    AssetField a;
    a.kind = "sound";
    a.need = need;
    // Both lambdas hold references, so owner and clip must outlive the field. An unknown name
    // leaves the clip unchanged.
    a.assign = [&owner, &clip](std::string_view name) {
        if (name.empty()) {
            clip.reset();
            return true;
        }
        SoundClipRef found = owner.world().system<SoundFiles>().find(name);
        if (!found) return false;
        clip = std::move(found);
        return true;
    };
    a.name = [&owner, &clip] { return owner.world().system<SoundFiles>().nameOf(clip); };
    return a;
}

}  // namespace eb
