#pragma once
// A person's way from the first scene into the level, by touches only: it waits while the menu's
// intro video plays, taps the play button, then the chosen difficulty's button, each in the middle
// of the rectangle the button's own touch test uses, until the level "Scene" is loaded. It only
// reads the world to find which buttons are shown and where.
//
//   bot::MenuBot menu(world, bot::MenuBot::Difficulty::Easy);
//   world.scenes.loadNow("Boot");
//   while (!menu.done() && !menu.failed()) { menu.beforeFrame(); world.step(); }
//
// Of the menu's buttons it taps only the play button and its difficulty, whichever is shown (the
// difficulty first); other screens are left alone.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/gui/GuiTexture.h"

namespace eb {
class World;
}

namespace bot {

class MenuBot {
public:
    enum class Difficulty { Easy, Medium, Hard };

    // Its finger; the level's bot uses others.
    static constexpr int kTapFinger = 904;

    MenuBot(eb::World& world, Difficulty difficulty);

    // Feeds this frame's touches; call before each world step.
    void beforeFrame();
    bool done() const { return done_; }      // the level is loaded
    bool failed() const { return failed_; }  // no way on within giveUpSeconds; the log says why
    // The buttons it tapped, in order ("play", "easy"); a tap counts when its finger lifts.
    const std::vector<std::string>& taps() const { return taps_; }

    // Tuning
    float pause = 0.4f;          // seconds a shown button waits before its tap, as a person looks
    float giveUpSeconds = 60;    // from the first frame to the level, in unscaled frame time

private:
    // The button to tap now and its name; null while none is shown (or a video plays).
    eb::GuiTexture* buttonToTap(const char*& name) const;
    bool videoShown() const;
    std::string waitingFor() const;  // for the give-up line

    eb::World& world_;
    Difficulty difficulty_;
    bool done_ = false, failed_ = false;
    bool tapHeld_ = false;
    std::string held_;                    // the button under the finger
    eb::Handle<eb::GuiTexture> seen_;     // the button being looked at
    float seenFor_ = 0;
    float elapsed_ = 0;
    std::vector<std::string> taps_;
};

const char* difficultyName(MenuBot::Difficulty difficulty);

}  // namespace bot
