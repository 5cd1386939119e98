/*
 * Runs the win sequence from one latch and one timer. playerEscaped sets the latch and the opening
 * state; until then frame returns at once. After that frame adds unscaled time, raises the black
 * screen's alpha and, once menuDelay is reached, hands over to returnToMenu.
 */
#include "game/level/EscapeEnding.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "game/Visibility.h"
#include "game/level/PlayerHealth.h"
#include "game/level/startGameOverAds.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/FPSControllerNEW.h"

namespace game {

void EscapeEnding::fields(eb::FieldVisitor& f) {
    f.ref("playerHealth", playerHealth, eb::Need::Required);
    f.ref("playerController", playerController, eb::Need::Required);
    f.ref("cameraLook", cameraLook);
    f.ref("blackScreen", blackScreen, eb::Need::Required);
    f.ref("escapedText", escapedText, eb::Need::Required);
    f.ref("signs", signs);
    f.ref("gameController", gameController, eb::Need::Required);
    f.field("fadeSeconds", fadeSeconds);
    f.field("menuDelay", menuDelay);
}

void EscapeEnding::playerEscaped() {
    if (escaped) return;
    escaped = true;
    endTimer = 0;
    if (playerHealth) {
        playerHealth->playerWon = true;
        // A blow that lands during the ending must not turn the win into a loss.
        playerHealth->deadPlayer = true;
    }
    if (playerController) playerController->OnEndGame();
    if (cameraLook) cameraLook->setEnabled(false);
    if (blackScreen) {
        blackScreen->object().setActive(true);
        // Keeps the alpha the screen already has, capped at 1, so the fade goes on from there
        // instead of jumping back to clear.
        blackScreen->color = glm::vec4(0, 0, 0, std::min(blackScreen->color.w, 1.0f));
    }
    show(escapedText);
    hide(signs);
}

void EscapeEnding::frame() {
    if (!escaped) return;
    const float dt = world().time.unscaledDeltaTime;
    endTimer += dt;
    if (blackScreen) {
        // With fadeSeconds 2, a 0.02 s frame adds 0.01 alpha; zero or less avoids the division and
        // gives full black on the first frame that takes time.
        const float rate = fadeSeconds > 0 ? 1 / fadeSeconds : 1e9f;
        blackScreen->color.w = std::min(1.0f, blackScreen->color.w + rate * dt);
    }
    if (endTimer >= menuDelay) returnToMenu();
}

// The same return as a lost game's, so whatever that return does (its black image, the time
// scale) the win does too.
void EscapeEnding::returnToMenu() {
    // frame calls this on every frame past menuDelay, so the flag keeps the menu from being asked
    // for twice.
    if (returned) return;
    returned = true;
    if (gameController) {
        gameController->toMainMenu();
        return;
    }
    world().log.error("EscapeEnding on \"" + object().name + "\" has no gameController; loading \"Menu\" directly");
    world().time.timeScale = 1;
    world().scenes.load(kMenuScene);
}

}  // namespace game
