/*
 * Runs one Dear ImGui frame per GUI pass in a context of its own, fed from the world's touches,
 * clock and screen size. beginPass opens the frame and a bare window over the whole screen,
 * horizontalSlider places its items in that window, and endPass closes it, lets the debug windows
 * draw and builds the draw data. renderGl then sends that data to GL, if enableGl succeeded.
 * Without GL the pass still runs and sliders still answer to touches. Entry points make the
 * context current before they use ImGui, since other contexts may exist.
 */
#include "engine/render/ImGuiImmediateGui.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/DebugWindows.h"

namespace eb {

struct ImGuiImmediateGui::Impl {
    World& world;
    ImGuiContext* context = nullptr;
    bool gl = false;
    bool inPass = false;
    int sliderIndex = 0;
    int finger = -1;            // the touch that is ImGui's pointer
    bool releasedLastFrame = false;
    ImVec2 lastPosition{-FLT_MAX, -FLT_MAX};
    int commands = 0;

    explicit Impl(World& w) : world(w) {}

    // Turns one touch into ImGui's mouse. The finger that holds the pointer keeps it until its
    // touch ends or is cancelled, so a second finger can't pull a slider away. On a screen 600
    // high, a touch at y 100 gives a mouse y of 500.
    void feedPointer() {
        ImGuiIO& io = ImGui::GetIO();
        const float height = static_cast<float>(world.screen.height);
        const Touch* pointer = nullptr;
        for (const Touch& t : world.input.touches())
            if (t.fingerId == finger) pointer = &t;
        // Only a touch that has just begun can take the free pointer; a finger already down when
        // it became free is passed over.
        if (!pointer)
            for (const Touch& t : world.input.touches())
                if (t.phase == TouchPhase::Began) {
                    pointer = &t;
                    finger = t.fingerId;
                    break;
                }
        if (pointer) {
            // ImGui's y runs downwards from the top.
            lastPosition = ImVec2(pointer->position.x, height - pointer->position.y);
            io.MousePos = lastPosition;
            const bool ended = pointer->phase == TouchPhase::Ended || pointer->phase == TouchPhase::Cancelled;
            io.MouseDown[0] = !ended;
            if (ended) finger = -1;
            releasedLastFrame = ended;
        } else {
            // After a release the pointer stays one frame where it was, so the release lands
            // on the item that held it; then it leaves the screen.
            io.MousePos = releasedLastFrame ? lastPosition : ImVec2(-FLT_MAX, -FLT_MAX);
            io.MouseDown[0] = false;
            finger = -1;
            releasedLastFrame = false;
        }
        for (int b = 1; b < 5; ++b) io.MouseDown[b] = false;
    }
};

ImGuiImmediateGui::ImGuiImmediateGui(World& world) : impl_(std::make_unique<Impl>(world)) {
    // The caller's current context is put back at the end, so creating this GUI doesn't redirect
    // ImGui calls made for another.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    impl_->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(impl_->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing is written to storage
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = ImVec2(0, 0);
    style.WindowBorderSize = 0;
    style.WindowRounding = 0;
    // Built at once, so the pass can run without a GPU.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    if (previous) ImGui::SetCurrentContext(previous);
}

// The GL backend keeps its state in the context, so it is shut down before the context is
// destroyed.
ImGuiImmediateGui::~ImGuiImmediateGui() {
    makeCurrent();
    if (impl_->inPass) ImGui::EndFrame();
    disableGl();
    ImGui::DestroyContext(impl_->context);
}

void ImGuiImmediateGui::makeCurrent() { ImGui::SetCurrentContext(impl_->context); }

bool ImGuiImmediateGui::enableGl(bool gles) {
    makeCurrent();
    if (impl_->gl) return true;
    impl_->gl = ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core");
    if (!impl_->gl) impl_->world.log.error("the GUI's GL backend could not start; sliders are not drawn");
    return impl_->gl;
}

void ImGuiImmediateGui::disableGl() {
    if (!impl_->gl) return;
    makeCurrent();
    ImGui_ImplOpenGL3_Shutdown();
    impl_->gl = false;
}

void ImGuiImmediateGui::renderGl() {
    // The draw data stays valid from endPass until the next beginPass starts a new frame, so this
    // belongs between the two.
    if (!impl_->gl) return;
    makeCurrent();
    if (ImDrawData* data = ImGui::GetDrawData(); data && data->Valid) ImGui_ImplOpenGL3_RenderDrawData(data);
}

int ImGuiImmediateGui::lastCommandCount() const { return impl_->commands; }

void ImGuiImmediateGui::beginPass() {
    makeCurrent();
    if (impl_->inPass) ImGui::EndFrame();  // a pass left open by an earlier frame
    ImGuiIO& io = ImGui::GetIO();
    if (impl_->gl) ImGui_ImplOpenGL3_NewFrame();
    if (platformNewFrame) platformNewFrame();
    // The GUI works in the screen's pixels, whatever the window backend thinks a point is.
    io.DisplaySize = ImVec2(static_cast<float>(std::max(impl_->world.screen.width, 1)),
                            static_cast<float>(std::max(impl_->world.screen.height, 1)));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    const float dt = impl_->world.time.unscaledDeltaTime;
    // ImGui needs a time step above zero, so a paused or broken clock counts as a sixtieth of a
    // second.
    io.DeltaTime = dt > 0 && std::isfinite(dt) ? dt : 1.0f / 60.0f;
    impl_->feedPointer();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    impl_->inPass = true;
    // Sliders are numbered by call order, starting again each pass, so the same slider gets the
    // same ID from frame to frame.
    impl_->sliderIndex = 0;
}

void ImGuiImmediateGui::endPass() {
    if (!impl_->inPass) return;
    makeCurrent();
    // The screen window is closed first, so that debug windows open as windows of their own.
    // Render also ends the ImGui frame, which is why inPass is cleared without EndFrame.
    ImGui::End();
    if (auto* windows = impl_->world.findSystem<DebugWindows>()) windows->drawAll();
    ImGui::Render();
    impl_->inPass = false;
    impl_->commands = 0;
    if (ImDrawData* data = ImGui::GetDrawData())
        for (int i = 0; i < data->CmdListsCount; ++i) impl_->commands += data->CmdLists[i]->CmdBuffer.Size;
}

namespace {

ImU32 toImColor(const glm::vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w)); }

}  // namespace

float ImGuiImmediateGui::horizontalSlider(const GuiRect& rect, float value, float leftValue, float rightValue) {
    const float low = std::min(leftValue, rightValue), high = std::max(leftValue, rightValue);
    if (!std::isfinite(value) || !std::isfinite(leftValue) || !std::isfinite(rightValue)) {
        const Behaviour* caller = impl_->world.guiCaller();
        const std::string who = caller ? caller->describe("horizontal slider") : std::string("horizontal slider");
        impl_->world.log.once(LogLevel::Error, who + ":not a number",
                              who + ": given a value or an end that is not a number; it keeps its left end");
        return std::isfinite(leftValue) ? leftValue : 0.0f;
    }
    // The ends may be given in reverse order, so the clamp uses them sorted. Outside a pass, or
    // with an empty rectangle, this clamped value is the whole result.
    value = std::clamp(value, low, high);
    if (!impl_->inPass) return value;
    if (!(rect.width > 0) || !(rect.height > 0)) return value;
    makeCurrent();

    // The thumb is as wide as the track is high, but at most half the track, so some travel is
    // left.
    const float thumbWidth = std::min(rect.height, rect.width * 0.5f);
    const float travel = rect.width - thumbWidth;
    // A drag follows this number: if the count of sliders drawn before this one changes meanwhile,
    // the held ID passes to another slider.
    ImGui::PushID(impl_->sliderIndex++);
    ImGui::SetCursorScreenPos(ImVec2(rect.x, rect.y));
    ImGui::InvisibleButton("slider", ImVec2(rect.width, rect.height));
    if (ImGui::IsItemActive() && travel > 0 && leftValue != rightValue) {
        // The thumb's centre follows the pointer. With x 10, width 200 and height 20, the thumb is
        // 20 wide and travel is 180; a pointer at 110 gives t = (110 - 10 - 10) / 180 = 0.5, which
        // is 5 between ends 0 and 10.
        const float t = std::clamp((ImGui::GetIO().MousePos.x - rect.x - thumbWidth * 0.5f) / travel, 0.0f, 1.0f);
        value = std::clamp(leftValue + (rightValue - leftValue) * t, low, high);
    }
    ImGui::PopID();

    // Worked out again from the final value, so the thumb is drawn where this frame's drag put it;
    // equal ends would divide by zero and leave it at the left.
    const float t = leftValue != rightValue ? (value - leftValue) / (rightValue - leftValue) : 0.0f;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    auto fill = [&](const GuiStyle& style, ImVec2 a, ImVec2 b) {
        void* texture = !style.texture.empty() && textureId ? textureId(style.texture) : nullptr;
        if (texture)
            draw->AddImage(texture, a, b, ImVec2(0, 0), ImVec2(1, 1), toImColor(style.color));
        else
            draw->AddRectFilled(a, b, toImColor(style.color));
    };
    // The track's style fills the rectangle; the thumb spans its height.
    fill(skin.horizontalSlider, ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height));
    const float thumbX = rect.x + travel * t;
    fill(skin.horizontalSliderThumb, ImVec2(thumbX, rect.y), ImVec2(thumbX + thumbWidth, rect.y + rect.height));
    return value;
}

}  // namespace eb
