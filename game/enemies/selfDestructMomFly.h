#pragma once
// Marks the flying mother's object. It does nothing: her flight is her clip, which plays once
// when she is shown and leaves her out of sight.

#include "engine/core/Behaviour.h"

namespace game {

class selfDestructMomFly : public eb::Behaviour {};

}  // namespace game
