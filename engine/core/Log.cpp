/*
 * Cuts, echoes and stores log lines within fixed bounds. Lines enter through write(), which
 * shortens the text, echoes it if asked, drops old lines to make room and then appends; once()
 * filters by cause before calling it. No lock guards this state, so calls must not overlap between
 * threads.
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

std::string excerpt(std::string_view text, std::size_t maxChars) {
    std::size_t chars = 0;
    std::size_t cut = 0;
    // For "héllo" and a limit of 2, the two bytes of é count once and the loop stops at the first
    // l with cut at 3, giving "hé... (6 bytes)".
    while (cut < text.size()) {
        // A character starts at any byte that is not a continuation byte.
        if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80 && chars++ == maxChars) break;
        ++cut;
    }
    if (cut == text.size()) return std::string(text);
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void Log::write(LogLevel level, std::string text) {
    if (text.size() > kMaxLineBytes) {
        // Backs up to the start of a character so none is split. The note is added after the cut,
        // so a kept line can run slightly past kMaxLineBytes.
        std::size_t cut = kMaxLineBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        const std::size_t whole = text.size();
        text.resize(cut);
        text += "... (the line was " + std::to_string(whole) + " bytes)";
    }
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
    // bytes_ must equal the sum of the kept texts, so the new size is added before text is moved
    // away.
    while (!lines_.empty() && (lines_.size() >= kMaxLines || bytes_ + text.size() > kMaxBytes)) {
        bytes_ -= lines_.front().text.size();
        lines_.pop_front();
    }
    bytes_ += text.size();
    lines_.push_back({level, std::move(text)});
}

bool Log::once(LogLevel level, const std::string& cause, std::string text) {
    // Causes live apart from the lines: one stays said after clear() or after its line has dropped
    // off.
    if (said_.contains(cause)) return false;
    if (said_.size() >= kMaxCauses) said_.clear();
    said_.insert(cause);
    write(level, std::move(text));
    return true;
}

bool Log::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences, among those still kept; an empty fragment matches every line.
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
