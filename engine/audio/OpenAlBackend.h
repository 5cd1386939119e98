#pragma once
// Private to engine_audio: OpenAL Soft devices. A playback device for real sound, and a
// loopback device that mixes only when asked (the end-to-end tests and the mixing benchmark).

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace eb {

class Log;

// Null, with the reason in *problem, when no device opens.
std::unique_ptr<AudioBackend> openOpenAlPlayback(std::string_view deviceName, Log& log, std::string* problem);
std::unique_ptr<AudioBackend> openOpenAlLoopback(int sampleRate, Log& log, std::string* problem);

}  // namespace eb
