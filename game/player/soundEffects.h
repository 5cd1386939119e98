#pragma once
// The level's bank of one-off interface and scare sounds. Each operation plays its clip once
// where the bank stands, on a voice of its own, so calls never cut each other off. Callers
// hold the bank's object and fetch this behaviour from it.

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"

namespace game {

class soundEffects : public eb::Behaviour {
public:
    eb::SoundClipRef washerLuckaHead;  // the head behind the washing machine's hatch
    eb::SoundClipRef clickMapOpen;
    eb::SoundClipRef clickMapClose;
    eb::SoundClipRef velmoraBigHead;   // the giant head
    eb::SoundClipRef flashlightLjud;   // the flashlight's switch, on and off alike

    void fields(eb::FieldVisitor& f) override;

    void seeHeadInLucka();
    void mapOpen();
    void mapClose();
    void bigHead();
    void flashlightOnOff();

private:
    void playHere(const eb::SoundClipRef& clip, const char* fieldName);
};

}  // namespace game
