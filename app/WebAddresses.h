#pragma once
// The web addresses the main menu opens, by setting name. They are fixed here and never come
// from outside input.

namespace eb {
class World;
}

namespace app {

inline constexpr const char* kMoreGamesSetting = "moreGames";  // the store page of the maker's other games
inline constexpr const char* kWebSiteSetting = "webSite";      // the maker's web site

void setWebAddresses(eb::World& world);

}  // namespace app
