#pragma once
// Sound clips by content name, read once from the content folder (<content>/sounds/<name>.wav
// or .ogg) and shared; clips made in code can be added under a name. The scene files name
// clips through soundAsset().

#include <map>
#include <string>
#include <string_view>

#include "engine/audio/SoundClip.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldSystem.h"

namespace eb {

class Component;

class SoundFiles : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    void add(const std::string& name, SoundClipRef clip);  // replaces a clip of that name
    // The clip, read on first use; null when there is no such sound.
    SoundClipRef find(std::string_view name);
    std::string nameOf(const SoundClipRef& clip) const;  // its content name; "" for none

private:
    std::map<std::string, SoundClipRef, std::less<>> clips_;
};

// A scene-settable sound field: f.asset("footstepWood", soundAsset(*this, footstepWood));
AssetField soundAsset(Component& owner, SoundClipRef& clip, Need need = Need::Optional);

}  // namespace eb
