#include "engine/scene/SceneFiles.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/scene/SceneNavigation.h"

namespace eb {

namespace {

// Every *.json entry, whatever it is: a folder, a device or a dangling link named Boot.json is
// a scene that cannot be read, a fault to name, not a scene that is silently not there.
std::vector<std::string> jsonEntries(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") out.push_back(entry.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<std::string> SceneFiles::paths(const std::string& folder) { return jsonEntries(folder); }

std::string SceneFiles::sceneName(const std::string& path) { return std::filesystem::path(path).stem().string(); }

SceneBuild SceneFiles::load(World& world, const SceneFile& file, const std::string& name) {
    std::vector<SceneFault> settingsFaults;
    NavSettings settings;
    if (file.navigation) settings = SceneNavigation::read(*file.navigation, file.file, settingsFaults);
    // Built even when the settings already have faults, so one load reports both kinds: one bad
    // setting and two bad objects give three faults, the setting's first.
    SceneBuild built = SceneLoader::build(world, file);
    if (!settingsFaults.empty()) {
        // The objects are fine but the file is not: refuse it whole.
        SceneLoader::unbuild(world, built);
        built.faults.insert(built.faults.begin(), settingsFaults.begin(), settingsFaults.end());
    }
    if (built.ok() && file.navigation) SceneNavigation::load(world, name, settings, SceneNavigation::bakedPath(name));
    return built;
}

SceneBuild SceneFiles::load(World& world, const std::string& path) {
    return load(world, SceneFile::read(path), sceneName(path));
}

void SceneFiles::registerAll(World& world, const std::string& folder) {
    for (const std::string& path : paths(folder)) {
        const std::string name = sceneName(path);
        // Empty until the scene first loads. Copies of the callback share this one slot, so a
        // later load through any of them reuses the parsed file.
        auto file = std::make_shared<std::unique_ptr<SceneFile>>();
        world.scenes.add(name, [path, name, file](World& w) {
            if (!*file) *file = std::make_unique<SceneFile>(SceneFile::read(path));
            const SceneBuild built = load(w, **file, name);
            for (const SceneFault& fault : built.faults) w.log.error(fault.text());
            if (!built.ok()) {
                w.log.error("scene '" + name + "' was not built: " + std::to_string(built.faults.size()) +
                            " faults in " + path);
                file->reset();  // read afresh next time, in case it was mended
            }
        });
    }
}

std::vector<SceneFault> SceneFiles::check(const std::string& folder, const std::function<void(World&)>& prepare) {
    std::vector<SceneFault> faults;
    const std::vector<std::string> files = paths(folder);
    if (files.empty()) faults.push_back({folder, "", "", "", "no scene files (*.json) in this folder", ""});
    for (const std::string& path : files) {
        World world;
        if (prepare) prepare(world);
        const SceneBuild built = load(world, path);
        faults.insert(faults.end(), built.faults.begin(), built.faults.end());
    }
    // Each template of the template files, built once on its own, so a template no scene uses
    // yet is checked too.
    for (const std::string& path : jsonEntries(std::filesystem::path(folder) / "templates")) {
        const JsonParsed parsed = readJsonFile(path);
        if (!parsed.ok()) {
            faults.push_back({path, "", "", "", parsed.error, ""});
            continue;
        }
        Json scene = {{"include", Json::array({std::filesystem::path(path).filename().string()})}, {"objects", Json::array()}};
        if (const Json* templates = parsed.value.is_object() && parsed.value.contains("templates") ? &parsed.value["templates"] : nullptr;
            templates && templates->is_object())
            for (auto it = templates->begin(); it != templates->end(); ++it)
                if (it.key().rfind("//", 0) != 0) scene["objects"].push_back({{"name", it.key()}, {"template", it.key()}});
        World world;
        if (prepare) prepare(world);
        const SceneFile file = SceneFile::parse(scene.dump(), path, std::filesystem::path(path).parent_path().string());
        const SceneBuild built = SceneLoader::build(world, file);
        // A template's references may point outside it, into the scene that uses it.
        for (const SceneFault& f : built.faults)
            if (f.message.find("no object at") == std::string::npos) faults.push_back(f);
    }
    return faults;
}

}  // namespace eb
