/*
 * Hands a source's playback calls to the world's Audio system, held from attach to detach; outside
 * that span the calls do nothing and the queries answer false or 0. Being shown only raises a
 * flag, which takeShown() gives out once, while being hidden stops the sound at once. Scene values
 * pass the same setters as code, so NaN never replaces a stored volume or pitch.
 */
#include "engine/audio/SoundSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Fields.h"

namespace eb {

void SoundSource::attached() {
    audio_ = &world().system<Audio>();
    audio_->add(*this);
}

void SoundSource::activeChanged(bool on) {
    if (on)
        shown_ = true;
    else if (audio_)
        audio_->stop(*this);
}

void SoundSource::detaching() {
    if (audio_) audio_->remove(*this);
    audio_ = nullptr;
}

bool SoundSource::takeShown() {
    // Asking clears the flag, so several showings between two asks count as one.
    const bool was = shown_;
    shown_ = false;
    return was;
}

void SoundSource::setVolume(float volume) {
    // Tested before the clamp, which would let NaN through; 1.5 or infinity becomes 1.
    if (std::isnan(volume)) {
        if (!saidBadVolume_)
            world().log.error(describe("SoundSource") + ": volume is not a number; kept at " + std::to_string(volume_));
        saidBadVolume_ = true;  // said once while it stays bad
        return;
    }
    saidBadVolume_ = false;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void SoundSource::setPitch(float pitch) {
    // No nearest valid pitch exists for 0 or below, so the old one stays.
    if (!std::isfinite(pitch) || pitch <= 0) {
        if (!saidBadPitch_)
            world().log.error(describe("SoundSource") + ": pitch " + std::to_string(pitch) +
                              " is not a positive number; kept at " + std::to_string(pitch_));
        saidBadPitch_ = true;  // said once while it stays bad
        return;
    }
    // A good value rearms the error: 0, 0, 1, 0 logs twice.
    saidBadPitch_ = false;
    pitch_ = pitch;
}

void SoundSource::play() {
    if (audio_) audio_->play(*this);
}

void SoundSource::stop() {
    if (audio_) audio_->stop(*this);
}

bool SoundSource::isPlaying() const { return audio_ && audio_->isPlaying(*this); }

float SoundSource::time() const { return audio_ ? static_cast<float>(audio_->time(*this)) : 0.0f; }

void SoundSource::playOver(SoundClipRef oneShot, float volumeScale, float pitchScale) {
    if (audio_) audio_->playOver(*this, std::move(oneShot), volumeScale, pitchScale);
}

void SoundSource::fields(FieldVisitor& f) {
    f.asset("clip", soundAsset(world(), clip));
    f.field("loop", loop);
    f.field("spatial", spatial);
    f.field("autoPlay", autoPlay);
    f.field("minDistance", minDistance).nonNegative();
    f.field("maxDistance", maxDistance).nonNegative();
    // Through the setters, which keep the values in range.
    float v = volume_;
    f.field("volume", v).range(0, 1);
    // An untouched copy compares equal and skips the setter; NaN compares unequal, so setVolume()
    // gets to refuse it.
    if (v != volume_) setVolume(v);
    float p = pitch_;
    f.field("pitch", p).positive();
    if (p != pitch_) setPitch(p);
}

}  // namespace eb
