#pragma once
// The channel settings handed to a channel listener.

#include <string>
#include <utility>

#include "game/ads/Channel.h"

namespace game {

struct ChannelObj {
    ChannelObj(Channel channel, std::string address, bool moreGamesOn, bool ysclBtnOn, bool showMailOn, bool showAdIconOn)
        : initChannel(channel),
          mail(std::move(address)),
          moreGames(moreGamesOn),
          ysclBtn(ysclBtnOn),
          showMail(showMailOn),
          showAdIcon(showAdIconOn) {}

    Channel initChannel;  // carried along; nothing in the game depends on it
    std::string mail;     // the customer-service address
    bool moreGames;       // show the more-games button
    bool ysclBtn;         // show the privacy-policy button
    bool showMail;        // show the customer-service line
    bool showAdIcon;      // show the advertisement icon

    bool operator==(const ChannelObj&) const = default;
};

}  // namespace game
