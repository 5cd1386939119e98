#pragma once
// A debug window of the frame's figures: frame rate, objects, draw calls, triangles, GPU copies
// held and debug lines. Shown with the other debug windows (--debug-draw, F3).

namespace eb {

class World;

// Adds the window to the world's debug windows; its id, for DebugWindows::remove().
int addFrameStatsWindow(World& world);

}  // namespace eb
