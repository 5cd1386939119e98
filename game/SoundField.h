#pragma once
// A sound clip field of a behaviour, named in scene files by its content name. Until the
// engine keeps sounds by name, a name is read from content/sounds/<name>.wav (or .ogg).

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"

namespace game {

inline void soundField(eb::FieldVisitor& f, std::string_view name, eb::SoundClipRef& clip, eb::Component& owner) {
    eb::AssetField a;
    a.kind = "sound";
    a.assign = [&clip, &owner](std::string_view contentName) {
        if (contentName.empty()) {
            clip.reset();
            return true;
        }
        for (const char* ext : {".wav", ".ogg"}) {
            const std::string path = "content/sounds/" + std::string(contentName) + ext;
            std::error_code ec;
            if (std::filesystem::exists(path, ec)) {
                clip = eb::SoundClip::load(path, owner.world().log);
                return true;
            }
        }
        return false;
    };
    a.name = [&clip] { return clip ? clip->name() : std::string(); };
    f.asset(name, std::move(a));
}

}  // namespace game
