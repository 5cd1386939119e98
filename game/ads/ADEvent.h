#pragma once
// Asks the host for the channel settings each time its object is made, and shows or hides the
// privacy button, the more-games button and the customer-service e-mail line by the reply.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/ads/ChannelObj.h"

namespace game {

class ADEvent : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> Email;     // the customer-service line; carries a text label
    eb::Handle<eb::SceneObject> MoreGame;  // the more-games button
    eb::Handle<eb::SceneObject> YsclBtn;   // the privacy-policy button

    void created() override;
    void fields(eb::FieldVisitor& f) override;

    // The reply: what the listener does with the settings.
    void apply(const ChannelObj& settings);

    static constexpr const char* kMailPrefix = "客服邮箱:";  // "customer-service mail:"
};

}  // namespace game
