// Writes the seed inputs of the media fuzzers into FOLDER/<target>/: short Vorbis clips made
// with libvorbisenc, a small TrueType font made in code, a WAV tone, a video, a mesh, a PNG
// picture, host settings and an input recording (nothing binary is kept in the repository).
// scripts/fuzz.sh runs it before the fuzzers.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecording.h"
#include "engine/render/Image.h"
#include "engine/render/MeshFile.h"
#include "engine/video/Movie.h"
#include "tests/engine/audio/OggEncoder.h"
#include "tests/engine/render/GltfSample.h"
#include "tests/engine/audio/SoundTestKit.h"
#include "tests/engine/render/TinyFont.h"

namespace {

namespace fs = std::filesystem;

// Makes the target's folder on the way, so callers only name a path. Binary mode keeps newline
// bytes from being translated on Windows.
void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
void write(const fs::path& path, const std::string& text) { write(path, std::vector<std::uint8_t>(text.begin(), text.end())); }

// Scaling by 32000 keeps samples of -1 to 1 inside the 16-bit range, which ends at 32767. The rate
// is fixed here, so the samples passed in must be made at 8000 too.
std::vector<std::uint8_t> pcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out;
    for (float v : samples) out.push_back(static_cast<std::int16_t>(v * 32000));
    return eb::encodeWav(out, 1, 8000);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];
    // The rate goes to both the tone and the encoder, and the two must agree.
    write(folder / "ogg/tone-8k.ogg", oggtest::encodeOgg(eb::soundtest::sine(0.05f, 440, 8000), 8000));
    write(folder / "ogg/tone-22k.ogg", oggtest::encodeOgg(eb::soundtest::sine(0.2f, 880, 22050), 22050));
    write(folder / "font/tiny.ttf", tinyfont::make());
    write(folder / "wav/tone-8k.wav", pcm16(eb::soundtest::sine(0.05f, 440, 8000)));

    std::vector<std::vector<std::uint8_t>> frames;
    for (int f = 0; f < 3; ++f) {
        std::vector<std::uint8_t> frame(8 * 6 * 4);
        // Values wrap at 256: byte 40 of frame 0 is 280, stored as 24. Each channel moves by 28
        // from one pixel to the next, so neighbours differ and every run in the file is one pixel
        // long. The 40 per frame keeps the three frames apart.
        for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7 + f * 40);
        frames.push_back(frame);
    }
    write(folder / "video/colours.ebv", eb::encodeMovie(8, 6, 10, frames));
    write(folder / "mesh/box.ebmesh", eb::encodeMesh(eb::Mesh::make(eb::PrimitiveShape::Box)));
    write(folder / "mesh/capsule.ebmesh", eb::encodeMesh(eb::Mesh::make(eb::PrimitiveShape::Capsule)));
    write(folder / "gltf/triangle.glb", gltfsample::glb());

    eb::Log log;
    // writePng() gets a path and does not go through write(), so its folder is made here first.
    fs::create_directories(folder / "picture");
    eb::Image::filled(5, 3, {0.9f, 0.4f, 0.1f, 0.5f}).writePng((folder / "picture/orange.png").string(), log);

    // Mixes strings, numbers, booleans, an array and a nested object, so the fuzzer starts from
    // each of these kinds of value.
    write(folder / "settings/desktop-host.json", std::string(R"({
  "receiver": "AdReceiver",
  "channelMessage": {"channelName": "test", "mail": "support@example.com", "moreGames": true},
  "videoDelay": 1.5, "videoRewarded": false, "videoReply": "reward",
  "channelCommand": "onChannelInfo", "videoCommands": ["ADShowVideo"], "quitCommand": "ADShowQuit"
})"));

    eb::InputRecording recording;
    recording.scene = "Scene";
    recording.seed = 4;
    for (int f = 0; f < 4; ++f) {
        eb::InputRecording::Frame frame;
        frame.dt = 1.0f / 60;
        // One finger drags right: x is 100, 110, 120, 130, beginning in the first frame and moving
        // in the rest. The back key goes down only in the last.
        frame.input.touches.push_back(eb::Touch{0, {100.0f + 10 * f, 200}, {10, 0}, 1, f == 0 ? eb::TouchPhase::Began : eb::TouchPhase::Moved});
        frame.input.backKeyDown = f == 3;
        recording.frames.push_back(frame);
    }
    write(folder / "recording/short.txt", recording.toText());
    // Only writePng() was given this log, so 1 means the picture step reported something; wrong
    // arguments give 2 instead.
    return log.lines().empty() ? 0 : 1;
}
