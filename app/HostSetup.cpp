/*
 * Puts a desktop host, built from a settings file, into the world's HostLink, and later looks it
 * up there to learn whether the game has asked to quit.
 */
#include "app/HostSetup.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostLink.h"

namespace app {

eb::DesktopHost& installDesktopHost(eb::World& world, const std::string& settingsPath) {
    auto settings = eb::DesktopHostSettings::load(settingsPath, world.log);
    return world.system<eb::HostLink>().install(std::make_unique<eb::DesktopHost>(world, std::move(settings)));
}

// False too when the world has no HostLink or its host is of another type.
bool hostWantsQuit(const eb::World& world) {
    const auto* link = world.findSystem<eb::HostLink>();
    const auto* host = link ? dynamic_cast<const eb::DesktopHost*>(link->host()) : nullptr;
    return host && host->quitRequested();
}

}  // namespace app
