#include "engine/audio/SoundLibrary.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/ContentFolder.h"
#include "engine/core/World.h"

namespace eb {

namespace {

// Content names are plain names: no way out of the folder.
bool plainName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// In one read: the music runs to megabytes.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(file ? static_cast<std::size_t>(file.tellg()) : 0);
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) bytes.clear();
    return bytes;
}

}  // namespace

std::string SoundLibrary::folder() const { return folder_.empty() ? contentFolder("sounds") : folder_; }

void SoundLibrary::add(const std::string& name, SoundClipRef clip) {
    if (name.empty() || !clip) {
        world_.log.error("a sound needs a name and a clip; '" + name + "' was not added");
        return;
    }
    // The clip answers to the name it was added under.
    if (clip->name() != name)
        clip = SoundClip::fromSamples16(name, clip->samples(), clip->channels(), clip->sampleRate());
    clips_[name] = std::move(clip);
    missing_.erase(name);
}

bool SoundLibrary::has(std::string_view name) const { return clips_.find(std::string(name)) != clips_.end(); }

SoundClipRef SoundLibrary::find(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (missing_.count(name)) return nullptr;
    missing_[name] = true;
    const std::string dir = folder();
    if (!plainName(name)) {
        world_.log.error("sound '" + name + "' is not a plain content name; nothing plays");
        return nullptr;
    }
    std::error_code error;
    for (const char* extension : {".wav", ".ogg"}) {
        const std::filesystem::path path = std::filesystem::path(dir) / (name + extension);
        if (!std::filesystem::is_regular_file(path, error)) continue;
        const std::vector<std::uint8_t> bytes = readFile(path);
        SoundClipRef clip = SoundClip::decode(name, bytes, world_.log);  // logs what is wrong
        if (clip->empty()) return nullptr;
        missing_.erase(name);
        clips_[name] = clip;
        return clip;
    }
    world_.log.error("sound '" + name + "' not found (looked in " + dir + "); nothing plays");
    return nullptr;
}

AssetField soundAsset(World& world, SoundClipRef& clip, Need need) {
    AssetField a;
    a.kind = "sound";
    a.need = need;
    a.assign = [&world, &clip](std::string_view name) {
        if (name.empty()) {
            clip.reset();
            return true;
        }
        SoundClipRef found = world.system<SoundLibrary>().find(std::string(name));
        if (!found) return false;
        clip = std::move(found);
        return true;
    };
    a.name = [&clip] { return clip ? clip->name() : std::string(); };
    return a;
}

}  // namespace eb
