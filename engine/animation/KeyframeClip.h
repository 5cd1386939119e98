#pragma once
// A named clip of keyframed local positions and rotations, for its object (path "") or for
// children found by path ("arm/hand"). Built in code or by the scene loader:
//
//   KeyframeClip bob("HeadBobAnimation", 0.8f, WrapMode::Loop);
//   bob.position("", 0.0f, {0, 1.6f, 0}).position("", 0.4f, {0, 1.55f, 0}).position("", 0.8f, {0, 1.6f, 0});

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eb {

class Log;

enum class WrapMode {
    Once,  // plays to the end, keeps the last pose and stops playing
    Loop,  // starts over at the end
    Hold,  // keeps the last pose and stays playing until stopped
};

class KeyframeClip {
public:
    struct PositionKey {
        float time;
        glm::vec3 value;
    };
    struct RotationKey {
        float time;
        glm::quat value;
    };
    // The keys of one animated transform. Empty key lists leave that part of the pose alone.
    struct Track {
        std::string path;
        std::vector<PositionKey> positions;
        std::vector<RotationKey> rotations;
    };

    KeyframeClip() = default;
    // A length of 0 means "up to the last key".
    KeyframeClip(std::string clipName, float clipLength, WrapMode clipWrap = WrapMode::Once);

    std::string name;
    WrapMode wrap = WrapMode::Once;

    // Building. Keys may come in any order; a key at the time of an existing one replaces it.
    // Non-finite times or values are dropped with an error on the log, if one is given.
    KeyframeClip& position(std::string_view path, float time, glm::vec3 value, Log* log = nullptr);
    KeyframeClip& rotation(std::string_view path, float time, const glm::quat& value, Log* log = nullptr);
    KeyframeClip& rotationEuler(std::string_view path, float time, glm::vec3 degrees, Log* log = nullptr);

    // Reading
    float length() const;   // seconds
    const std::vector<Track>& tracks() const { return tracks_; }
    static glm::vec3 samplePosition(const Track& track, float time);  // held at both ends
    static glm::quat sampleRotation(const Track& track, float time);

private:
    Track& track(std::string_view path);

    float length_ = 0;
    std::vector<Track> tracks_;
};

}  // namespace eb
