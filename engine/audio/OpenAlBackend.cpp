/*
 * Plays numbered voices through OpenAL Soft, either on a sound device or into a caller's buffer.
 * The two open functions at the end get a device and hand it to a backend, whose createContext()
 * must succeed before the backend is used. A voice slot gets an AL source at its first start() and
 * keeps it for later sounds, while sample buffers are shared between voices through a cache keyed
 * by clip. A voice holds its clip strongly and the cache holds it weakly, so collect() can tell
 * which buffers no voice needs.
 */
#include "engine/audio/OpenAlBackend.h"

#include <al.h>
#include <alc.h>
#include <alext.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "engine/audio/DistanceModel.h"
#include "engine/core/Log.h"

namespace eb {

namespace {

// OpenAL's frame is right-handed with -z ahead; ours has +z ahead.
void toAl(glm::vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Positions and directions take the same flip: our forward (0, 0, 1) becomes OpenAL's (0, 0,
    // -1).
    out[2] = -v.z;
}

template <class F>
F extension(ALCdevice* device, const char* name) {
    // The lookup gives null for a function the library does not have, so each pointer is tested
    // before it is called.
    return reinterpret_cast<F>(alcGetProcAddress(device, name));
}

class OpenAlBackend final : public AudioBackend {
public:
    // Takes over the device: the destructor closes it, even when createContext() failed.
    OpenAlBackend(Log& log, ALCdevice* device, bool loopback) : log_(log), device_(device), loopback_(loopback) {}
    ~OpenAlBackend() override;

    bool createContext(int sampleRate, std::string* problem);

    const char* name() const override { return loopback_ ? "OpenAL loopback" : "OpenAL"; }
    bool start(int voice, const SoundClipRef& clip, const VoiceSettings& settings) override;
    void update(int voice, const VoiceSettings& settings) override;
    void stop(int voice) override;
    bool playing(int voice) const override;
    double offset(int voice) const override;
    void setListener(const ListenerSettings& listener) override;
    void setPaused(bool paused) override;
    void advance(float) override {}
    void collect() override;
    bool render(float* out, int frames) override;

private:
    struct Voice {
        // 0 until the slot is first started; stop() keeps the source for the next sound.
        ALuint source = 0;
        // This strong reference keeps the clip's cached buffer from expiring while the source is
        // bound to it.
        SoundClipRef clip;
        bool heldByPause = false;  // paused by us, to resume with the others
    };
    struct Buffer {
        ALuint name = 0;
        // Weak, so the cache does not keep a clip in memory; once it expires the AL buffer may be
        // deleted.
        std::weak_ptr<const SoundClip> clip;
    };

    void makeCurrent() const {
        // The current context is shared by the whole process, so AL calls would reach another
        // backend's context if that one was made current last.
        if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    }
    ALuint buffer(const SoundClipRef& clip, bool mono);
    void apply(ALuint source, const VoiceSettings& settings);

    Log& log_;
    ALCdevice* device_;
    ALCcontext* context_ = nullptr;
    bool loopback_;
    bool paused_ = false;
    // Null on loopback devices and where the extension is missing; setPaused() then holds the
    // voices one by one.
    LPALCDEVICEPAUSESOFT pauseDevice_ = nullptr;
    LPALCDEVICERESUMESOFT resumeDevice_ = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
    std::array<Voice, kMaxVoices> voices_{};
    std::unordered_map<std::uint64_t, Buffer> buffers_;  // clip id * 2 + mono
    bool reportedSourceLimit_ = false;
};

bool OpenAlBackend::createContext(int sampleRate, std::string* problem) {
    std::vector<ALCint> attributes;
    // The HRTF attribute has a meaning only where the extension exists; it is switched off so that
    // spatial voices are panned without head filtering.
    if (alcIsExtensionPresent(device_, "ALC_SOFT_HRTF")) attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});
    if (loopback_) {
        // Exact, linear mixing for measurements: float stereo, no limiter.
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate});
        if (alcIsExtensionPresent(device_, "ALC_SOFT_output_limiter"))
            attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
        renderSamples_ = extension<LPALCRENDERSAMPLESSOFT>(device_, "alcRenderSamplesSOFT");
    }
    // OpenAL reads the attribute list up to a zero, which must be there even when nothing else was
    // added.
    attributes.push_back(0);
    context_ = alcCreateContext(device_, attributes.data());
    if (!context_) {
        *problem = "the device refused a context (error " + std::to_string(alcGetError(device_)) + ")";
        return false;
    }
    alcMakeContextCurrent(context_);
    // The distance model is state of the current context, so this follows alcMakeContextCurrent.
    // It has to stay the model that distanceGain() computes, or reckoned and heard loudness drift
    // apart.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    if (!loopback_ && alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) {
        pauseDevice_ = extension<LPALCDEVICEPAUSESOFT>(device_, "alcDevicePauseSOFT");
        resumeDevice_ = extension<LPALCDEVICERESUMESOFT>(device_, "alcDeviceResumeSOFT");
    }
    return true;
}

OpenAlBackend::~OpenAlBackend() {
    if (context_) {
        makeCurrent();
        // Sources let go of their buffers before any buffer is deleted.
        for (Voice& v : voices_)
            if (v.source) {
                alSourceStop(v.source);
                alSourcei(v.source, AL_BUFFER, 0);
                alDeleteSources(1, &v.source);
            }
        for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.name);
        // A context should not be current when it is destroyed, and it must be gone before its
        // device closes.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    alcCloseDevice(device_);
}

// Gives the AL buffer with a clip's samples, uploading them at first use. One clip can have two
// buffers, since it may play both spatially (mixed to mono) and as is (stereo). Returns 0 after
// logging when OpenAL refuses, and start() then returns false.
ALuint OpenAlBackend::buffer(const SoundClipRef& clip, bool mono) {
    mono = mono && clip->channels() == 2;  // only mono buffers are placed in 3D
    // A stereo clip with id 5 uses key 10 as is and key 11 for its mono mix; a mono clip uses just
    // the even key.
    const std::uint64_t key = clip->id() * 2 + (mono ? 1 : 0);
    auto it = buffers_.find(key);
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.name;
    if (it != buffers_.end()) {  // an id is never reused, so this one is stale
        alDeleteBuffers(1, &it->second.name);
        buffers_.erase(it);
    }
    ALuint name = 0;
    // Clears any older error, so that the checks below report on this buffer alone.
    alGetError();
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) {
        log_.error("Sound \"" + clip->name() + "\": OpenAL has no buffer left; it plays as silence");
        return 0;
    }
    clip->readSamples(log_);  // a clip read before the device opened is still in its file
    const auto& samples = clip->samples();
    if (mono) {
        // Each frame becomes the average of its two samples. The sum is made in int, so 30000 +
        // 20000 does not overflow before it is halved to 25000.
        std::vector<std::int16_t> down(clip->frames());
        for (std::size_t i = 0; i < down.size(); ++i)
            down[i] = static_cast<std::int16_t>((samples[2 * i] + samples[2 * i + 1]) / 2);
        alBufferData(name, AL_FORMAT_MONO16, down.data(), static_cast<ALsizei>(down.size() * 2), clip->sampleRate());
    } else {
        alBufferData(name, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * 2), clip->sampleRate());
    }
    if (alGetError() != AL_NO_ERROR) {
        log_.error("Sound \"" + clip->name() + "\": OpenAL refused its samples; it plays as silence");
        alDeleteBuffers(1, &name);
        return 0;
    }
    // Cached only after a successful upload, so a failed clip is tried again at its next start.
    buffers_[key] = Buffer{name, clip};
    return name;
}

// Writes every setting each time, so a source reused from another sound keeps nothing of its old
// ones.
void OpenAlBackend::apply(ALuint source, const VoiceSettings& s) {
    alSourcef(source, AL_GAIN, s.gain);
    alSourcef(source, AL_PITCH, s.pitch);
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // A sound that is not spatial is placed relative to the listener at distance 0, which leaves
    // its gain free of falloff wherever the listener goes.
    alSourcei(source, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
    ALfloat p[3] = {0, 0, 0};
    if (s.spatial) toAl(s.position, p);
    alSourcefv(source, AL_POSITION, p);
    // The next three values feed the clamped distance model and mirror the arguments and kRolloff
    // of distanceGain().
    alSourcef(source, AL_REFERENCE_DISTANCE, s.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, s.maxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, kRolloff);
}

// Readies the slot's source, binds the clip's buffer, and applies the settings before playing, so
// that the first mixed samples already have the right gain and place.
bool OpenAlBackend::start(int voice, const SoundClipRef& clip, const VoiceSettings& settings) {
    makeCurrent();
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    if (!v.source) {
        alGetError();
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) {
            // Back to 0, so that the slot counts as having no source and a later start() tries
            // again.
            v.source = 0;
            if (!reportedSourceLimit_) log_.warning("OpenAL gives no more sources; further sounds are skipped");
            reportedSourceLimit_ = true;
            return false;
        }
    }
    // A source must be stopped before its buffer changes. Letting go of the old buffer also allows
    // buffer() to delete it if it is stale.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    const ALuint b = buffer(clip, settings.spatial);
    if (!b) return false;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(b));
    v.clip = clip;
    apply(v.source, settings);
    alSourcePlay(v.source);
    // Without a device pause (loopback), sound paused by us holds new voices too.
    v.heldByPause = paused_ && !pauseDevice_;
    // Played and then paused, the source reports AL_PAUSED, so playing() counts it as alive and
    // setPaused(false) sets it going. With a device pause the stopped mixer holds it instead.
    if (v.heldByPause) alSourcePause(v.source);
    return true;
}

void OpenAlBackend::update(int voice, const VoiceSettings& settings) {
    const Voice& v = voices_[static_cast<std::size_t>(voice)];
    if (!v.source) return;
    makeCurrent();
    apply(v.source, settings);
}

void OpenAlBackend::stop(int voice) {
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    if (!v.source) return;
    makeCurrent();
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);  // detached first, so collect() may delete the buffer
    // Dropping the clip may expire the cache's weak pointer, which is what collect() looks for.
    v.clip.reset();
    v.heldByPause = false;
}

bool OpenAlBackend::playing(int voice) const {
    const Voice& v = voices_[static_cast<std::size_t>(voice)];
    if (!v.source || !v.clip) return false;
    makeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // A paused voice still counts as playing, so that a pause is not taken for the sound's end.
    return state == AL_PLAYING || state == AL_PAUSED;
}

double OpenAlBackend::offset(int voice) const {
    const Voice& v = voices_[static_cast<std::size_t>(voice)];
    if (!v.source || !v.clip) return 0;
    makeCurrent();
    ALfloat seconds = 0;
    alGetSourcef(v.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::setListener(const ListenerSettings& l) {
    makeCurrent();
    // OpenAL takes the orientation as six floats in one array, forward first and then up.
    ALfloat p[3], at[6];
    toAl(l.position, p);
    toAl(l.forward, at);
    toAl(l.up, at + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, at);
    alListenerf(AL_GAIN, l.gain);
}

void OpenAlBackend::setPaused(bool paused) {
    // Repeated calls with the same value do nothing, so the voices' heldByPause marks stay as they
    // were set.
    if (paused == paused_) return;
    paused_ = paused;
    makeCurrent();
    if (pauseDevice_ && resumeDevice_) {
        // The whole mixer stops; every offset freezes where it is.
        paused ? pauseDevice_(device_) : resumeDevice_(device_);
        return;
    }
    for (Voice& v : voices_) {
        if (!v.source || !v.clip) continue;
        if (paused) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            // Only sounding voices are held. A voice that had already ended would play again from
            // its start if resuming called alSourcePlay on it.
            if (state == AL_PLAYING) {
                alSourcePause(v.source);
                v.heldByPause = true;
            }
        } else if (v.heldByPause) {
            alSourcePlay(v.source);  // from a paused state this goes on where it stopped
            v.heldByPause = false;
        }
    }
}

// Deletes the buffers of clips that no longer exist. No source is bound to one of these, because a
// voice keeps its clip until the buffer is detached.
void OpenAlBackend::collect() {
    makeCurrent();
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.name);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

bool OpenAlBackend::render(float* out, int frames) {
    // A playback backend never fetched renderSamples_, so it answers false here. For a loopback
    // device, out must have room for 2 * frames floats.
    if (!renderSamples_ || frames <= 0) return false;
    makeCurrent();
    renderSamples_(device_, out, frames);
    return true;
}

}  // namespace

std::unique_ptr<AudioBackend> openOpenAlPlayback(std::string_view deviceName, Log& log, std::string* problem) {
    // A string_view need not end in a zero byte, which alcOpenDevice needs, hence the copy. An
    // empty name passes null and so asks for the default device.
    const std::string name(deviceName);
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device) {
        *problem = name.empty() ? "no sound device opens" : "sound device \"" + name + "\" does not open";
        return nullptr;
    }
    auto backend = std::make_unique<OpenAlBackend>(log, device, false);
    // The rate 0 is not looked at for playback. On failure the backend's destructor closes the
    // device.
    if (!backend->createContext(0, problem)) return nullptr;
    return backend;
}

std::unique_ptr<AudioBackend> openOpenAlLoopback(int sampleRate, Log& log, std::string* problem) {
    // Looked up without a device, since this is the function that opens one.
    auto open = extension<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    if (!open) {
        *problem = "this OpenAL has no loopback device";
        return nullptr;
    }
    ALCdevice* device = open(nullptr);
    if (!device) {
        *problem = "the loopback device does not open";
        return nullptr;
    }
    auto isSupported = extension<LPALCISRENDERFORMATSUPPORTEDSOFT>(device, "alcIsRenderFormatSupportedSOFT");
    if (isSupported && !isSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        // No backend owns the device yet, so it is closed by hand here.
        alcCloseDevice(device);
        *problem = "the loopback device cannot render " + std::to_string(sampleRate) + " Hz float stereo";
        return nullptr;
    }
    auto backend = std::make_unique<OpenAlBackend>(log, device, true);
    if (!backend->createContext(sampleRate, problem)) return nullptr;
    return backend;
}

}  // namespace eb
