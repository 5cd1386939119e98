#pragma once
// The distribution channels the host reports; a channel message names one exactly as here.

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class Channel : std::int32_t {
    Null = 0,  // no channel reported yet
    vivo = 1,
    huawei = 2,
    huawei_o = 3,
    huawei_blank = 4,
    test = 5,
    xiaomi = 6,
    oppo = 7,
};

std::optional<Channel> channelFromName(std::string_view name);  // nothing for an unknown name
std::string_view channelName(Channel channel);

}  // namespace game
