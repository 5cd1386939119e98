#pragma once
// Opens a web address in the system browser (on a phone, its browser or store). Addresses are
// settings known by name, set by the app; game code opens a setting, so no address is ever
// made from outside input. Without a window system (headless, tests) the request is only
// logged and remembered.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace eb {

class UrlOpener : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    // Settings: a false return (logged) when the address is no http(s) address.
    bool setAddress(const std::string& setting, const std::string& address);
    const std::string* address(std::string_view setting) const;

    // Opens the address of a setting; false (logged) when the setting is unknown or the system
    // could not open it.
    bool open(std::string_view setting);

    // The system's opener; the desktop platform installs SDL's. Empty: log only.
    std::function<bool(const std::string& address)> backend;

    const std::vector<std::string>& opened() const { return opened_; }  // every address opened so far

    static bool isWebAddress(std::string_view address);

private:
    std::map<std::string, std::string, std::less<>> addresses_;
    std::vector<std::string> opened_;
};

}  // namespace eb
