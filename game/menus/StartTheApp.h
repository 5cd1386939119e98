#pragma once
// When the menu begins: sound paused in the level plays again, and the main buttons show.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace game {

class StartTheApp : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> menuButtons;

    void sceneStart() override;
    void fields(eb::FieldVisitor& f) override;
};

}  // namespace game
