/*
 * Follows a door's motion by asking its ClipPlayer what is playing. sceneStart() finds the player;
 * track() then turns playing clips into flag changes, while beginMotion() and settle() bracket a
 * motion, the first able to take the tag away and the second setting the one for the new state.
 */
#include "game/level/DoorScript.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"

namespace game {

void DoorScript::fields(eb::FieldVisitor& f) {
    f.field("openTag", openTag);
    f.field("closedTag", closedTag);
}

void DoorScript::sceneStart() {
    clipPlayer = object().get<eb::ClipPlayer>();
    if (!clipPlayer && !reportedNoClips) {
        reportedNoClips = true;
        world().log.error("door \"" + object().name + "\" has no ClipPlayer: it can never open or close");
    }
}

// If both clips play at once, one call can report opened and closed together, and the flag ends
// false.
DoorScript::Seen DoorScript::track(bool& flag, std::string_view openClip, std::string_view closeClip) {
    Seen seen;
    const eb::ClipPlayer* player = clips();
    if (!player) return seen;
    if (!flag && player->isPlaying(openClip)) {
        flag = true;
        seen.opened = true;
    }
    if (!flag) return seen;
    if (player->isPlaying(closeClip)) {
        flag = false;
        seen.closed = true;
    }
    return seen;
}

void DoorScript::beginMotion(bool untag) {
    moving = true;
    // Clip times start at zero, so -1 keeps the first settle() from taking the clip for a held
    // one.
    lastProgress = -1;
    if (untag) object().tag = kUntagged;
}

void DoorScript::settle(bool open, std::initializer_list<std::string_view> motionClips) {
    const eb::ClipPlayer* player = clips();
    if (!moving || !player) return;
    // A clip that holds its last pose stays "playing": it has ended once its time stands still
    // while time runs.
    float progress = 0;
    bool playing = false;
    for (std::string_view clip : motionClips)
        if (player->isPlaying(clip)) {
            playing = true;
            progress += player->time(clip);
        }
    if (playing) {
        // Times of 0.98, 1.0 and 1.0 end the motion on the third call. With deltaTime at zero, as
        // in a pause, an unchanged time proves nothing.
        const bool held = progress == lastProgress && world().time.deltaTime > 0;
        lastProgress = progress;
        if (!held) return;
    }
    moving = false;
    const std::string& tag = open ? openTag : closedTag;
    // An empty name leaves the tag as beginMotion() left it.
    if (!tag.empty()) object().tag = tag;
}

}  // namespace game
