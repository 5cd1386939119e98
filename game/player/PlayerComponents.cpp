#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"

namespace game {

// One line per class: types.add<Class>("Class");
void registerPlayerComponents() {
    [[maybe_unused]] auto& types = eb::ComponentTypes::global();
}

}  // namespace game
