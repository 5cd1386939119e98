/*
 * Keeps a bounded list of log lines in memory and, when echo is on, also prints each one as it
 * arrives. once() filters repeats by cause and passes new ones to write(), while the counting
 * methods scan the kept lines, so dropped lines no longer count.
 */
#include "engine/core/Log.h"

#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace eb {

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string text) {
    if (echo_) {
#ifdef __ANDROID__
        // A phone's stderr goes nowhere: the lines go to logcat under the game's tag.
        const int priority = level == LogLevel::Error     ? ANDROID_LOG_ERROR
                             : level == LogLevel::Warning ? ANDROID_LOG_WARN
                             : level == LogLevel::Info    ? ANDROID_LOG_INFO
                                                          : ANDROID_LOG_DEBUG;
        __android_log_write(priority, "eightbooks", text.c_str());
#else
        std::fprintf(stderr, "[%s] %s\n", toString(level), text.c_str());
#endif
    }
    if (lines_.size() >= kMaxLines) lines_.pop_front();
    // Comes after the echo, because the move empties text.
    lines_.push_back({level, std::move(text)});
}

bool Log::once(LogLevel level, const std::string& cause, std::string text) {
    if (said_.contains(cause)) return false;
    // Clearing before the insert keeps the newest cause remembered.
    if (said_.size() >= kMaxCauses) said_.clear();
    said_.insert(cause);
    write(level, std::move(text));
    return true;
}

bool Log::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty fragment
// matches every line.
int Log::count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int Log::count(LogLevel level) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.level == level) ++n;
    return n;
}

}  // namespace eb
