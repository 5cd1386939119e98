/*
 * Turns the menu's state into finger presses, one small step per frame. Each call to beforeFrame
 * first ends the last tap, then checks for the level and the time limit, and only then looks for a
 * button. buttonToTap makes that choice afresh from the world every time, so no menu stage is
 * stored; waitingFor repeats its checks to word the give-up line. Once done or failed is set,
 * further calls do nothing.
 */
#include "bot/MenuBot.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/video/MoviePlayer.h"
#include "game/GameInfo.h"
#include "game/menus/ClickPlayButton.h"
#include "game/menus/DifficultyButtons.h"

namespace bot {
using namespace game;

namespace {

// The picture a button's touch test uses: the GUI texture on the button's own object.
template <class B>
eb::GuiTexture* shownButton(const eb::World& world) {
    const B* button = world.findFirst<B>();
    // Null covers both a missing button and one without a picture, so callers need a single test.
    return button ? button->object().template get<eb::GuiTexture>() : nullptr;
}

}  // namespace

const char* difficultyName(MenuBot::Difficulty difficulty) {
    switch (difficulty) {
        case MenuBot::Difficulty::Easy: return "easy";
        case MenuBot::Difficulty::Medium: return "medium";
        case MenuBot::Difficulty::Hard: return "hard";
    }
    return "?";
}

MenuBot::MenuBot(eb::World& world, Difficulty difficulty) : world_(world), difficulty_(difficulty) {}

bool MenuBot::videoShown() const {
    for (const eb::MoviePlayer* movie : world_.findAll<eb::MoviePlayer>())
        if (!movie->loop) return true;  // a looping one is a backdrop, not something to sit through
    return false;
}

// An early return leaves `name` untouched, and "play" is set even if that button is missing: test
// the pointer, not the name.
eb::GuiTexture* MenuBot::buttonToTap(const char*& name) const {
    if (world_.scenes.activeName() != kMenuScene || videoShown()) return nullptr;
    eb::GuiTexture* wanted = nullptr;
    switch (difficulty_) {
        case Difficulty::Easy: wanted = shownButton<ClickEasyButton>(world_); break;
        case Difficulty::Medium: wanted = shownButton<ClickMediumButton>(world_); break;
        case Difficulty::Hard: wanted = shownButton<ClickHardButton>(world_); break;
    }
    if (wanted) {
        name = difficultyName(difficulty_);
        return wanted;
    }
    name = "play";
    return shownButton<ClickPlayButton>(world_);
}

std::string MenuBot::waitingFor() const {
    if (world_.scenes.activeName() != kMenuScene) return "the menu (in '" + world_.scenes.activeName() + "')";
    if (videoShown()) return "the intro video's end";
    const char* name = "";
    // The scene and video were ruled out above, so null here can only mean that no button was
    // found.
    if (const eb::GuiTexture* button = buttonToTap(name)) {
        if (!button->hitTest(button->screenRect().center())) return std::string("the ") + name + " button to take a touch";
        return std::string("a tap on the ") + name + " button";
    }
    return "a play or " + std::string(difficultyName(difficulty_)) + " button";
}

void MenuBot::beforeFrame() {
    if (done_ || failed_) return;
    // This comes before the exits below, so neither success nor giving up leaves the finger down.
    if (tapHeld_) {  // lifted before this frame: the button's touch test sees it end now
        world_.input.release(kTapFinger);
        tapHeld_ = false;
        taps_.push_back(held_);
    }
    if (world_.scenes.activeName() == kLevelScene) {
        done_ = true;
        return;
    }
    const float dt = world_.time.unscaledDeltaTime;
    // Unscaled time keeps the limit running even if the game's time scale is zero.
    elapsed_ += dt;
    if (elapsed_ > giveUpSeconds) {
        char line[64];
        std::snprintf(line, sizeof line, "%.0f s", static_cast<double>(giveUpSeconds));
        world_.log.error("the menu bot did not reach '" + std::string(kLevelScene) + "' in " + line + ": it was waiting for " +
                         waitingFor());
        failed_ = true;
        return;
    }

    const char* name = "";
    eb::GuiTexture* button = buttonToTap(name);
    // A new or vanished button restarts the pause. With 0.25 s frames and a pause of 0.4, the
    // count goes 0, 0.25, 0.5, and the third frame taps.
    if (!button || seen_ != button) {
        seen_ = button;
        seenFor_ = 0;
        return;
    }
    seenFor_ += dt;
    if (seenFor_ < pause) return;
    const glm::vec2 middle = button->screenRect().center();
    // seenFor_ is kept here, so the test is repeated every frame without another pause.
    if (!button->hitTest(middle)) return;  // not laid out yet, or switched off
    world_.input.press(kTapFinger, middle);
    tapHeld_ = true;
    held_ = name;
    seenFor_ = 0;  // a tap that did not take is tried again after another pause
}

}  // namespace bot
