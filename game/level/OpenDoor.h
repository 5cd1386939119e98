#pragma once
// Turns a tap into a door action: the tap ray's nearest hit within reach, by its tag, opens or
// closes a room door, a wardrobe, a cabinet or a locker, opens a locked door for a key, opens the
// entrance door once, or asks the exit door to let the player out, which it does only with
// exactly eight books and only while the game is not being lost. Each action plays its sound here and its clip on the touched door; the
// door's own state script keeps its tag from then on.

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class EscapeEnding;

class OpenDoor : public eb::Behaviour {
public:
    static constexpr int kBooksToLeave = 8;

    // Sounds, played at this object
    eb::SoundClipRef cellarDoorOpen, cellarDoorClose, cellarDoorUnlock, doorLockedLjud;
    eb::SoundClipRef garderobDoorOpen, garderobDoorClose;  // wardrobes and cabinets alike
    eb::SoundClipRef openEnterDoor, touchExitDoor;
    eb::SoundClipRef lockerDoorOpen, lockerDoorClose;

    // Signs (TextInactivate)
    eb::Handle<eb::SceneObject> touchExitDoorSkylt;  // the exit stays shut
    eb::Handle<eb::SceneObject> DoorIsLockedSkylt;
    eb::Handle<eb::SceneObject> oneKeyUsedSkylt;

    // Other behaviours
    eb::Handle<eb::SceneObject> keyCounter;          // CountKeys
    eb::Handle<eb::SceneObject> bookCounter;         // CountBooks
    eb::Handle<eb::SceneObject> screenSoundHolder;   // PlayMusic
    eb::Handle<eb::SceneObject> HuntingMusicHolder;  // FadeHuntMusic
    eb::Handle<EscapeEnding> escapeEnding;           // optional: what follows the exit's yes
    bool fadeMusic = false;                          // fade both musics down every frame

    void fields(eb::FieldVisitor& f) override;
    void frame() override;

private:
    void touched(eb::SceneObject& door);
    void motion(eb::SceneObject& door, const eb::SoundClipRef& sound, const char* clip);
    void sound(const eb::SoundClipRef& clip);
};

}  // namespace game
