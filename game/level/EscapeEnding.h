#pragma once
// The end of a won game: the exit door has let the player out with the eight books. The
// player's controls go, the screen fades to black with a line saying he escaped, and after a
// few seconds the game goes back to the main menu by the same way a lost game does. It runs in
// real time, so an ending begun with time stopped still ends.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace eb {
class GuiTexture;
}

namespace game {

class CameraFollowExample;
class FPSControllerNEW;
class PlayerHealth;
class startGameOverAds;

class EscapeEnding : public eb::Behaviour {
public:
    // Scene references
    eb::Handle<PlayerHealth> playerHealth;         // playerWon: the music is left alone
    eb::Handle<FPSControllerNEW> playerController; // its pads and walking stop
    eb::Handle<CameraFollowExample> cameraLook;    // optional: the look stick stops too
    eb::Handle<eb::GuiTexture> blackScreen;        // faded to opaque black
    eb::Handle<eb::SceneObject> escapedText;       // shown at once
    eb::Handle<eb::SceneObject> signs;             // optional: hidden at once, so no sign lies over the line
    eb::Handle<startGameOverAds> gameController;   // the way back to the menu

    // Tuning, in real seconds
    float fadeSeconds = 2;
    float menuDelay = 5;

    // State
    bool escaped = false;   // the ending runs
    float endTimer = 0;     // real seconds since it began

    void fields(eb::FieldVisitor& f) override;
    void frame() override;

    void playerEscaped();   // begins the ending; later calls do nothing

private:
    void returnToMenu();
    bool returned = false;
};

}  // namespace game
