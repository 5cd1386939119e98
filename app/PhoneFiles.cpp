/*
 * Picks the folder for the player's files: the host's answer when it is an absolute path, else
 * SDL's folder, else an empty string.
 */
#include "app/PhoneFiles.h"

#include "engine/core/World.h"
#include "engine/host/HostLink.h"

namespace app {

std::string phoneFilesFolder(eb::World& world, const char* sdlFolder) {
    std::string folder;
    eb::HostResult asked = world.system<eb::HostLink>().askText(kFilesFolderMethod, folder);
    if (asked.ok && (folder.empty() || folder.front() != '/'))
        asked = eb::HostResult::failure("'" + eb::excerpt(folder, 200) + "' is not an absolute path");
    if (asked.ok) return folder;
    // A null pointer must not reach the std::string constructor, so it becomes an empty name
    // first.
    const std::string sdl = sdlFolder ? sdlFolder : "";
    world.log.info("the host names no folder for the player's files (" + asked.error + "); " +
                   (sdl.empty() ? std::string("no override folder is looked in") : "SDL's " + sdl + " is used"));
    return sdl;
}

}  // namespace app
