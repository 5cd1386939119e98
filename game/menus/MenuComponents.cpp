#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"
#include "game/menus/TextInactivate.h"

namespace game {

// One line per class: types.add<Class>("Class");
void registerMenuComponents() {
    auto& types = eb::ComponentTypes::global();
    types.add<TextInactivate>("TextInactivate");
}

}  // namespace game
