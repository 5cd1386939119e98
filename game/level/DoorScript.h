#pragma once
// What every door state script shares (room doors, wide inner doors, cabinets, wardrobes,
// lockers): it sits on the object with the door's collider, tag and clip player, and watches
// the clips that something else plays there. When a motion starts, the door's tag is cleared
// so nobody can use it while it moves; when the motion's clips have all ended, the door gets
// the tag of the state it reached (openTag or closedTag), so the player and the enemies can use
// it again.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace eb {
class ClipPlayer;
}

namespace game {

class DoorScript : public eb::Behaviour {
public:
    inline static const std::string kUntagged = "Untagged";

    // The tags given back at the end of a motion; empty leaves the tag as the motion left it.
    std::string openTag, closedTag;

    void fields(eb::FieldVisitor& f) override;  // openTag, closedTag
    void sceneStart() override;                 // finds the clip player

protected:
    DoorScript(std::string open, std::string closed) : openTag(std::move(open)), closedTag(std::move(closed)) {}

    struct Seen {
        bool opened = false;
        bool closed = false;
    };
    // One step for one pair of clips: the flag is set when the open clip plays while it is
    // clear, and then (in the same step too) cleared when the close clip plays.
    Seen track(bool& flag, std::string_view openClip, std::string_view closeClip);
    // Marks a motion as begun; with untag, the door's tag becomes "Untagged".
    void beginMotion(bool untag = true);
    // Once a motion has begun and none of these clips moves any more (each has stopped, or
    // holds its last pose): the tag of the state reached.
    void settle(bool open, std::initializer_list<std::string_view> motionClips);
    void forgetMotion() { moving = false; }  // a smashed door never takes a tag again

    eb::ClipPlayer* clips() const { return clipPlayer.get(); }

private:
    eb::Handle<eb::ClipPlayer> clipPlayer;
    bool moving = false;
    float lastProgress = -1;  // the motion clips' summed time at the last look
    bool reportedNoClips = false;
};

}  // namespace game
