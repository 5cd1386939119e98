/*
 * Sends the channel-info command when the object is created, with a listener that passes the reply
 * to apply(), which sets three scene objects from it. The objects come from the scene file through
 * fields().
 */
#include "game/ads/ADEvent.h"

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/TextLabel.h"
#include "game/Visibility.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"

namespace game {

void ADEvent::created() {
    // The reply comes frames later, maybe after this screen is gone: hold a handle.
    eb::Handle<ADEvent> self(this);
    AdvertisingSystem::Control(AD::ChannelInfo, "", ChannelListener([self](ChannelObj settings) {
                                   if (self) self->apply(settings);
                               }));
}

void ADEvent::apply(const ChannelObj& settings) {
    showIf(YsclBtn, settings.ysclBtn);
    showIf(MoreGame, settings.moreGames);
    showIf(Email, settings.showMail);
    // showIf() tests the handle only for itself, so it is tested again here. The whole text is
    // replaced, so a second apply() does not repeat the prefix.
    if (Email)
        if (auto* label = Email->get<eb::TextLabel>()) label->text = std::string(kMailPrefix) + settings.mail;
}

void ADEvent::fields(eb::FieldVisitor& f) {
    f.ref("Email", Email, eb::Need::Required);
    f.ref("MoreGame", MoreGame, eb::Need::Required);
    f.ref("YsclBtn", YsclBtn, eb::Need::Required);
}

}  // namespace game
