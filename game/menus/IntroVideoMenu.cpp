/*
 * Starts the intro video when the menu is created, unless the run's flags say it has been started
 * before. The flags live in ControllerVideo, outside this object, so they hold when the menu scene
 * is loaded again; the player's endReached callback leads to EnterScene, which hides the video.
 */
#include "game/menus/IntroVideoMenu.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/video/MoviePlayer.h"
#include "game/Visibility.h"
#include "game/menus/ControllerVideo.h"

namespace game {

void IntroVideoMenu::created() {
    if (ControllerVideo::PlayerOnce) {
        hide(video1);
        return;
    }
    show(video1);
    if (auto* player = eb::componentOn<eb::MoviePlayer>(video1)) {
        // The player may outlive this behaviour by a frame; the handle reads empty then.
        if (ControllerVideo::introSeen) player->skipAfter = 0;
        eb::Handle<IntroVideoMenu> self(this);
        player->endReached = [self](eb::MoviePlayer& souse) {
            if (self) self->EnterScene(souse);
        };
    } else {
        world().log.error("IntroVideoMenu on '" + object().name + "': video1 has no video player");
    }
    // Set at the start, not at the end: a menu reopened before the video finished does not play it
    // again.
    ControllerVideo::PlayerOnce = true;
}

void IntroVideoMenu::EnterScene(eb::MoviePlayer& /*souse*/) {
    ControllerVideo::introSeen = true;
    hide(video1);
}

void IntroVideoMenu::fields(eb::FieldVisitor& f) { f.ref("video1", video1, eb::Need::Required); }

}  // namespace game
