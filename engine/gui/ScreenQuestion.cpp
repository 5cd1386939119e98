/*
 * Builds a modal yes/no dialog from scene objects and reads its answer from the input frames. The
 * constructor makes the objects under one root and gives InputHold a callback, which passes each
 * frame it gets to take(). An answer goes on to close(), which takes the dialog down, drops the
 * hold and then calls back. The dialog owns the shared State and the hold's callback has only a
 * weak pointer to it, so the callback may outlive the dialog.
 */
#include "engine/gui/ScreenQuestion.h"

#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/GuiTexture.h"
#include "engine/input/InputHold.h"

namespace eb {

struct ScreenQuestion::State {
    World& world;
    std::function<void(bool)> answered;
    Handle<SceneObject> root;
    Handle<GuiTexture> yes, no;
    int holdId = 0;
    bool open = true;

    explicit State(World& w) : world(w) {}

    // The frame's input as fed; true while the question is up.
    bool take(const InputFrame& frame) {
        if (!open) return false;
        if (!root) {  // its objects were destroyed from outside: nothing left to answer
            open = false;
            return false;
        }
        // -1 means no answer yet. Touches are read after the back key, so a touch lifted on yes in
        // the same frame wins over it.
        int answer = -1;
        if (frame.backKeyDown) answer = 0;
        for (const Touch& t : frame.touches) {
            // Only the lift counts, so a finger may slide on or off a button before it decides.
            if (t.phase != TouchPhase::Ended) continue;
            if (yes && yes->screenRect().contains(t.position)) answer = 1;
            if (no && no->screenRect().contains(t.position)) answer = 0;
        }
        if (answer >= 0) close(answer == 1);
        return true;  // the answering touch is the question's too
    }

    void close(bool answer) {
        // Cleared before calling back, so shown() is already false inside the callback.
        open = false;
        if (root) {
            // destroy() waits for the end of the frame, after rendering; hiding the root takes the
            // dialog out of this frame's picture.
            root->setActive(false);
            world.destroy(*root);
        }
        world.system<InputHold>().remove(holdId);
        auto call = answered;  // the callback may drop the question that holds this state
        if (call) call(answer);
    }
};

namespace {

SceneObject& picture(World& world, const std::string& name, SceneObject& parent, glm::vec3 position, Rect inset,
                     glm::vec4 color) {
    SceneObject& o = world.create(name, &parent);
    o.transform.setLocalPosition(position);
    o.transform.setLocalScale({0, 0, 1});  // placed by its inset alone
    auto& texture = o.add<GuiTexture>();
    texture.pixelInset = inset;
    texture.color = color;
    return o;
}

// Text centred at an offset in pixels from its object's place.
void label(SceneObject& o, const std::string& text, int fontSize, glm::vec2 offset) {
    auto& t = o.add<GuiText>();
    t.pixelOffset = offset;
    t.text = text;
    t.fontSize = fontSize;
    t.color = {0.92f, 0.88f, 0.8f, 1};
    t.anchor = TextAnchor::MiddleCenter;
}

}  // namespace

ScreenQuestion::ScreenQuestion(World& world, Texts texts, std::function<void(bool yes)> answered)
    : state_(std::make_shared<State>(world)) {
    state_->answered = std::move(answered);
    SceneObject& root = world.create("ScreenQuestion");
    root.surviveLoads();  // a scene load under it must not leave the input held by nothing
    state_->root = &root;
    // Read once: at a height of 1080 the unit is 1.5 and the panel 900 pixels wide, and a later
    // change of screen size does not resize it.
    const float h = static_cast<float>(world.screen.height);
    // Sizes follow the screen's height, as a phone's dialog keeps its proportions.
    const float unit = h / 720.0f;
    // Drawing follows z, so the veil at 50 lies under the panel at 50.1, and the texts and buttons
    // at 50.2 come on top.
    SceneObject& veil = world.create("Veil", &root);
    veil.transform.setLocalPosition({0.5f, 0.5f, kDepth});
    veil.transform.setLocalScale({1, 1, 1});
    veil.add<GuiTexture>().color = {0, 0, 0, 0.75f};
    picture(world, "Panel", root, {0.5f, 0.5f, kDepth + 0.1f}, {-300 * unit, -120 * unit, 600 * unit, 240 * unit},
            {0.16f, 0.05f, 0.05f, 0.95f});
    SceneObject& question = world.create("Question", &root);
    question.transform.setLocalPosition({0.5f, 0.5f, kDepth + 0.2f});
    label(question, texts.question, static_cast<int>(36 * unit), {0, 45 * unit});
    SceneObject& yes = picture(world, "Yes", root, {0.5f, 0.5f, kDepth + 0.2f},
                               {-250 * unit, -95 * unit, 220 * unit, 70 * unit}, {0.3f, 0.09f, 0.08f, 1});
    // The offset is the button's centre: -250 + 220 / 2 = -140 across and -95 + 70 / 2 = -60 up.
    // Keep it in step with the inset above.
    label(yes, texts.yes, static_cast<int>(30 * unit), {-140 * unit, -60 * unit});
    SceneObject& no = picture(world, "No", root, {0.5f, 0.5f, kDepth + 0.2f},
                              {30 * unit, -95 * unit, 220 * unit, 70 * unit}, {0.3f, 0.09f, 0.08f, 1});
    label(no, texts.no, static_cast<int>(30 * unit), {140 * unit, -60 * unit});
    state_->yes = yes.get<GuiTexture>();
    state_->no = no.get<GuiTexture>();
    std::weak_ptr<State> weak = state_;
    state_->holdId = world.system<InputHold>().add([weak](const InputFrame& frame) {
        // The locked pointer keeps the state alive until take() returns, even if the answer
        // callback destroys the dialog.
        auto state = weak.lock();
        return state && state->take(frame);
    });
}

// From here on take() lets the input through, and the answer callback is not run for a question
// left open.
ScreenQuestion::~ScreenQuestion() { state_->open = false; }

// The root is checked too, since open stays true until the next take() when the objects are
// destroyed from outside.
bool ScreenQuestion::shown() const { return state_->open && state_->root; }

Rect ScreenQuestion::yesRect() const { return shown() && state_->yes ? state_->yes->screenRect() : Rect{0, 0, 0, 0}; }
Rect ScreenQuestion::noRect() const { return shown() && state_->no ? state_->no->screenRect() : Rect{0, 0, 0, 0}; }

}  // namespace eb
