/*
 * Plays the host's part from settings: a sent command is matched by name and answered with a
 * message on the world's queue. Channel and privacy replies are posted at once, while video
 * outcomes wait in a list until a poll finds them due. The quit command instead puts up a
 * question, and a yes sets a flag that the app has to poll.
 */
#include "engine/host/DesktopHost.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/gui/ScreenQuestion.h"

namespace eb {

DesktopHostSettings DesktopHostSettings::load(const std::string& path, Log& log) {
    DesktopHostSettings settings;
    // Settings are flat and small; the caps keep a link to an endless file or absurd nesting
    // from being read at all.
    JsonLimits limits;
    limits.maxDepth = 8;
    limits.maxBytes = kMaxFileBytes;
    const JsonParsed file = readJsonFile(path, limits);
    if (file.failure == JsonFailure::Missing) {
        log.info("desktop host settings " + file.error + "; using the defaults");
        return settings;
    }
    if (file.failure == JsonFailure::Syntax || file.failure == JsonFailure::TooDeep) {
        log.error("desktop host settings " + file.error + ": it is not a JSON object; using the defaults");
        return settings;
    }
    if (!file.ok()) {
        log.error("desktop host settings " + file.error + "; using the defaults");
        return settings;
    }
    // The error_code overload reports failure without throwing; the path only serves the log lines
    // below.
    std::error_code ec;
    const std::string shown = std::filesystem::absolute(path, ec).string();
    JsonReader reader(file.value);
    if (!reader.ok()) {
        log.error("desktop host settings " + shown + " is not a JSON object but " + jsonTypeName(file.value) +
                  "; using the defaults");
        return settings;
    }
    reader.read("receiver", settings.receiver);
    // An object is flattened to compact JSON text, since a message carries text; the replace
    // handler puts U+FFFD for invalid UTF-8, where the default handler would throw. Another type
    // is added to the reader's errors, logged below with the rest.
    if (const Json* message = reader.member("channelMessage")) {
        if (message->is_string())
            settings.channelMessage = message->get_ref<const std::string&>();
        else if (message->is_object())
            settings.channelMessage = message->dump(-1, ' ', false, Json::error_handler_t::replace);
        else
            reader.fail(std::string("member \"channelMessage\" is ") + jsonTypeName(*message) + ", not an object or a text");
    }
    reader.read("videoDelay", settings.videoDelay);
    reader.read("videoRewarded", settings.videoRewarded);
    reader.read("videoReply", settings.videoReply);
    reader.read("channelCommand", settings.channelCommand);
    reader.read("quitCommand", settings.quitCommand);
    reader.read("quitQuestion", settings.quitQuestion);
    reader.read("privacyCommand", settings.privacyCommand);
    reader.read("privacyObject", settings.privacyObject);
    reader.read("privacyHandler", settings.privacyHandler);
    reader.read("videoCommands", settings.videoCommands);
    for (const std::string& why : reader.errors())
        log.error("desktop host settings " + shown + ": " + why + "; keeping the default");
    // Written as a negation so that NaN is caught too: a NaN due time would compare false in every
    // poll and the reply would never go out.
    if (!(settings.videoDelay >= 0)) {
        log.error("desktop host settings " + shown + ": member \"videoDelay\" must be 0 or more; using 0");
        settings.videoDelay = 0;
    }
    return settings;
}

DesktopHost::DesktopHost(World& world, DesktopHostSettings settings) : world_(world), settings_(std::move(settings)) {}

// Defined here because the header only forward-declares ScreenQuestion, and unique_ptr needs the
// complete type to delete it.
DesktopHost::~DesktopHost() = default;

// An answered question stays in question_ until the next one replaces it, so a non-null pointer
// alone doesn't mean it is up.
const ScreenQuestion* DesktopHost::quitQuestion() const { return question_ && question_->shown() ? question_.get() : nullptr; }

// The first matching name wins, so a name given to two commands gets only the earlier branch. An
// unmatched name is just logged and still succeeds.
HostResult DesktopHost::send(std::string_view method, std::string_view text) {
    world_.log.info("desktop host: " + std::string(method) + "(\"" + std::string(text) + "\")");
    if (method == settings_.channelCommand) {
        world_.messages.post({settings_.receiver, "callChannel", settings_.channelMessage});
    } else if (std::find(settings_.videoCommands.begin(), settings_.videoCommands.end(), method) !=
               settings_.videoCommands.end()) {
        const char* handler = settings_.videoRewarded ? "callMsg" : "callFail";
        // Sent at unscaled time 10 with a delay of 1.5, the reply is due at 11.5 and goes out in
        // the first poll at or after that.
        later_.push_back({world_.time.unscaledTime + settings_.videoDelay, {settings_.receiver, handler, settings_.videoReply}});
    } else if (method == settings_.quitCommand) {
        if (quitQuestion()) return HostResult::success();  // asked again while it is up
        world_.log.info("desktop host: asking \"" + settings_.quitQuestion + "\"");
        question_ = std::make_unique<ScreenQuestion>(world_, ScreenQuestion::Texts{settings_.quitQuestion}, [this](bool yes) {
            world_.log.info(yes ? "desktop host: quitting" : "desktop host: not quitting");
            if (yes) quit_ = true;
        });
    } else if (method == settings_.privacyCommand) {
        world_.messages.post({settings_.privacyObject, settings_.privacyHandler, ""});
    }
    return HostResult::success();
}

void DesktopHost::poll(double unscaledTime) {
    // Kept in the order sent, so that equal delays answer in order.
    std::size_t kept = 0;
    // Posts what is due and closes the gaps in one pass. With due times 1, 5, 2, 6 at time 3, the
    // first and third are posted, and 5 and 6 move to slots 0 and 1. The test against i avoids
    // moving an entry onto itself.
    for (std::size_t i = 0; i < later_.size(); ++i) {
        if (later_[i].due <= unscaledTime)
            world_.messages.post(std::move(later_[i].message));
        else if (kept++ != i)
            later_[kept - 1] = std::move(later_[i]);
    }
    later_.resize(kept);
}

}  // namespace eb
