/*
 * Turns a recorded run into text and back. Writing is put together from headerText, frameText and
 * the closing line, so a recording saved whole and one written piece by piece share one format.
 * Reading goes through Reader, which splits lines into words, while fromText checks the values as
 * it goes and stops at the first fault with its line number. save and load put the file access and
 * a fuller error message around this.
 */
#include "engine/input/InputRecording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/SafeFile.h"

namespace eb {
namespace {

constexpr std::string_view kMagic = "eightbooks input 1";

// Adds its own leading space, so fields can simply be chained; 0.5 comes out as 0x1p-1, which
// holds the exact value.
void hex(std::string& out, float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, " %a", static_cast<double>(v));
    out += buf;
}

// These words are part of the file format: readPhase matches against them too, so changing one
// makes older recordings unreadable.
const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

// Reads the text line by line and word by word, remembering where it is for the errors.
class Reader {
public:
    // Keeps views into text, which must outlive the reader. words_ is refilled by each nextLine,
    // so values needed from a line must be taken out before the next is read.
    explicit Reader(std::string_view text) : text_(text) {}

    bool nextLine() {
        if (pos_ >= text_.size()) return false;
        const std::size_t end = text_.find('\n', pos_);
        line_ = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
        // A last line without a newline still counts, and a final newline does not yield an extra
        // empty line.
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
        if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
        ++number_;
        words_.clear();
        std::size_t i = 0;
        // Runs of spaces separate words and leave no empty ones; a tab stays part of its word.
        while (i < line_.size()) {
            while (i < line_.size() && line_[i] == ' ') ++i;
            const std::size_t start = i;
            while (i < line_.size() && line_[i] != ' ') ++i;
            if (i > start) words_.push_back(line_.substr(start, i - start));
        }
        return true;
    }
    std::string_view line() const { return line_; }
    const std::vector<std::string_view>& words() const { return words_; }
    int number() const { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::string_view line_;
    std::vector<std::string_view> words_;
    int number_ = 0;
};

bool readFloat(std::string_view word, float& out) {
    const std::string s(word);  // strtof needs an end; it reads the hexadecimal form
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole word must be consumed, so 1.5x fails. An empty word would pass that test with end
    // at its start, hence the check for it; isfinite turns away nan, inf and overflow, which
    // strtof lets through.
    return end == s.c_str() + s.size() && !s.empty() && std::isfinite(out);
}

template <class T>
bool readInt(std::string_view word, T& out) {
    // from_chars takes no leading space or plus sign, and no minus for an unsigned T; a number too
    // large for T sets ec, and 7x stops short of the end.
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && ptr == word.data() + word.size();
}

std::string seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(s));
    return buf;
}

bool readPhase(std::string_view word, TouchPhase& out) {
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended, TouchPhase::Cancelled})
        if (word == phaseName(p)) {
            out = p;
            return true;
        }
    return false;
}

}  // namespace

std::string InputRecording::countText(std::size_t frames) {
    std::string digits = std::to_string(frames);
    // The min keeps the subtraction from wrapping below zero when there are more than ten digits.
    // 42 gives 0000000042, which readInt still reads as 42.
    return std::string(static_cast<std::size_t>(kCountWidth) - std::min(digits.size(), std::size_t{kCountWidth}), '0') + digits;
}

std::string InputRecording::headerText(const std::string& scene, std::uint32_t seed, std::size_t frames, bool padded) {
    return std::string(kMagic) + "\nscene " + scene + "\nseed " + std::to_string(seed) + "\nframes " +
           (padded ? countText(frames) : std::to_string(frames)) + "\n";
}

std::string InputRecording::frameText(const Frame& f) {
    // The order here is the one fromText picks apart by index: nine words for a frame line, eight
    // for a touch line.
    std::string out = "f";
    hex(out, f.dt);
    out += f.input.backKeyDown ? " 1" : " 0";
    for (int i = 0; i < 3; ++i) hex(out, f.input.acceleration[i]);
    for (int i = 0; i < 2; ++i) hex(out, f.input.lookDeflection[i]);
    out += " " + std::to_string(f.input.touches.size()) + "\n";
    for (const Touch& t : f.input.touches) {
        out += "t " + std::to_string(t.fingerId);
        hex(out, t.position.x);
        hex(out, t.position.y);
        hex(out, t.deltaPosition.x);
        hex(out, t.deltaPosition.y);
        out += " " + std::to_string(t.tapCount) + " " + phaseName(t.phase) + "\n";
    }
    return out;
}

std::string InputRecording::toText() const {
    std::string out = headerText(scene, seed, frames.size(), false);
    for (const Frame& f : frames) out += frameText(f);
    out += kEndLine;
    return out;
}

std::optional<InputRecording> InputRecording::fromText(std::string_view text, std::string& error) {
    Reader r(text);
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(std::max(r.number(), 1)) + ": " + why;
        return std::nullopt;
    };
    InputRecording rec;
    if (!r.nextLine() || r.line() != kMagic) return fail("not an input recording (it must begin with '" + std::string(kMagic) + "')");
    if (!r.nextLine() || r.words().size() != 2 || r.words()[0] != "scene") return fail("expected 'scene NAME'");
    rec.scene = std::string(r.words()[1]);
    // A scene is named in plain text; a control character (a stray carriage return) would not
    // survive the text being written again, and names no scene.
    if (std::any_of(rec.scene.begin(), rec.scene.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return fail("the scene's name holds a control character");
    if (!r.nextLine() || r.words().size() != 2 || r.words()[0] != "seed" || !readInt(r.words()[1], rec.seed))
        return fail("expected 'seed N' with N from 0 to 4294967295");
    std::size_t count = 0;
    if (!r.nextLine() || r.words().size() != 2 || r.words()[0] != "frames" || !readInt(r.words()[1], count) ||
        count > kMaxFrames)
        return fail("expected 'frames N' with N at most " + std::to_string(kMaxFrames));
    // count has been held to kMaxFrames by now, so a wrong header cannot ask for an unbounded
    // allocation.
    rec.frames.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!r.nextLine() || r.line() == "end")
            return fail("the file ends after " + std::to_string(i) + " of " + std::to_string(count) + " frames");
        const auto& w = r.words();
        Frame f;
        int back = 0;
        std::size_t touches = 0;
        if (w.size() != 9 || w[0] != "f") return fail("expected a frame line 'f DT BACK AX AY AZ LX LY TOUCHES'");
        if (!readFloat(w[1], f.dt) || f.dt < kMinFrameTime || f.dt > kMaxFrameTime)
            return fail("the frame time must be from " + seconds(kMinFrameTime) + " to " + seconds(kMaxFrameTime) + " seconds");
        if (!readInt(w[2], back) || (back != 0 && back != 1)) return fail("the back key must be 0 or 1");
        f.input.backKeyDown = back == 1;
        for (int k = 0; k < 3; ++k)
            if (!readFloat(w[3 + k], f.input.acceleration[k])) return fail("the tilt must be three finite numbers");
        for (int k = 0; k < 2; ++k)
            if (!readFloat(w[6 + k], f.input.lookDeflection[k]) || std::fabs(f.input.lookDeflection[k]) > 1)
                return fail("the look deflection must be two numbers from -1 to 1");
        if (!readInt(w[8], touches) || touches > kMaxTouches)
            return fail("the touch count must be a whole number up to " + std::to_string(kMaxTouches));
        // w shows the touch lines from here on; what the frame line held is already in f and
        // touches.
        for (std::size_t k = 0; k < touches; ++k) {
            if (!r.nextLine()) return fail("the file ends inside a frame's touches");
            const auto& tw = r.words();
            Touch t;
            if (tw.size() != 8 || tw[0] != "t" || !readInt(tw[1], t.fingerId) || !readFloat(tw[2], t.position.x) ||
                !readFloat(tw[3], t.position.y) || !readFloat(tw[4], t.deltaPosition.x) || !readFloat(tw[5], t.deltaPosition.y) ||
                !readInt(tw[6], t.tapCount) || t.tapCount < 1 || !readPhase(tw[7], t.phase))
                return fail("expected a touch line 't FINGER X Y DX DY TAPS PHASE'");
            f.input.touches.push_back(t);
        }
        rec.frames.push_back(std::move(f));
    }
    // A surplus frame line lands here too, since the loop read exactly count frames.
    if (!r.nextLine() || r.line() != "end") return fail("expected 'end' after the last frame (the file is cut short or has more frames than it says)");
    // Empty lines at the end are let through; a line of spaces is not empty and is refused.
    while (r.nextLine())
        if (!r.line().empty()) return fail("nothing may follow 'end'");
    return rec;
}

bool InputRecording::save(const std::string& path, std::string& error) const {
    if (SafeFile::writeWhole(path, toText(), error)) return true;
    error = "the input recording is not saved: " + error;
    return false;
}

std::optional<InputRecording> InputRecording::load(const std::string& path, std::string& error) {
    const FileBytes file = readWholeFile(path, kMaxFileBytes);
    if (!file.ok()) {
        error = "the input recording " + path + " " + file.why;
        return std::nullopt;
    }
    // text only borrows file.bytes; fromText copies the scene name and numbers out, so the result
    // does not depend on file.
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    std::string why;
    auto rec = fromText(text, why);
    if (!rec) error = "the input recording " + path + " is refused: " + why;
    return rec;
}

}  // namespace eb
