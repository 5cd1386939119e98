#include "engine/host/DesktopHost.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace eb {

namespace {

using nlohmann::json;

// Reads one member into target when the file has it with the right type.
template <class T, class Check>
void readMember(const json& file, const char* member, Check isType, const char* typeName, T& target,
                const std::string& path, Log& log) {
    const auto it = file.find(member);
    if (it == file.end()) return;
    if (!((*it).*isType)()) {
        log.error("desktop host settings " + path + ": \"" + member + "\" should be " + typeName + ", not " +
                  it->type_name() + "; keeping the default");
        return;
    }
    target = it->template get<T>();
}

}  // namespace

DesktopHostSettings DesktopHostSettings::load(const std::string& path, Log& log) {
    DesktopHostSettings settings;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.info("desktop host settings " + path + " not found; using the defaults");
        return settings;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Settings are flat; a callback keeps absurd nesting from being built at all.
    const json file = json::parse(
        text.str(), [](int depth, json::parse_event_t, json&) { return depth <= 8; }, false);
    if (file.is_discarded() || !file.is_object()) {
        log.error("desktop host settings " + path + " is not a JSON object; using the defaults");
        return settings;
    }
    readMember(file, "receiver", &json::is_string, "a text", settings.receiver, path, log);
    if (const auto it = file.find("channelMessage"); it != file.end()) {
        if (it->is_string())
            settings.channelMessage = it->get<std::string>();
        else if (it->is_object())
            settings.channelMessage = it->dump();
        else
            log.error("desktop host settings " + path + ": \"channelMessage\" should be an object or a text, not " +
                      it->type_name() + "; keeping the default");
    }
    readMember(file, "videoDelay", &json::is_number, "a number of seconds", settings.videoDelay, path, log);
    readMember(file, "videoRewarded", &json::is_boolean, "true or false", settings.videoRewarded, path, log);
    readMember(file, "videoReply", &json::is_string, "a text", settings.videoReply, path, log);
    readMember(file, "channelCommand", &json::is_string, "a text", settings.channelCommand, path, log);
    readMember(file, "quitCommand", &json::is_string, "a text", settings.quitCommand, path, log);
    if (const auto it = file.find("videoCommands"); it != file.end()) {
        const bool texts = it->is_array() && std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_string(); });
        if (texts)
            settings.videoCommands = it->get<std::vector<std::string>>();
        else
            log.error("desktop host settings " + path + ": \"videoCommands\" should be a list of texts; keeping the default");
    }
    if (!(settings.videoDelay >= 0)) {
        log.error("desktop host settings " + path + ": \"videoDelay\" must be 0 or more; using 0");
        settings.videoDelay = 0;
    }
    return settings;
}

DesktopHost::DesktopHost(World& world, DesktopHostSettings settings) : world_(world), settings_(std::move(settings)) {}

HostResult DesktopHost::send(std::string_view method, std::string_view text) {
    world_.log.info("desktop host: " + std::string(method) + "(\"" + std::string(text) + "\")");
    if (method == settings_.channelCommand) {
        world_.messages.post({settings_.receiver, "callChannel", settings_.channelMessage});
    } else if (std::find(settings_.videoCommands.begin(), settings_.videoCommands.end(), method) !=
               settings_.videoCommands.end()) {
        const char* handler = settings_.videoRewarded ? "callMsg" : "callFail";
        later_.push_back({world_.time.unscaledTime + settings_.videoDelay, {settings_.receiver, handler, settings_.videoReply}});
    } else if (method == settings_.quitCommand) {
        world_.log.info("desktop host: quit requested");
        quit_ = true;
    }
    return HostResult::success();
}

void DesktopHost::poll(double unscaledTime) {
    // Kept in the order sent, so that equal delays answer in order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < later_.size(); ++i) {
        if (later_[i].due <= unscaledTime)
            world_.messages.post(std::move(later_[i].message));
        else if (kept++ != i)
            later_[kept - 1] = std::move(later_[i]);
    }
    later_.resize(kept);
}

}  // namespace eb
