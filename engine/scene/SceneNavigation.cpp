/*
 * Gives a world's Navigation system its mesh, either from baked bytes or by building it. read
 * turns the scene's settings into a NavSettings, which load and bake then put into the system
 * before they touch the mesh. load tries the bytes that bake wrote earlier and builds afresh when
 * they are not accepted. Both work on the world as it stands, so its objects have to be there
 * first.
 */
#include "engine/scene/SceneNavigation.h"

#include <filesystem>
#include <fstream>

#include "engine/core/ContentFolder.h"
#include "engine/core/WholeFile.h"
#include "engine/core/World.h"

namespace eb {

// Faults are appended and the settings come back even when there are some, so the caller has to
// look at faults.
NavSettings SceneNavigation::read(const Json& settings, const std::string& file, std::vector<SceneFault>& faults) {
    NavSettings s;
    JsonReader r(settings);
    r.read("agentRadius", s.agentRadius);
    r.read("agentHeight", s.agentHeight);
    r.read("maxClimb", s.maxClimb);
    r.read("maxSlope", s.maxSlope);
    r.read("cellSize", s.cellSize);
    r.read("cellHeight", s.cellHeight);
    r.read("tileSize", s.tileSize);
    // Names that start with "//" pass as notes; this runs before errors() is read below, so
    // unknown names are reported with the rest.
    for (const std::string& extra : r.unknownMembers())
        if (extra.rfind("//", 0) != 0)
            r.fail("unknown member \"" + extra +
                   "\" (navigation has agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight, tileSize)");
    for (const std::string& why : r.errors()) faults.push_back({file, "", "", "navigation", why, ""});
    return s;
}

std::string SceneNavigation::bakedPath(const std::string& sceneName) {
    return (std::filesystem::path(contentFolder("navmesh")) / (sceneName + ".nav")).string();
}

Navigation::BakedLoad SceneNavigation::load(World& world, const std::string& sceneName, const NavSettings& settings,
                                            const std::string& path) {
    Navigation& nav = world.system<Navigation>();
    // Set before loadBaked, because a bake is matched against the settings too.
    nav.settings = settings;
    // Anything but a regular file of a sane size reads as no bake, which is rebuilt.
    const FileBytes file = readWholeFile(path, FileCaps::kNavMesh);
    std::string detail;
    const Navigation::BakedLoad how = nav.loadBaked(file.bytes, &detail);
    if (how == Navigation::BakedLoad::Loaded) return how;
    // A file refused for another reason also arrives here as Missing, so file.why is given
    // instead; the comparison depends on readWholeFile's exact wording.
    const std::string why = how == Navigation::BakedLoad::Missing ? (file.ok() || file.why == "does not exist" ? "is missing" : file.why)
                            : how == Navigation::BakedLoad::Stale ? "does not match the scene (" + detail + ")"
                                                                  : "is damaged (" + detail + ")";
    const std::string line = "navigation mesh of '" + sceneName + "': the baked file " + path + " " + why;
    // Said once the outcome is known, so the log never claims a mesh that is not there.
    if (nav.build(true))
        world.log.info(line + "; rebuilt it");
    else
        world.log.error(line + "; rebuilding it failed too, agents cannot walk");
    // Tells how the bake fared, not whether the rebuild worked.
    return how;
}

bool SceneNavigation::bake(World& world, const NavSettings& settings, const std::string& path, std::string& error) {
    Navigation& nav = world.system<Navigation>();
    nav.settings = settings;
    if (!nav.build(true)) {
        error = "the navigation mesh could not be built (see the log)";
        return false;
    }
    const std::vector<std::uint8_t> bytes = nav.saveBaked();
    std::error_code ec;
    // ec is not looked at: without the folder the stream fails to open, which the test below
    // reports.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace eb
