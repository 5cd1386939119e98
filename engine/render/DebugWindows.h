#pragma once
// Engine-side debug windows on Dear ImGui (the overlay, the object browser): each is a title and a
// function that fills the window with ImGui calls. They are drawn in the immediate-mode GUI's
// pass, over everything, while shown; hidden, they cost nothing.
//
//   auto& windows = world.system<eb::DebugWindows>();
//   const int id = windows.add("Enemies", [&] { ImGui::Text("%d awake", awake); });
//   windows.setShown(true);
//   ...
//   windows.remove(id);

#include <functional>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace eb {

class DebugWindows : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    // Windows
    // An id for remove(). A fitted window follows its contents' size every frame (a status
    // window whose lines grow when a level with more in it loads); else the first frame sets it.
    int add(std::string title, std::function<void()> fill, bool fitted = false);
    void remove(int id);
    std::size_t count() const { return windows_.size(); }

    // The switch for all of them
    void setShown(bool on) { shown_ = on; }
    bool shown() const { return shown_; }

    // Engine use: the ImGui GUI calls this inside its pass (an ImGui frame is open).
    void drawAll();

private:
    struct Window {
        int id;
        std::string title;
        std::function<void()> fill;
        bool fitted;
    };
    std::vector<Window> windows_;
    int nextId_ = 1;
    bool shown_ = false;
};

}  // namespace eb
