#pragma once
// What a screen hands the ad bridge to hear a reply. A listener may run after its screen is
// gone (it waits across scene loads), so it holds handles and plain values, never a raw
// pointer into the screen.

#include <functional>

#include "game/ads/ChannelObj.h"

namespace game {

using VideoListener = std::function<void(bool rewarded)>;
using ChannelListener = std::function<void(ChannelObj settings)>;

}  // namespace game
