#pragma once
// The one road from the game to the host activity. Every screen sends its ad commands here;
// a command is a host method name and one text.
//
//   AdvertisingSystem::Control(AD::Native, "101");
//   AdvertisingSystem::Control(AD::Native, "102", true);          // "TestADShowNative"
//   AdvertisingSystem::Control(AD::Video, "one", [h](bool rewarded) { ... });
//
// The overloads that take "test" accept a bool only: a text parameter such as "102" would
// otherwise convert to bool and pick the wrong overload.

#include <concepts>
#include <string>
#include <string_view>

#include "engine/host/Host.h"
#include "game/ads/AdListeners.h"

namespace game {

class AdvertisingSystem {
public:
    AdvertisingSystem() = delete;

    // Control: each forwards to SendAdCommand or SendChannelAdCommand; with test true the
    // name gets the test prefix.
    static void Control(std::string_view name);
    template <std::same_as<bool> Test>
    static void Control(std::string_view name, Test test) {
        SendAdCommand(withTest(name, test), "", {});
    }
    static void Control(std::string_view name, std::string_view parameter);
    template <std::same_as<bool> Test>
    static void Control(std::string_view name, std::string_view parameter, Test test) {
        SendAdCommand(withTest(name, test), parameter, {});
    }
    static void Control(std::string_view name, std::string_view parameter, VideoListener callback);
    template <std::same_as<bool> Test>
    static void Control(std::string_view name, std::string_view parameter, Test test, VideoListener callback) {
        SendAdCommand(withTest(name, test), parameter, std::move(callback));
    }
    static void Control(std::string_view name, ChannelListener callback);
    static void Control(std::string_view name, std::string_view parameter, ChannelListener callback);

    // Senders: log the command, keep the listener on the live receiver, call the host. A
    // failed host call is logged once per method name and dropped: the game goes on, the
    // player sees nothing, and a kept listener stays pending.
    static void SendAdCommand(std::string_view name, std::string_view parameter, VideoListener callback = {});
    static void SendChannelAdCommand(std::string_view name, std::string_view parameter, ChannelListener callback = {});

    // The call into the host. Its failure comes back as the result, for the sender to drop.
    static eb::HostResult AndroidCell(std::string_view name, std::string_view parameter);

private:
    static std::string withTest(std::string_view name, bool test);
};

}  // namespace game
