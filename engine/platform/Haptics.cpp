#include "engine/platform/Haptics.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/host/HostLink.h"
#include "engine/platform/UserSettings.h"

namespace eb {

void Haptics::vibrate(int milliseconds, float strength) {
    if (!world_.system<UserSettings>().values.vibration || milliseconds <= 0) return;
    milliseconds = std::min(milliseconds, kMaxMillis);
    strength = std::clamp(strength, 0.0f, 1.0f);
    ++count_;
    // Without a host (tests, bots) there is no vibrator to ask: saying so each hit would be noise.
    HostLink& link = world_.system<HostLink>();
    if (link.host()) (void)link.send(kHostCommand, std::to_string(milliseconds));  // a failure is logged by the link
    if (rumble) rumble(milliseconds, strength);
}

}  // namespace eb
