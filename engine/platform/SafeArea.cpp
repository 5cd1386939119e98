/*
 * Writes the world's screen.safe from fixed insets or from the host's answer. followHost() and
 * screenChanged() lead to ask(), which passes the answer through readInsets() and falls back to
 * the stored insets when that refuses it. use() ends the following, so later screen changes leave
 * its insets alone.
 */
#include "engine/platform/SafeArea.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/host/HostLink.h"

namespace eb {

namespace {

std::string describe(const SafeInsets& s) {
    char text[128];
    std::snprintf(text, sizeof text, "left %g, top %g, right %g, bottom %g px", double(s.left), double(s.top), double(s.right),
                  double(s.bottom));
    return text;
}

}  // namespace

void SafeArea::use(const SafeInsets& insets) {
    follow_ = false;
    fallback_ = insets;
    world_.screen.safe = insets;
}

// The fallback is stored before ask(), which may need it at once.
void SafeArea::followHost(const SafeInsets& fallback) {
    follow_ = true;
    fallback_ = fallback;
    ask();
}

void SafeArea::screenChanged() {
    if (follow_) ask();
}

// Fills insets only on success and why only on failure. The count is checked first because the
// later steps index four numbers.
bool SafeArea::readInsets(const std::vector<int>& answer, const Screen& screen, SafeInsets& insets, std::string& why) {
    if (answer.size() != 4) {
        why = "it answered " + std::to_string(answer.size()) + " numbers, not 4 (left, top, right, bottom)";
        return false;
    }
    static const char* const kEdges[] = {"left", "top", "right", "bottom"};
    for (std::size_t i = 0; i < 4; ++i)
        if (answer[i] < 0 || answer[i] > kMaxInset) {
            why = "its " + std::string(kEdges[i]) + " inset " + std::to_string(answer[i]) + " is not 0 to " + std::to_string(kMaxInset) +
                  " pixels";
            return false;
        }
    // Opposite edges must leave at least one pixel: on a screen 2400 wide, 1200 and 1200 are
    // refused, 1199 and 1200 pass.
    if (long(answer[0]) + answer[2] >= screen.width || long(answer[1]) + answer[3] >= screen.height) {
        why = "its insets (" + std::to_string(answer[0]) + ", " + std::to_string(answer[1]) + ", " + std::to_string(answer[2]) + ", " +
              std::to_string(answer[3]) + ") leave nothing of the " + std::to_string(screen.width) + "x" +
              std::to_string(screen.height) + " screen";
        return false;
    }
    // The middle two change places: the host says left, top, right, bottom, but SafeInsets takes
    // right before top.
    insets = {float(answer[0]), float(answer[2]), float(answer[1]), float(answer[3])};
    return true;
}

void SafeArea::ask() {
    std::vector<int> answer;
    auto* link = world_.findSystem<HostLink>();
    const HostResult asked = link ? link->askNumbers(kInsetsMethod, answer) : HostResult::failure("no host is installed");
    SafeInsets insets;
    std::string why;
    if (!asked.ok) {
        why = asked.error;
    } else if (readInsets(answer, world_.screen, insets, why)) {
        // Compared before the assignment below, so an unchanged answer logs nothing.
        if (insets != world_.screen.safe) world_.log.info("safe area from the host: " + describe(insets));
        world_.screen.safe = insets;
        return;
    }
    // An earlier good answer is not kept: it belonged to the screen as it was then.
    world_.screen.safe = fallback_;
    if (faultSaid_) return;
    faultSaid_ = true;
    world_.log.warning("safe area: the host's " + std::string(kInsetsMethod) + " gives no insets (" + why + "); " +
                       describe(fallback_) + " stay");
}

}  // namespace eb
