/*
 * Plays clips on a fixed set of voices, where an index into voices_ is also the voice's number in
 * the backend. Sources and points claim a free voice, and afterFrame() keeps those voices in step
 * with their sources, advances the backend and frees the ones that have ended. The backend can be
 * swapped at run time; every swap stops all sound first and hands the pause state and listener to
 * the new one. Voices hold plain pointers to their sources, so a source has to be removed before
 * it is destroyed.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/geometric.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/DistanceModel.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"

namespace eb {

// What one backend voice is playing and for whom. A slot that is not in use is reset to these
// defaults.
struct Audio::Voice {
    bool used = false;
    Kind kind = Kind::Clip;
    SoundSource* owner = nullptr;  // null for one-shots at a point
    SoundClipRef clip;
    // Both shares are kept because the settings are worked out again from the source every frame.
    float scale = 1;               // a one-shot's share of its source's volume
    float pitchScale = 1;          // and its share of the source's pitch
    // As last handed to the backend; playing() reports from here.
    VoiceSettings settings;
};

namespace {
constexpr int kCollectEveryFrames = 120;  // buffers of dropped clips are freed about every 2 s
}

// Begins on the null device, so backend_ can be used without a null check before any device is
// opened.
Audio::Audio(World& world)
    : WorldSystem(world), backend_(std::make_unique<NullAudioBackend>()), voices_(kMaxVoices) {}

Audio::~Audio() {
    // Has to run while the backend still exists, since releasing a voice calls into it.
    stopAll();
    backend_.reset();
}

// ---- Device ----------------------------------------------------------------------------

void Audio::switchBackend(std::unique_ptr<AudioBackend> backend) {
    // Voices belong to the backend that started them and are not carried over, so they are
    // released before it is replaced.
    stopAll();
    backend_ = std::move(backend);
    // The new backend has not been told about either, so a pause set earlier would otherwise be
    // lost.
    backend_->setPaused(paused_);
    refreshListener();
}

void Audio::useNullDevice() { switchBackend(std::make_unique<NullAudioBackend>()); }

// False does not mean that audio is unusable: the null device has taken over, and the other calls
// work as before.
bool Audio::openDevice(std::string_view deviceName) {
    // The OpenAL Soft variable that selects its output driver. Asking for its null driver leads
    // straight to the null device here, without opening OpenAL.
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (drivers && std::string_view(drivers) == "null") {
        world_.log.info("Audio: ALSOFT_DRIVERS=null, so sound runs on the null device");
        useNullDevice();
        return false;
    }
    std::string problem;
    auto backend = openOpenAlPlayback(deviceName, world_.log, &problem);
    if (!backend) {
        world_.log.warning("Audio: " + problem + "; sound runs on the null device");
        useNullDevice();
        return false;
    }
    switchBackend(std::move(backend));
    return true;
}

bool Audio::openLoopback(int sampleRate) {
    std::string problem;
    auto backend = openOpenAlLoopback(sampleRate, world_.log, &problem);
    if (!backend) {
        world_.log.error("Audio: " + problem + "; sound runs on the null device");
        useNullDevice();
        return false;
    }
    switchBackend(std::move(backend));
    return true;
}

bool Audio::renderLoopback(float* interleavedStereo, int frames) { return backend_->render(interleavedStereo, frames); }

std::string Audio::deviceName() const { return backend_->name(); }

// ---- Global listener -------------------------------------------------------------------

void Audio::setListenerVolume(float volume) {
    // std::clamp would let a NaN through, as its comparisons are all false. Infinite values need
    // no test; they clamp to 0 or 1.
    if (std::isnan(volume)) {
        world_.log.once(LogLevel::Error, "Audio:listener volume", "Audio: listener volume is not a number; kept at " + std::to_string(listenerVolume_));
        return;
    }
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    refreshListener();
}

void Audio::setPaused(bool paused) {
    paused_ = paused;
    backend_->setPaused(paused);
}

// The first active listener in the order they joined wins; the others are ignored until it is
// hidden or removed.
void Audio::refreshListener() {
    ListenerSettings l;
    l.gain = listenerVolume_;
    for (SoundListener* listener : listeners_)
        if (listener->isActiveAndEnabled()) {
            const Transform& t = listener->transform();
            l.position = t.position();
            l.forward = t.forward();
            l.up = t.up();
            // Remembered for heardGain() and for the frames when no listener is active.
            listenerPosition_ = l.position;
            backend_->setListener(l);
            return;
        }
    l.position = listenerPosition_;  // with none shown, it stays where the last one was
    backend_->setListener(l);
}

// Covers the source's own clip only, not its one-shots. A source gain of 0.5, a falloff of 0.5 and
// a listener volume of 0.8 give 0.2; a source that is not spatial has no falloff.
float Audio::heardGain(const SoundSource& source) const {
    if (!isPlaying(source)) return 0;
    const VoiceSettings s = settingsFor(source, 1, source.loop);
    const float falloff = s.spatial ? distanceGain(glm::length(s.position - listenerPosition_), s.minDistance, s.maxDistance) : 1;
    return s.gain * falloff * listenerVolume_;
}

// ---- Voices ----------------------------------------------------------------------------

int Audio::claimVoice(const SoundClipRef& clip) {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].used) return static_cast<int>(i);
    if (!reportedFull_)
        world_.log.warning("Audio: all " + std::to_string(kMaxVoices) + " voices are playing; \"" + clip->name() +
                           "\" and later sounds are skipped until one ends");
    reportedFull_ = true;
    return -1;
}

bool Audio::startVoice(int index, Kind kind, SoundSource* owner, SoundClipRef clip, float scale, float pitchScale,
                       const VoiceSettings& settings) {
    // The slot is filled in only after the backend accepts the voice, so a failed start leaves it
    // free. The clip is moved from only after this call.
    if (!backend_->start(index, clip, settings)) return false;
    voices_[static_cast<std::size_t>(index)] = Voice{true, kind, owner, std::move(clip), scale, pitchScale, settings};
    return true;
}

void Audio::releaseVoice(int index) {
    Voice& v = voices_[static_cast<std::size_t>(index)];
    if (!v.used) return;
    backend_->stop(index);  // detaches the buffer before the clip may go
    // Only the source's own clip is tied to its voice number. A one-shot ending must not clear it,
    // nor may a voice the source no longer points to.
    if (v.kind == Kind::Clip && v.owner && v.owner->voice() == index) v.owner->setVoice(-1);
    v = Voice{};
    reportedFull_ = false;
}

void Audio::stopAll() {
    for (std::size_t i = 0; i < voices_.size(); ++i) releaseVoice(static_cast<int>(i));
}

VoiceSettings Audio::settingsFor(const SoundSource& source, float scale, bool loop, float pitchScale) const {
    VoiceSettings s;
    s.gain = source.volume() * scale;
    s.pitch = source.pitch() * pitchScale;
    s.loop = loop;
    s.spatial = source.spatial;
    s.position = source.transform().position();
    // Keeps 0 <= min <= max whatever the source holds: a min of 5 with a max of 2 becomes 5 and 5.
    s.minDistance = std::max(0.0f, source.minDistance);
    s.maxDistance = std::max(s.minDistance, source.maxDistance);
    return s;
}

// ---- Sources ---------------------------------------------------------------------------

void Audio::add(SoundSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void Audio::remove(SoundSource& source) {
    // Must come first: a voice left running would keep a pointer to the source, and afterFrame()
    // would read through it.
    stop(source);
    std::erase(sources_, &source);
}

void Audio::add(SoundListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void Audio::remove(SoundListener& listener) { std::erase(listeners_, &listener); }

void Audio::play(SoundSource& source) {
    // A source has one voice for its own clip, so playing again restarts it. The old sound also
    // ends when the source turns out to be hidden or without a clip.
    if (source.voice() >= 0) releaseVoice(source.voice());
    if (!source.isActiveAndEnabled()) {
        world_.log.once(LogLevel::Warning, source.describe("SoundSource") + ":hidden", source.describe("SoundSource") + " is hidden; it does not play");
        return;
    }
    const SoundClipRef clip = source.clip;
    if (!clip || clip->empty()) return;  // no clip, or one that did not load: silence
    const int index = claimVoice(clip);
    if (index < 0) return;
    if (startVoice(index, Kind::Clip, &source, clip, 1, 1, settingsFor(source, 1, source.loop))) source.setVoice(index);
}

// Searches by owner rather than by the source's voice number, so one-shots played over the source
// are stopped as well.
void Audio::stop(SoundSource& source) {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].used && voices_[i].owner == &source) releaseVoice(static_cast<int>(i));
    source.setVoice(-1);
}

void Audio::playOver(SoundSource& source, SoundClipRef clip, float volumeScale, float pitchScale) {
    if (!source.isActiveAndEnabled()) {
        world_.log.once(LogLevel::Warning, source.describe("SoundSource") + ":hidden one-shot", source.describe("SoundSource") + " is hidden; its one-shot does not play");
        return;
    }
    if (!clip || clip->empty()) return;
    if (!std::isfinite(volumeScale)) {
        world_.log.once(LogLevel::Error, source.describe("SoundSource") + ":one-shot volume", source.describe("SoundSource") + ": one-shot \"" + clip->name() +
                         "\" has a volume that is not a number; played at full volume");
        volumeScale = 1;
    }
    // Negative volumes become silent; there is no upper limit here, so a one-shot may be louder
    // than its source.
    volumeScale = std::max(0.0f, volumeScale);
    // Written as a negated test so that NaN, infinity, 0 and negative values all end up here.
    if (!(std::isfinite(pitchScale) && pitchScale > 0)) {
        world_.log.once(LogLevel::Error, source.describe("SoundSource") + ":one-shot pitch", source.describe("SoundSource") + ": one-shot \"" + clip->name() +
                         "\" has a pitch that is not a positive number; played at the source's pitch");
        pitchScale = 1;
    }
    const int index = claimVoice(clip);
    if (index < 0) return;
    // The source's voice number is left alone, so its own clip plays on underneath and isPlaying()
    // does not count this sound. One-shots do not loop even when the source does.
    startVoice(index, Kind::Over, &source, clip, volumeScale, pitchScale, settingsFor(source, volumeScale, false, pitchScale));
}

bool Audio::isPlaying(const SoundSource& source) const {
    const int index = source.voice();
    if (index < 0) return false;
    const Voice& v = voices_[static_cast<std::size_t>(index)];
    // The owner is checked because a slot can be taken over by another sound. Comparing clips
    // makes a source read as not playing as soon as its clip is changed, before the next frame
    // releases the voice.
    return v.used && v.owner == &source && v.clip == source.clip && backend_->playing(index);
}

double Audio::time(const SoundSource& source) const {
    return isPlaying(source) ? backend_->offset(source.voice()) : 0.0;
}

// ---- One-shots at a point --------------------------------------------------------------

void Audio::playAt(SoundClipRef clip, glm::vec3 point, float volume) {
    if (!clip || clip->empty()) return;
    // An infinite volume is let through, since the clamp below brings it to 0 or 1; no such repair
    // exists for a point.
    if (std::isnan(volume) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        world_.log.once(LogLevel::Error, "Audio:one-shot " + clip->name(), "Audio: one-shot \"" + clip->name() + "\" has a point or volume that is not a number; not played");
        return;
    }
    const int index = claimVoice(clip);
    if (index < 0) return;
    VoiceSettings s;
    s.gain = std::clamp(volume, 0.0f, 1.0f);
    s.position = point;
    // Without an owner the voice is passed over by the frame's update, so it keeps this point and
    // volume until it ends.
    startVoice(index, Kind::AtPoint, nullptr, std::move(clip), 1, 1, s);
}

// ---- Reading ---------------------------------------------------------------------------

std::vector<Audio::Playing> Audio::playing() const {
    std::vector<Playing> out;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        // A voice that has ended stays in use until the next afterFrame(), so it is left out here,
        // though voiceCount() still counts it.
        if (!v.used || !backend_->playing(static_cast<int>(i))) continue;
        out.push_back(Playing{v.clip->name(), v.kind, v.owner, v.settings.position, v.settings.gain, v.settings.pitch,
                              v.settings.loop, backend_->offset(static_cast<int>(i))});
    }
    return out;
}

int Audio::voiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.used; }));
}

// ---- The frame -------------------------------------------------------------------------

void Audio::afterFrame(float) {
    refreshListener();

    // By index: a source that plays here may not add or remove sources, but stay safe anyway.
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        SoundSource& s = *sources_[i];
        // takeShown() stands first so that it is called for every source each frame, whatever the
        // other two conditions say.
        if (s.takeShown() && s.autoPlay && s.isActiveAndEnabled()) play(s);
    }

    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.used || !v.owner) continue;
        // One-shots hold a clip of their own, so changing the source's clip does not cut them off.
        if (v.kind == Kind::Clip && v.clip != v.owner->clip) {  // the caller put in another clip
            releaseVoice(static_cast<int>(i));
            continue;
        }
        // Taken from the source again each frame, so movement, volume and pitch changes are heard
        // while it plays. A one-shot with a share of 0.6 goes from 0.3 to 0.6 when its source's
        // volume rises from 0.5 to 1.
        v.settings = settingsFor(*v.owner, v.scale, v.kind == Kind::Clip && v.owner->loop, v.pitchScale);
        backend_->update(static_cast<int>(i), v.settings);
    }

    // Real time, so slowing or stopping the game's time scale does not hold back the backend's
    // clock.
    backend_->advance(world_.time.unscaledDeltaTime);

    // After the advance, so a sound that ended in this frame gives its slot back before the next
    // frame's sounds ask for one.
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].used && !backend_->playing(static_cast<int>(i))) releaseVoice(static_cast<int>(i));

    if (--collectCountdown_ <= 0) {
        collectCountdown_ = kCollectEveryFrames;
        backend_->collect();
    }
}

}  // namespace eb
