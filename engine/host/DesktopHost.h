#pragma once
// The host on a desktop, where no Java host runs: it logs every command and answers the ones
// the game waits for, as the phone's activity would. What it answers is a setting.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MessageQueue.h"
#include "engine/host/Host.h"

namespace eb {

class Log;
class World;

struct DesktopHostSettings {
    std::string receiver = "AdReceiver";  // the scene object the replies are addressed to
    // The channel message answered to the channel command: the test channel, every flag on.
    std::string channelMessage =
        R"({"channelName":"test","mail":"support@example.com","moreGames":true,"ysclBtn":true,"showMail":true,"showAdIcon":true})";
    float videoDelay = 1.5f;           // unscaled seconds before a video's outcome
    bool videoRewarded = true;         // callMsg when true, callFail when false
    std::string videoReply = "reward"; // the outcome's text
    // The host's method names that get answers.
    std::string channelCommand = "onChannelInfo";
    std::vector<std::string> videoCommands{"ADShowVideo", "TestADShowVideo"};
    std::string quitCommand = "ADShowQuit";

    static constexpr std::size_t kMaxFileBytes = 64 * 1024;  // a larger file is refused unread

    // Reads a settings file (a JSON object with any of the members above; "channelMessage"
    // may be an object or a text). What the file lacks keeps its default. A missing file is
    // noted with the absolute path looked at; bad JSON, a file over the size cap or a member
    // of the wrong type is logged as an error naming file and member, and that member keeps
    // its default.
    static DesktopHostSettings load(const std::string& path, Log& log);
};

class DesktopHost : public Host {
public:
    explicit DesktopHost(World& world, DesktopHostSettings settings = {});

    HostResult send(std::string_view method, std::string_view text) override;
    void poll(double unscaledTime) override;

    // The game asked to quit; the app polls this and ends (the engine never exits by itself).
    bool quitRequested() const { return quit_; }
    const DesktopHostSettings& settings() const { return settings_; }

private:
    struct Later {
        double due;
        Message message;
    };
    World& world_;
    DesktopHostSettings settings_;
    std::vector<Later> later_;
    bool quit_ = false;
};

}  // namespace eb
