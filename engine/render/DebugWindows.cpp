#include "engine/render/DebugWindows.h"

#include <string>

#include <imgui.h>

namespace eb {

int DebugWindows::add(std::string title, std::function<void()> fill, bool fitted) {
    const int id = nextId_++;
    windows_.push_back({id, std::move(title), std::move(fill), fitted});
    return id;
}

void DebugWindows::remove(int id) {
    std::erase_if(windows_, [id](const Window& w) { return w.id == id; });
}

void DebugWindows::drawAll() {
    if (!shown_) return;
    // The game's own GUI runs without padding (its sliders fill their rectangles); a debug
    // window reads better with ImGui's usual spacing.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8, 8));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
    // Copied: a window may add or remove windows while it is filled.
    const std::vector<Window> now = windows_;
    for (const Window& w : now) {
        // "###" keys the window by its id, so two windows may share a title.
        const std::string label = w.title + "###debug" + std::to_string(w.id);
        const ImGuiWindowFlags flags = ImGuiWindowFlags_NoSavedSettings | (w.fitted ? ImGuiWindowFlags_AlwaysAutoResize : 0);
        if (ImGui::Begin(label.c_str(), nullptr, flags) && w.fill) w.fill();
        ImGui::End();
    }
    ImGui::PopStyleVar(2);
}

}  // namespace eb
