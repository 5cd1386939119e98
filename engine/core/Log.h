#pragma once
// The engine's log: lines with a level, kept for tests to read and echoed to stderr by the app.
// It is bounded in lines and in bytes, and a very long line is cut, so that text from outside
// the game (a host's reply, a file's content) cannot make it grow without end.

#include <cstddef>
#include <deque>
#include <set>
#include <string>
#include <string_view>

namespace eb {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static constexpr std::size_t kMaxLines = 20000;       // oldest lines drop off in long runs
    static constexpr std::size_t kMaxBytes = 4u << 20;    // all kept lines' texts together
    static constexpr std::size_t kMaxLineBytes = 16384;   // a longer line is cut, saying how long it was

    // Writing
    void debug(std::string text) { write(LogLevel::Debug, std::move(text)); }
    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }
    void write(LogLevel level, std::string text);

    // Once per cause: writes the line only the first time its cause (a short key naming the
    // object and what is wrong) is seen, for faults that would repeat every frame or replan.
    // Returns whether it was written. Causes are forgotten when a scene unloads, or one by one
    // once the fault is mended, so that it is said again if it comes back.
    bool once(LogLevel level, const std::string& cause, std::string text);
    void forget(const std::string& cause) { said_.erase(cause); }
    void forgetCauses() { said_.clear(); }

    // Reading (tests)
    const std::deque<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;           // any line holds the fragment
    int count(std::string_view fragment) const;               // lines that hold it
    int count(LogLevel level) const;                          // lines of that level
    void clear() {
        lines_.clear();
        bytes_ = 0;
    }
    std::size_t bytes() const { return bytes_; }  // the kept lines' texts

    // Echo every line to stderr as it is written (the app turns this on).
    void setEcho(bool on) { echo_ = on; }

private:
    static constexpr std::size_t kMaxCauses = 4096;  // past this, repeats are said again rather than grow the set

    std::deque<LogLine> lines_;
    std::size_t bytes_ = 0;
    std::set<std::string, std::less<>> said_;
    bool echo_ = false;
};

const char* toString(LogLevel level);

// At most the first maxChars characters of text (UTF-8, cut between characters), followed by
// "... (N bytes)" when it was longer: how outside text is quoted in a log line.
std::string excerpt(std::string_view text, std::size_t maxChars = 200);

}  // namespace eb
