#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"
#include "game/player/CountBooks.h"
#include "game/player/CountKeys.h"
#include "game/player/PickUpObject.h"
#include "game/player/RandomBookPlace.h"
#include "game/player/RandomKeyPlace.h"

namespace game {

// One line per class: types.add<Class>("Class");
void registerPlayerComponents() {
    auto& types = eb::ComponentTypes::global();
    types.add<PickUpObject>("PickUpObject");
    types.add<CountKeys>("CountKeys");
    types.add<CountBooks>("CountBooks");
    types.add<RandomBookPlace>("RandomBookPlace");
    types.add<RandomKeyPlace>("RandomKeyPlace");
}

}  // namespace game
