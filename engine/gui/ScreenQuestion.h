#pragma once
// A question over the whole screen with two answers, for the platform's own dialogs (the
// desktop host's "Quit the game?"): a dark veil, the question, a yes and a no button, drawn
// over everything. While it is up it holds the input (InputHold), so the game under it sees no
// touch and no key; a touch lifted on an answer gives it, the back key answers no. Once
// answered it takes itself off the screen and calls back.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Rect.h"

namespace eb {

class World;

class ScreenQuestion {
public:
    struct Texts {
        std::string question;
        std::string yes = "Yes";
        std::string no = "No";
    };
    static constexpr float kDepth = 50;  // above every screen of the game

    // Shows the question at once; answered(true) for yes, answered(false) for no.
    ScreenQuestion(World& world, Texts texts, std::function<void(bool yes)> answered);
    // Leaves the world alone (it may be going down): an unanswered question merely stops
    // holding the input; its objects go with the scene objects.
    ~ScreenQuestion();
    ScreenQuestion(const ScreenQuestion&) = delete;
    ScreenQuestion& operator=(const ScreenQuestion&) = delete;

    bool shown() const;
    // Where the answers are on the screen (pixels, origin lower left); empty once answered.
    Rect yesRect() const;
    Rect noRect() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace eb
