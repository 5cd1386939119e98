/*
 * Maps setting names to web addresses and hands them to the system's opener. setAddress() lets
 * only addresses that pass isWebAddress() into the map, and open() reads from that map alone, so
 * the backend never receives an unchecked string.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/World.h"

namespace eb {

bool UrlOpener::isWebAddress(std::string_view a) {
    const bool scheme = a.starts_with("https://") || a.starts_with("http://");
    if (!scheme || a.size() > 2048) return false;
    const std::size_t host = a.find("://") + 3;
    if (host >= a.size() || a[host] == '/') return false;
    // No spaces or control characters: nothing that a shell or a browser could read twice.
    for (char c : a) {
        // Where char is signed, UTF-8 bytes would be negative and count as control characters
        // without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    }
    return true;
}

bool UrlOpener::setAddress(const std::string& setting, const std::string& address) {
    if (!isWebAddress(address)) {
        world_.log.error("setting '" + setting + "' is not a web address (http or https, no spaces): '" + address + "'");
        return false;
    }
    addresses_[setting] = address;
    return true;
}

const std::string* UrlOpener::address(std::string_view setting) const {
    auto it = addresses_.find(setting);
    return it == addresses_.end() ? nullptr : &it->second;
}

bool UrlOpener::open(std::string_view setting) {
    const std::string* a = address(setting);
    if (!a) {
        world_.log.error("no web address is set for '" + std::string(setting) + "'; nothing opened");
        return false;
    }
    if (!backend) {
        world_.log.info("would open " + *a + " (no browser without a window)");
    } else if (!backend(*a)) {
        world_.log.error("the system could not open " + *a);
        return false;
    } else {
        world_.log.info("opened " + *a);
    }
    // Reached without a backend too, but not after a failed open.
    opened_.push_back(*a);
    return true;
}

}  // namespace eb
