/*
 * Loads the settings file, checks it member by member, and writes changes back once they have
 * stood still. keepIn() reads the file into values and into saved_; afterFrame() compares the two
 * each frame and calls save() when a difference has settled, and the destructor saves what is
 * left. read() and write() work on a path alone and touch no member state. Until keepIn() names a
 * folder, nothing is read or written.
 */
#include "engine/platform/UserSettings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <SDL.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eb {
namespace {

namespace fs = std::filesystem;

// Stream formatting drops trailing zeros, so a message says 10 where std::to_string would say
// 10.000000.
std::string number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The full path, so a log line tells which file is meant even when the folder was given relative
// to the working directory. The error code keeps a failed lookup from throwing.
std::string shown(const std::string& path) {
    std::error_code ec;
    return fs::absolute(path, ec).string();
}

// Reads each member into values, naming what is wrong with the ones that cannot be taken.
void readMembers(const Json& file, SettingsValues& values, std::vector<std::string>& faults) {
    JsonReader reader(file);
    // Work goes on in a copy: until the last line values still holds the defaults, which a refused
    // member is set back to. Members absent from the file keep them too.
    SettingsValues v = values;
    auto range = [&](const char* name, float& target, float low, float high, float keep) {
        if (!reader.read(name, target)) return;
        // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
        // as well.
        if (!(target >= low && target <= high)) {
            faults.push_back(std::string("\"") + name + "\" is " + number(target) + ", not from " + number(low) + " to " +
                             number(high));
            target = keep;
        }
    };
    range("musicVolume", v.musicVolume, 0, 1, values.musicVolume);
    range("effectsVolume", v.effectsVolume, 0, 1, values.effectsVolume);
    range("lookSensitivity", v.lookSensitivity, SettingsValues::kMinSensitivity, SettingsValues::kMaxSensitivity,
          values.lookSensitivity);
    reader.read("invertY", v.invertY);
    reader.read("vibration", v.vibration);
    range("safeLeft", v.safeArea.left, 0, SettingsValues::kMaxSafeInset, values.safeArea.left);
    range("safeRight", v.safeArea.right, 0, SettingsValues::kMaxSafeInset, values.safeArea.right);
    range("safeTop", v.safeArea.top, 0, SettingsValues::kMaxSafeInset, values.safeArea.top);
    range("safeBottom", v.safeArea.bottom, 0, SettingsValues::kMaxSafeInset, values.safeArea.bottom);
    if (reader.read("language", v.language) && !v.language.empty() && v.language != "en" && v.language != "zh") {
        faults.push_back("\"language\" is \"" + v.language + "\", not \"en\", \"zh\" or \"\" (the system's)");
        v.language = values.language;
    }
    // 0 stands outside the range as "no cap": 14 is refused and 15 is taken.
    if (reader.read("frameRateCap", v.frameRateCap) && v.frameRateCap != 0 &&
        (v.frameRateCap < 15 || v.frameRateCap > SettingsValues::kMaxFrameRateCap)) {
        faults.push_back("\"frameRateCap\" is " + std::to_string(v.frameRateCap) + ", not 0 (none) or 15 to 1000");
        v.frameRateCap = values.frameRateCap;
    }
    // The reader's own complaints join the range faults, so the caller can put both on one line.
    for (const std::string& why : reader.errors()) faults.push_back(why);
    values = v;
}

}  // namespace

UserSettings::~UserSettings() {
    if (kept() && values != saved_) save();
}

// SDL allocates the path, so it is copied into a string and released with SDL_free. The empty
// result on failure, handed to keepIn(), leaves the settings unkept.
std::string UserSettings::userFolder(Log& log) {
    char* path = SDL_GetPrefPath("", "EightBooks");
    if (!path) {
        log.error(std::string("no settings folder: ") + SDL_GetError() + "; settings last this run only");
        return {};
    }
    std::string folder = path;
    SDL_free(path);
    return folder;
}

std::string UserSettings::filePath() const { return kept() ? (fs::path(folder_) / kFileName).string() : std::string(); }

// With an empty folder the values stay as they are and nothing is read.
void UserSettings::keepIn(const std::string& folder) {
    folder_ = folder;
    if (!kept()) return;
    values = read(filePath(), world_.log, &damaged_);
    // What was just loaded counts as saved, so loading alone causes no write. A member that fell
    // back to its default is therefore corrected in the file only when some setting changes.
    saved_ = values;
    changedAt_ = -1;
}

SettingsValues UserSettings::read(const std::string& path, Log& log, bool* damaged) {
    SettingsValues values;
    // Cleared before the early returns: a missing file or a folder in its place is not "damaged",
    // so save() has nothing to set aside.
    if (damaged) *damaged = false;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        log.error("settings " + shown(path) + " is a folder, not a file; using the defaults");
        return values;
    }
    JsonLimits limits;
    limits.maxDepth = 4;  // a flat object
    limits.maxBytes = 16 * 1024;
    const JsonParsed file = readJsonFile(path, limits);
    // Usual on a first launch, hence an info line and not an error.
    if (file.failure == JsonFailure::Missing) {
        log.info("settings: none kept yet at " + shown(path) + "; using the defaults");
        return values;
    }
    // Valid JSON of another kind, such as a list, counts as damaged too, since it has no members
    // to read.
    if (!file.ok() || !file.value.is_object()) {
        const std::string why = !file.ok() ? file.error : std::string("a JSON ") + jsonTypeName(file.value) + ", not an object";
        log.error("settings " + shown(path) + " is damaged (" + why + "); using the defaults, and it is kept as " +
                  kFileName + ".damaged when the settings are next saved");
        if (damaged) *damaged = true;
        return values;
    }
    std::vector<std::string> faults;
    readMembers(file.value, values, faults);
    if (!faults.empty()) {
        std::string line = "settings " + shown(path) + ": ";
        for (std::size_t i = 0; i < faults.size(); ++i) line += (i ? "; " : "") + faults[i];
        log.error(line + "; those keep their defaults");
    }
    return values;
}

bool UserSettings::write(const std::string& path, const SettingsValues& v, std::string& error) {
    Json out = {{"lookSensitivity", v.lookSensitivity}, {"invertY", v.invertY},     {"musicVolume", v.musicVolume},
                {"effectsVolume", v.effectsVolume},     {"language", v.language},   {"frameRateCap", v.frameRateCap},
                {"vibration", v.vibration},
                {"safeLeft", v.safeArea.left},          {"safeRight", v.safeArea.right}, {"safeTop", v.safeArea.top},
                {"safeBottom", v.safeArea.bottom}};
    std::error_code ec;
    const fs::path file(path);
    // A bare file name has no parent to create. If creating the folder fails, opening the
    // temporary file below fails and reports it.
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
    if (fs::is_directory(file, ec)) {
        error = "settings " + shown(path) + " is a folder, not a file: the settings are not written";
        return false;
    }
    // Written beside and moved over, so a crash mid-write never leaves half a file.
    const fs::path temporary = file.string() + ".new";
    {
        // The enclosing block closes the stream before the rename; Windows may refuse to move a
        // file that is still open.
        std::ofstream f(temporary, std::ios::binary | std::ios::trunc);
        f << out.dump(2) << "\n";
        if (!f) {
            error = "settings " + shown(path) + " cannot be written (" + shown(temporary.string()) + " did not take it)";
            return false;
        }
    }
    // Replaces an existing settings file in one step.
    fs::rename(temporary, file, ec);
    if (ec) {
        error = "settings " + shown(path) + " cannot be written: " + ec.message();
        // Reuses ec, so the message above has to be built first.
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool UserSettings::save() {
    if (!kept()) return false;
    std::error_code ec;
    // Must come before write(), whose rename would replace the damaged file. The flag is then
    // cleared so that the next save does not move the good file away.
    if (damaged_) {  // what could not be read is kept, not overwritten
        fs::rename(filePath(), filePath() + ".damaged", ec);
        damaged_ = false;
    }
    std::string error;
    const bool ok = write(filePath(), values, error);
    if (ok) {
        saved_ = values;
        // Forgetting the fault after a success lets the same one be logged again if it returns
        // later.
        lastError_.clear();
    } else if (error != lastError_) {
        world_.log.error(error);
        lastError_ = error;
    }
    // Reset after a failure as well: values still differ from saved_, so afterFrame() starts a new
    // wait and tries again about every half second.
    changedAt_ = -1;
    return ok;
}

void UserSettings::afterFrame(float /*dt*/) {
    if (!kept()) return;
    const double now = world_.time.unscaledTime;
    // A change taken back before it was written ends the wait without a save.
    if (values == saved_) {
        changedAt_ = -1;
        return;
    }
    // A value that keeps changing (a slider held) restarts the wait.
    if (changedAt_ < 0 || values != pending_) {
        pending_ = values;
        changedAt_ = now;
        return;
    }
    // A change first seen at 10.0 s and altered again at 10.3 s is written by the first frame at
    // or after 10.8 s.
    if (now - changedAt_ >= kSettleSeconds) save();
}

}  // namespace eb
