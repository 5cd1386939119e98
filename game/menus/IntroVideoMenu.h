#pragma once
// Plays the intro video the first time the menu opens in a run; its end hides it. The video's
// player holds the input while it plays (the scene sets when a tap may skip it); once the
// intro has been seen in this run, a tap skips it at once.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace eb {
class MoviePlayer;
}

namespace game {

class IntroVideoMenu : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> video1;  // carries the video player

    void created() override;
    void EnterScene(eb::MoviePlayer& souse);  // the video reached its end

    void fields(eb::FieldVisitor& f) override;
};

}  // namespace game
