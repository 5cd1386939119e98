#pragma once
// The player's settings, kept between launches in the user's settings folder (SDL's pref path,
// or a folder the command line names) as one small JSON file, settings.json. The world always
// has the values; only a world told where to keep them reads and writes the file, so tests,
// bots and replays start from the defaults and write nothing.
//
//   auto& settings = world.system<eb::UserSettings>();
//   settings.keepIn(eb::UserSettings::userFolder());   // reads the file now
//   settings.values.invertY = true;                    // written once the values settle
//
// A file that cannot be read as a whole (empty, not JSON, a folder in its place) is ignored
// with one line naming it, and set aside as settings.json.damaged at the next save so nothing
// of it is lost; a member of the wrong type or out of its range is named on that one line and
// keeps its default, the others are taken.

#include <string>

#include "engine/core/Screen.h"
#include "engine/core/WorldSystem.h"

namespace eb {

class Log;

struct SettingsValues {
    static constexpr float kMinSensitivity = 10, kMaxSensitivity = 600;
    static constexpr int kMaxFrameRateCap = 1000;

    float lookSensitivity = 0;  // 0: none chosen yet, the game's own first value applies; else 10..600
    bool invertY = false;
    float musicVolume = 1;      // 0..1
    float effectsVolume = 1;    // 0..1
    std::string language;       // "en" or "zh"; empty: none chosen, the system's language applies
    int frameRateCap = 0;       // frames a second; 0 is none, else 15..1000
    bool vibration = true;      // a buzz on a hit and at death (engine/platform/Haptics.h)
    // Pixels kept clear at each edge for a cut-out or rounded corners the system does not
    // report (a desktop reports none): "safeLeft", "safeRight", "safeTop", "safeBottom", 0..4000.
    SafeInsets safeArea;
    static constexpr float kMaxSafeInset = 4000;

    bool operator==(const SettingsValues&) const = default;
};

class UserSettings : public WorldSystem {
public:
    using WorldSystem::WorldSystem;
    ~UserSettings() override;  // a change not yet written is written now

    static constexpr const char* kFileName = "settings.json";
    static constexpr double kSettleSeconds = 0.5;  // a slider's drag is written once, when it stops

    SettingsValues values;

    // The user's settings folder (created if need be); empty, with the reason logged, if the
    // system gives none.
    static std::string userFolder(Log& log);

    // Reads <folder>/settings.json into values now and writes there from then on.
    void keepIn(const std::string& folder);
    bool kept() const { return !folder_.empty(); }
    std::string filePath() const;

    bool save();  // now; false (logged once per kind of fault) when it cannot be written

    // The file alone, for tests and tools: what it holds over the defaults, and writing it.
    static SettingsValues read(const std::string& path, Log& log, bool* damaged = nullptr);
    static bool write(const std::string& path, const SettingsValues& values, std::string& error);

    void afterFrame(float dt) override;

private:
    std::string folder_;
    SettingsValues saved_;
    SettingsValues pending_;    // the unsaved values, and since when they have stood
    double changedAt_ = -1;
    bool damaged_ = false;      // the file read was damaged: set it aside before writing
    std::string lastError_;     // so a fault that stays is logged once
};

}  // namespace eb
