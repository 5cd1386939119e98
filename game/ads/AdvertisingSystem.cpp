/*
 * Turns each Control call into a logged host command and, where a reply is expected, a listener
 * left on the live receiver. Both senders work in the same order: log, store the listener, then
 * call the host through AndroidCell. Storing comes first so that a reply arriving during the call
 * already finds its listener. The receiver has one slot for video and one for channel settings, so
 * a newer listener replaces a pending one.
 */
#include "game/ads/AdvertisingSystem.h"

#include "engine/core/World.h"
#include "engine/host/HostLink.h"
#include "game/ads/AD.h"
#include "game/ads/AdAndroidMessage.h"

namespace game {

namespace {

// A handle may still resolve to a receiver whose destruction has been requested; that counts as
// none, so no listener is left on an object about to go.
AdAndroidMessage* liveReceiver() {
    AdAndroidMessage* receiver = AdAndroidMessage::Instance.get();
    return receiver && !receiver->destroyRequested() ? receiver : nullptr;
}

// The world's host link; before any world made one, the receiver's world gets one, so the
// command is still logged there.
eb::HostLink* hostLink() {
    if (eb::HostLink* link = eb::HostLink::current()) return link;
    if (AdAndroidMessage* receiver = liveReceiver()) return &receiver->world().system<eb::HostLink>();
    return nullptr;
}

void logCommand(const char* colour, std::string_view name, std::string_view parameter) {
    eb::HostLink* link = hostLink();
    if (!link) return;  // no world at all: nowhere to log, nothing to call
    link->world().log.info(std::string("<color=") + colour + "> ============== Cell: " + std::string(name) +
                           " , parame: " + std::string(parameter) + " ============ </color>");
}

void noReceiver(std::string_view name) {
    if (eb::HostLink* link = hostLink())
        link->world().log.warning("no ad receiver is live: the listener sent with " + std::string(name) +
                                  " is dropped, and its reply will reach nobody");
}

}  // namespace

// The result is a temporary that lives until the sender returns, long enough for the string_view
// made from it.
std::string AdvertisingSystem::withTest(std::string_view name, bool test) {
    return test ? std::string(kAdTestPrefix) + std::string(name) : std::string(name);
}

void AdvertisingSystem::Control(std::string_view name) { SendAdCommand(name, "", {}); }

void AdvertisingSystem::Control(std::string_view name, std::string_view parameter) { SendAdCommand(name, parameter, {}); }

void AdvertisingSystem::Control(std::string_view name, std::string_view parameter, VideoListener callback) {
    SendAdCommand(name, parameter, std::move(callback));
}

void AdvertisingSystem::Control(std::string_view name, ChannelListener callback) {
    SendChannelAdCommand(name, "", std::move(callback));
}

// The callback's parameter type picks between this overload and the video one; a lambda taking
// auto would fit both and be ambiguous.
void AdvertisingSystem::Control(std::string_view name, std::string_view parameter, ChannelListener callback) {
    SendChannelAdCommand(name, parameter, std::move(callback));
}

void AdvertisingSystem::SendAdCommand(std::string_view name, std::string_view parameter, VideoListener callback) {
    logCommand("#005aff", name, parameter);
    // Other commands leave a pending video outcome alone, but a video sent without a callback
    // clears it.
    if (name == AD::Video || name == AD::TestVideo) {
        if (AdAndroidMessage* receiver = liveReceiver())
            receiver->Action = std::move(callback);
        else if (callback)
            noReceiver(name);
    }
    // A failure is the link's to log (once per method); the game goes on, nothing is retried.
    (void)AndroidCell(name, parameter);
}

void AdvertisingSystem::SendChannelAdCommand(std::string_view name, std::string_view parameter, ChannelListener callback) {
    logCommand("#fbff00", name, parameter);
    // No name check here: every channel send overwrites the slot, even with an empty listener.
    if (AdAndroidMessage* receiver = liveReceiver())
        receiver->ActionCh = std::move(callback);
    else if (callback)
        noReceiver(name);
    (void)AndroidCell(name, parameter);
}

eb::HostResult AdvertisingSystem::AndroidCell(std::string_view name, std::string_view parameter) {
    eb::HostLink* link = hostLink();
    if (!link) return eb::HostResult::failure("no world has a host link");
    return link->send(name, parameter);
}

}  // namespace game
