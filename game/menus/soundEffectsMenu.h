#pragma once
// The menu's sounds, on an object with a sound source: the button click and the scream that goes
// with the mother's face. Each plays once over whatever the source plays.

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace game {

class soundEffectsMenu : public eb::Behaviour {
public:
    eb::SoundClipRef knappLjud;  // the button click
    eb::SoundClipRef MomFace;    // the scream with the mother's face

    void buttonClick();
    void momFace();

    void fields(eb::FieldVisitor& f) override;

private:
    void playOnce(const eb::SoundClipRef& clip);
};

// The click of the soundEffectsMenu on holder, if it has one.
void clickSound(const eb::Handle<eb::SceneObject>& holder);

}  // namespace game
