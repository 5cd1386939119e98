#pragma once
// The host on a desktop, where no Java host runs: it logs every command and answers the ones
// the game waits for, as the phone's activity would. What it answers is a setting. As a phone's
// host does, it asks before it quits ("Quit the game?", yes or no, over the game), and it has
// no privacy page of its own: it opens the game's privacy screen by a message to that screen.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MessageQueue.h"
#include "engine/host/Host.h"

namespace eb {

class Log;
class ScreenQuestion;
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
    std::string quitQuestion = "Quit the game?";
    std::string privacyCommand = "YinSiZhengCe";
    std::string privacyObject = "PrivacyScreen";  // the scene object whose handler shows the text
    std::string privacyHandler = "ShowPrivacy";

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
    ~DesktopHost() override;

    HostResult send(std::string_view method, std::string_view text) override;
    void poll(double unscaledTime) override;

    // The player said yes to the quit question; the app polls this and ends (the engine never
    // exits by itself).
    bool quitRequested() const { return quit_; }
    // The quit question while it is up (tests, bots); null otherwise.
    const ScreenQuestion* quitQuestion() const;
    const DesktopHostSettings& settings() const { return settings_; }

private:
    struct Later {
        double due;
        Message message;
    };
    World& world_;
    DesktopHostSettings settings_;
    std::vector<Later> later_;
    std::unique_ptr<ScreenQuestion> question_;
    bool quit_ = false;
};

}  // namespace eb
