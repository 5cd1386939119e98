/*
 * Registers the listener with the world's Audio when attached, and removes it when detaching.
 */
#include "engine/audio/SoundListener.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace eb {

void SoundListener::attached() { world().system<Audio>().add(*this); }

void SoundListener::detaching() {
    if (auto* audio = world().findSystem<Audio>()) audio->remove(*this);
}

}  // namespace eb
