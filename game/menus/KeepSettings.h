#pragma once
// The link between the player's kept settings (eb::UserSettings) and the run: at the start of
// the run the kept look sensitivity becomes the remembered one, so the first game starts with
// it; from then on whatever the slider remembers is kept. Lives in the boot scene for the run.

#include "engine/core/Behaviour.h"

namespace game {

class KeepSettings : public eb::Behaviour {
public:
    void created() override;
    void frame() override;
};

}  // namespace game
