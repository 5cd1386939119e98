#pragma once
// A sound clip field of a behaviour, named in scene files by its content name through the
// engine's sound library (engine/audio/SoundLibrary.h).

#include <string_view>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"

namespace game {

inline void soundField(eb::FieldVisitor& f, std::string_view name, eb::SoundClipRef& clip, eb::Component& owner) {
    f.asset(name, eb::soundAsset(owner.world(), clip));
}

}  // namespace game
