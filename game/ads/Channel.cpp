/*
 * Converts between channel names and Channel values by searching one table in both directions.
 */
#include "game/ads/Channel.h"

#include <array>
#include <utility>

namespace game {

namespace {

// The size must equal the number of rows: a spare slot would pair an empty name with
// Channel::Null, and channelFromName would then accept empty text.
constexpr std::array<std::pair<std::string_view, Channel>, 8> kChannels{{
    {"Null", Channel::Null},
    {"vivo", Channel::vivo},
    {"huawei", Channel::huawei},
    {"huawei_o", Channel::huawei_o},
    {"huawei_blank", Channel::huawei_blank},
    {"test", Channel::test},
    {"xiaomi", Channel::xiaomi},
    {"oppo", Channel::oppo},
}};

}  // namespace

// The match is exact, case included: "vivo" is found, "Vivo" is not.
std::optional<Channel> channelFromName(std::string_view name) {
    for (const auto& [text, channel] : kChannels)
        if (text == name) return channel;
    return std::nullopt;
}

std::string_view channelName(Channel channel) {
    for (const auto& [text, c] : kChannels)
        if (c == channel) return text;
    return "?";
}

}  // namespace game
