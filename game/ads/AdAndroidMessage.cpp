#include "game/ads/AdAndroidMessage.h"

#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"

namespace game {

namespace {

// The channel message is flat. Values nested deeper than this are left out while parsing (as
// other members are ignored anyway), so a hostile depth never gets built.
constexpr int kMaxDepth = 16;

// A value quoted in an error line, cut short (at a character boundary) when it is long.
std::string cutQuoted(const std::string& text) {
    constexpr std::size_t kMax = 48;
    if (text.size() <= kMax) return "\"" + text + "\"";
    std::size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + text.substr(0, cut) + "\"...";
}

// Reads the six members in order into the receiver, stopping at the first that fails. The
// members before it keep their new values, it and the later ones their old ones. Returns
// what failed, or nothing when all six were stored.
std::string readChannelMessage(const std::string& info, AdAndroidMessage& receiver) {
    eb::JsonLimits limits;
    limits.maxDepth = kMaxDepth;
    limits.skipTooDeep = true;
    const eb::JsonParsed parsed = eb::parseJson(info, limits);
    if (!parsed.ok()) return "it is not valid JSON in UTF-8 (" + parsed.error + ")";
    eb::JsonReader message(parsed.value);
    if (!message.ok()) return "it is a JSON " + std::string(eb::jsonTypeName(parsed.value)) + ", not an object";

    std::string channel;
    if (!message.read("channelName", channel, eb::JsonReader::Required)) return message.firstError();
    const auto known = channelFromName(channel);
    if (!known) return "member \"channelName\" names no known channel: " + cutQuoted(channel);
    receiver.initChannel = *known;

    if (!message.read("mail", receiver.mail, eb::JsonReader::Required)) return message.firstError();
    for (auto [name, target] : {std::pair{"moreGames", &receiver.moreGames}, std::pair{"ysclBtn", &receiver.ysclBtn},
                                std::pair{"showMail", &receiver.showMail}, std::pair{"showAdIcon", &receiver.showAdIcon}}) {
        if (!message.read(name, *target, eb::JsonReader::Required)) return message.firstError();
    }
    return {};
}

}  // namespace

AdAndroidMessage::AdAndroidMessage() {
    onMessage("callMsg", [this](const std::string& info) { callMsg(info); });
    onMessage("callFail", [this](const std::string& info) { callFail(info); });
    onMessage("callChannel", [this](const std::string& info) { callChannel(info); });
}

void AdAndroidMessage::created() {
    AdAndroidMessage* live = Instance.get();
    if (live && live != this && !live->destroyRequested()) {
        world().log.info("销毁自身");
        world().destroy(object());
        return;
    }
    world().log.info("赋值自身instance");
    Instance = this;
    object().surviveLoads();

    initChannel = Channel::Null;
    mail.clear();
    moreGames = false;
    ysclBtn = false;
    showMail = false;
    showAdIcon = false;

    AdvertisingSystem::Control(AD::Ready);
}

void AdAndroidMessage::callMsg(const std::string& info) {
    world().log.info("接收成功");
    if (info.empty()) return;  // no outcome yet: the listener keeps waiting
    if (Action) {
        // Called from a copy and cleared afterwards: a listener registered from inside this
        // one is cleared too, and the running one is not destroyed under its own feet.
        const VideoListener listener = Action;
        listener(true);
        Action = nullptr;
    }
}

void AdAndroidMessage::callFail(const std::string& info) {
    world().log.info("err：" + eb::excerpt(info));  // the host's text, quoted short
    if (Action) {
        const VideoListener listener = Action;
        listener(false);
        Action = nullptr;
    }
}

void AdAndroidMessage::callChannel(const std::string& info) {
    if (!info.empty()) {
        world().log.info(" callChannel 接收成功:" + eb::excerpt(info));
        if (const std::string failure = readChannelMessage(info, *this); !failure.empty()) {
            world().log.error("callChannel: the channel message was refused, " + failure +
                              "; the members from there on keep their values and the channel listener stays pending");
            return;
        }
    } else {
        world().log.info("使用默认参数");
    }
    if (ActionCh) {
        const ChannelListener listener = ActionCh;
        listener(ChannelObj(initChannel, mail, moreGames, ysclBtn, showMail, showAdIcon));
        ActionCh = nullptr;
    }
}

}  // namespace game
