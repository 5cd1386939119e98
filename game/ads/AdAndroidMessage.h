#pragma once
// The receiver of the host's replies: one live instance for the whole run, surviving scene
// loads with its pending listeners and the last channel settings. The host addresses it by
// its scene object's name and the handlers callMsg, callFail and callChannel.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/RunValues.h"
#include "game/ads/AdListeners.h"
#include "game/ads/Channel.h"

namespace game {

class AdAndroidMessage : public eb::Behaviour {
public:
    AdAndroidMessage();

    // The live receiver, shared by every receiver object; kept with the other values that
    // outlive scene loads (game/RunValues.h).
    static inline eb::Handle<AdAndroidMessage>& Instance = runValues().adReceiver;

    VideoListener Action;      // pending outcome of a rewarded video
    ChannelListener ActionCh;  // pending channel settings

    // The last reported channel settings; the defaults until the first channel message.
    Channel initChannel = Channel::Null;
    std::string mail;
    bool moreGames = false;
    bool ysclBtn = false;
    bool showMail = false;
    bool showAdIcon = false;

    void created() override;

    // Replies from the host
    void callMsg(const std::string& info);      // a rewarded video's reward was earned
    void callFail(const std::string& info);     // it was not
    void callChannel(const std::string& info);  // the channel settings, as a JSON object
};

}  // namespace game
