#pragma once
// What the app shows of the game before any scene runs.

namespace game {

inline constexpr const char* kTitle = "Eight Books";
inline constexpr const char* kExecutable = "eightbooks";

// The scene the app starts in, and the two scenes the game moves between.
inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kLevelScene = "Scene";

const char* version();

}  // namespace game
