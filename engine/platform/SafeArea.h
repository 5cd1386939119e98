#pragma once
// Where the safe area's insets come from. At a desktop they are fixed: the command line's
// (--safe-area) or the settings'. On a phone SDL 2 reports no display cut-out, so the host
// activity is asked for it (int[] safeInsets(): left, top, right, bottom in pixels) at the start
// and again whenever the screen changes, since turning the phone to the other landscape moves
// the cut-out to the other edge.
//
//   world.system<eb::SafeArea>().followHost(settings.safeArea);   // the phone
//   ...                                                          // DesktopEvents, on a change:
//   if (auto* area = world.findSystem<eb::SafeArea>()) area->screenChanged();
//
// An answer the host cannot give (no such method, an exception) or that makes no sense (not
// four numbers, a negative inset, one over kMaxInset, insets that leave nothing of the screen)
// leaves the fixed insets in force; the first such fault is said in one line, and the game
// goes on.

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/WorldSystem.h"

namespace eb {

class SafeArea : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    static constexpr const char* kInsetsMethod = "safeInsets";
    static constexpr int kMaxInset = 4000;  // pixels, as for the settings

    // Fixed insets: the screen's from now on; the host is not asked.
    void use(const SafeInsets& insets);
    // The host's insets, asked now and at every screenChanged(); `fallback` while it gives none.
    void followHost(const SafeInsets& fallback);
    void screenChanged();  // asks the host again when following it
    bool followsHost() const { return follow_; }

    // The insets a host's answer gives for that screen, or why it gives none.
    static bool readInsets(const std::vector<int>& answer, const Screen& screen, SafeInsets& insets, std::string& why);

private:
    void ask();

    bool follow_ = false;
    SafeInsets fallback_;
    bool faultSaid_ = false;
};

}  // namespace eb
