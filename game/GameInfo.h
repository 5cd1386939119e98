#pragma once
// What the app shows of the game before any scene runs.

namespace game {

inline constexpr const char* kTitle = "Eight Books";
inline constexpr const char* kExecutable = "eightbooks";

// The scene the app starts in, and the two scenes the game moves between.
inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kLevelScene = "Scene";

// The web addresses the main menu opens, by the name of the app's address setting.
inline constexpr const char* kMoreGamesSetting = "moreGames";  // the store page of the maker's other games
inline constexpr const char* kWebSiteSetting = "webSite";      // the maker's web site

const char* version();

}  // namespace game
