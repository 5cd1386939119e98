#pragma once
// The rules of the loaders of our own formats and of the WAV, PNG and recording readers,
// checked by their fuzzers and by the saved corpus's test. Each takes any bytes and returns an
// empty text when the rule held, otherwise what broke it. The rule of each: the bytes are
// refused with exactly one error (or a reason) and nothing, or read whole into something usable.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecording.h"
#include "engine/render/GltfFile.h"
#include "engine/render/Image.h"
#include "engine/render/MeshFile.h"
#include "engine/video/Movie.h"

namespace mediacheck {

// Every frame shown is whole: width x height x 4 bytes.
inline std::string video(std::span<const std::uint8_t> data) {
    eb::Log log;
    const eb::MovieRef movie = eb::Movie::decode("fuzz.ebv", std::vector<std::uint8_t>(data.begin(), data.end()), log);
    const int errors = log.count(eb::LogLevel::Error);
    if (!movie) return "no movie";
    if (movie->empty()) return errors == 1 ? std::string() : "an empty movie with " + std::to_string(errors) + " errors";
    if (errors != 0) return "a movie with " + std::to_string(errors) + " errors";
    std::vector<std::uint8_t> pixels;
    for (int f = 0; f < movie->frameCount(); ++f) {
        movie->decodeFrame(f, pixels);
        if (pixels.size() != static_cast<std::size_t>(movie->width()) * static_cast<std::size_t>(movie->height()) * 4)
            return "frame " + std::to_string(f) + " is not whole";
    }
    return {};
}

// A mesh read is drawable: every index within the positions, a normal for each.
inline std::string mesh(std::span<const std::uint8_t> data) {
    std::string problem;
    const eb::Mesh mesh = eb::decodeMesh(data, problem);
    if (!problem.empty()) return mesh.positions.empty() ? std::string() : "a refused mesh with positions";
    if (const std::string wrong = mesh.problem(); !wrong.empty()) return "a mesh read that cannot be drawn: " + wrong;
    return {};
}

// A modelled mesh (.glb or .gltf) is refused with a reason and no positions, or is drawable.
// Buffers named by file are looked for in a folder that is not there.
inline std::string gltf(std::span<const std::uint8_t> data) {
    std::string problem;
    const eb::Mesh mesh = eb::decodeGltf(data, "/nonexistent-eightbooks-fuzz", problem);
    if (!problem.empty()) return mesh.positions.empty() ? std::string() : "a refused model with positions";
    if (const std::string wrong = mesh.problem(); !wrong.empty()) return "a model read that cannot be drawn: " + wrong;
    return {};
}

inline std::string picture(std::span<const std::uint8_t> data) {
    std::string problem;
    const eb::Image image = eb::Image::decodePng(data, problem);
    if (!problem.empty()) return image.empty() ? std::string() : "a refused picture with pixels";
    if (image.empty()) return "no picture and no reason";
    if (image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return "the pixels do not fill the picture";
    return {};
}

// As the OGG rule; a WAV file cut short plays what it holds with a warning, not an error.
inline std::string wav(std::span<const std::uint8_t> data) {
    eb::Log log;
    // The loader picks the decoder by the first bytes: every input goes to the WAV reader.
    std::vector<std::uint8_t> bytes{'R', 'I', 'F', 'F'};
    if (data.size() >= 4 && std::memcmp(data.data(), "RIFF", 4) == 0) bytes.clear();
    bytes.insert(bytes.end(), data.begin(), data.end());
    const eb::SoundClipRef clip = eb::SoundClip::decode("fuzz.wav", bytes, log);
    const int errors = log.count(eb::LogLevel::Error);
    if (!clip) return "no clip";
    if (clip->empty()) return errors <= 1 ? std::string() : "an empty clip with " + std::to_string(errors) + " errors";
    if (errors != 0) return "a clip with " + std::to_string(errors) + " errors";
    if (clip->channels() != 1 && clip->channels() != 2) return std::to_string(clip->channels()) + " channels";
    if (clip->samples().size() != clip->frames() * static_cast<std::size_t>(clip->channels())) return "a part frame";
    return {};
}

// A recording read is written back as text that reads as the same recording.
inline std::string recording(std::span<const std::uint8_t> data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    std::string error;
    const auto read = eb::InputRecording::fromText(text, error);
    if (!read) return error.empty() ? "refused without a reason" : std::string();
    const std::string written = read->toText();
    const auto again = eb::InputRecording::fromText(written, error);
    if (!again) return "its own text is refused: " + error;
    if (again->toText() != written) return "its own text reads as another recording";
    return {};
}

}  // namespace mediacheck
