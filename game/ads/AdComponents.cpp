#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"
#include "game/ads/ADEvent.h"
#include "game/ads/AdAndroidMessage.h"
#include "game/ads/AdShow.h"
#include "game/ads/OfferButtons.h"

namespace game {

// One line per class: types.add<Class>("Class");
void registerAdComponents() {
    auto& types = eb::ComponentTypes::global();
    // The receiver has no scene-set fields: its values come from the host.
    types.add<AdAndroidMessage>("AdAndroidMessage");
    types.add<ADEvent>("ADEvent");
    types.add<AdShow>("AdShow");
    types.add<AdShowIcon>("AdShowIcon");
    types.add<ShowRewVideo>("ShowRewVideo");
    types.add<PressNoThanksButton>("PressNoThanksButton");
    types.add<PressOkNetworkProblemButton>("PressOkNetworkProblemButton");
    types.add<PressNoThanks>("PressNoThanks");
}

}  // namespace game
