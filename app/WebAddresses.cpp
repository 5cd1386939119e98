#include "app/WebAddresses.h"

#include "engine/core/World.h"
#include "engine/platform/UrlOpener.h"

namespace app {

void setWebAddresses(eb::World& world) {
    // Stand-ins until the store and the site are decided.
    auto& opener = world.system<eb::UrlOpener>();
    opener.setAddress(kMoreGamesSetting, "https://www.example.com/eightbooks/more-games");
    opener.setAddress(kWebSiteSetting, "https://www.example.com/eightbooks");
}

}  // namespace app
