/*
 * Adds a debug window that lists the world's objects and edits the picked one's components in
 * place. On each draw its callback filters the list, takes a click as the new pick, then passes
 * the picked object's components to editFields(). That gives an ImGuiFieldEditor to the
 * component's fields(), which calls back with references to its members, so no apply step follows.
 * The filter text and the pick last between draws in a shared State.
 */
#include "engine/render/ObjectBrowserWindow.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <imgui.h>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/DebugWindows.h"

namespace eb {
namespace {

std::string className(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must go back through std::free. If
    // demangling fails, the raw name serves as the header text.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? plain.get() : mangled;
}

// One ImGui control per field; ImGui ids are the field names within the component's scope.
class ImGuiFieldEditor : public FieldVisitor {
public:
    void visit(std::string_view name, bool& v) override { ImGui::Checkbox(label(name), &v); }
    void visit(std::string_view name, int& v, const Limits& l) override {
        ImGui::DragInt(label(name), &v);
        hint(l);
    }
    void visit(std::string_view name, float& v, const Limits& l) override {
        ImGui::DragFloat(label(name), &v, 0.05f);
        hint(l);
    }
    void visit(std::string_view name, std::string& v) override {
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s", v.c_str());
        // InputText returns true only when the text changes, so a string over 255 bytes, shown cut
        // to fit buf, stays whole in v while nobody edits it.
        if (ImGui::InputText(label(name), buf, sizeof buf)) v = buf;
    }
    void visit(std::string_view name, glm::vec2& v, const Limits& l) override {
        ImGui::DragFloat2(label(name), &v.x, 0.05f);
        hint(l);
    }
    void visit(std::string_view name, glm::vec3& v, const Limits& l) override {
        ImGui::DragFloat3(label(name), &v.x, 0.05f);
        hint(l);
    }
    void visit(std::string_view name, glm::vec4& v, const Limits&) override { ImGui::ColorEdit4(label(name), &v.x); }
    void visit(std::string_view name, Rect& v, const Limits& l) override {
        ImGui::DragFloat4(label(name), &v.x, 1.0f);
        hint(l);
    }
    void visit(std::string_view name, std::vector<float>& values, const Limits&) override {
        ImGui::Text("%s: %zu values", label(name), values.size());
        ImGui::PushID(label(name));
        for (std::size_t i = 0; i < values.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            // The elements share one hidden label; the pushed field name and index keep their ids
            // apart.
            ImGui::DragFloat("##v", &values[i], 0.05f);
            ImGui::PopID();
        }
        ImGui::PopID();
    }
    void visit(std::string_view name, std::vector<std::string>& values) override {
        ImGui::Text("%s: %zu texts", label(name), values.size());
    }
    void choice(std::string_view name, int& index, const std::vector<std::string_view>& names) override {
        // An index outside names, such as -1, or 3 with three names, shows as ? and stays as it is
        // until an entry is chosen. The copy supplies the terminating zero that a string_view need
        // not have.
        const std::string current = index >= 0 && index < static_cast<int>(names.size()) ? std::string(names[static_cast<std::size_t>(index)]) : "?";
        if (ImGui::BeginCombo(label(name), current.c_str())) {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (ImGui::Selectable(std::string(names[i]).c_str(), static_cast<int>(i) == index)) index = static_cast<int>(i);
            ImGui::EndCombo();
        }
    }
    // References and assets are shown, not edited: a live change of what a behaviour holds
    // would skip what its start did with it.
    void ref(std::string_view name, RefField r) override {
        const SceneObject* target = r.target ? r.target() : nullptr;
        ImGui::Text("%s -> %s", label(name), target ? target->name.c_str() : "(none)");
    }
    void refList(std::string_view name, RefListField list) override {
        ImGui::Text("%s: %zu objects", label(name), list.targets ? list.targets().size() : 0);
    }
    void asset(std::string_view name, AssetField a) override {
        const std::string n = a.name ? a.name() : "";
        ImGui::Text("%s: %s '%s'", label(name), a.kind, n.c_str());
    }
    void assetList(std::string_view name, std::vector<AssetField> slots, std::function<void(std::size_t)> /*resize*/) override {
        ImGui::Text("%s: %zu assets", label(name), slots.size());
    }

private:
    // What a scene file may give the field, when the mouse rests on it.
    static void hint(const Limits& limits) {
        // IsItemHovered asks about the item drawn last, so a visit must call hint() directly after
        // its control.
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", limits.text().c_str());
    }
    const char* label(std::string_view name) {
        // The returned pointer holds until the next label() call, which reuses this buffer.
        label_.assign(name);
        return label_.c_str();
    }
    std::string label_;
};

}  // namespace

void editFields(Component& component) {
    ImGuiFieldEditor editor;
    component.fields(editor);
}

int addObjectBrowserWindow(World& world) {
    struct State {
        char filter[64] = "";
        Handle<SceneObject> picked;
    };
    // The callback holds this pointer by value, so filter and pick outlive this function. It holds
    // world by reference, so world must outlive the callback.
    auto state = std::make_shared<State>();
    return world.system<DebugWindows>().add("Objects", [&world, state] {
        // At the right edge, clear of the frame's figures and the game's own windows at the left.
        ImGui::SetWindowPos(ImVec2(std::max(380.0f, ImGui::GetIO().DisplaySize.x - 460), 60), ImGuiCond_FirstUseEver);
        ImGui::SetWindowSize(ImVec2(440, 560), ImGuiCond_FirstUseEver);
        if (!state->picked) state->picked = world.find("Player");  // a useful first pick
        ImGui::InputText("filter", state->filter, sizeof state->filter);
        ImGui::BeginChild("objects", ImVec2(0, 160), true);
        for (const auto& object : world.objects()) {
            // The match is case-sensitive and may fall anywhere in the name: door finds Backdoor
            // but not Door. Skipping before PushID keeps the id stack balanced.
            if (state->filter[0] && object->name.find(state->filter) == std::string::npos) continue;
            ImGui::PushID(object.get());
            const std::string line = object->name + (object->activeInHierarchy() ? "" : " (hidden)");
            if (ImGui::Selectable(line.c_str(), state->picked.get() == object.get())) state->picked = object.get();
            ImGui::PopID();
        }
        ImGui::EndChild();
        // Read after the list, so a click shows the new object in the same frame. The pick may be
        // one the filter leaves out.
        SceneObject* picked = state->picked.get();
        if (!picked) return;
        ImGui::Text("%s, tag \"%s\"", picked->name.c_str(), picked->tag.c_str());
        for (const auto& c : picked->components()) {
            ImGui::PushID(c.get());
            if (ImGui::CollapsingHeader(className(*c).c_str(), ImGuiTreeNodeFlags_DefaultOpen)) editFields(*c);
            ImGui::PopID();
        }
    });
}

}  // namespace eb
