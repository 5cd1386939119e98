#pragma once
// A sound clip field of a behaviour, named in scene files by its content name: the engine's
// sound files by name (engine/audio/SoundFiles.h, <content>/sounds/<name>.wav or .ogg).

#include <string_view>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundFiles.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

inline void soundField(eb::FieldVisitor& f, std::string_view name, eb::SoundClipRef& clip, eb::Component& owner) {
    f.asset(name, eb::soundAsset(owner, clip));
}

}  // namespace game
