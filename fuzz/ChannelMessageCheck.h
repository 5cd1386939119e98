#pragma once
// The failure rule of channel messages, checked from the outside: one message goes through a
// live receiver twice, from two starting states that differ in every one of the six values.
// A value that ends equal in both runs came from the message; one that ends as it started in
// both was kept. The rule holds when the stored values are a prefix of the six, in order, and
// either all six were stored and the channel listener was called once with them, or exactly
// one error was logged and the listener was neither called nor cleared.
// Shared by the fuzz target and the corpus test.

#include <array>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "game/ads/AdAndroidMessage.h"

namespace channel_check {

struct Values {
    game::Channel channel;
    std::string mail;
    std::array<bool, 4> flags;  // moreGames, ysclBtn, showMail, showAdIcon
};

inline Values read(const game::AdAndroidMessage& r) {
    return {r.initChannel, r.mail, {r.moreGames, r.ysclBtn, r.showMail, r.showAdIcon}};
}

inline void write(game::AdAndroidMessage& r, const Values& v) {
    r.initChannel = v.channel;
    r.mail = v.mail;
    r.moreGames = v.flags[0];
    r.ysclBtn = v.flags[1];
    r.showMail = v.flags[2];
    r.showAdIcon = v.flags[3];
}

// Member i of the six, in the order they are read, as equal or not.
inline bool same(const Values& a, const Values& b, int i) {
    if (i == 0) return a.channel == b.channel;
    if (i == 1) return a.mail == b.mail;
    return a.flags[static_cast<std::size_t>(i - 2)] == b.flags[static_cast<std::size_t>(i - 2)];
}

struct Run {
    Values after{};
    int calls = 0;
    std::optional<game::ChannelObj> heard;
    bool stillPending = false;
    int errors = 0;
    int lines = 0;
    int echoes = 0;    // the " callChannel 接收成功:" line with the text (its first 200 characters)
    int defaults = 0;  // "使用默认参数"
};

inline Run runOnce(eb::World& world, game::AdAndroidMessage& receiver, const std::string& text, const Values& start) {
    Run run;
    run.after = start;
    write(receiver, start);
    receiver.ActionCh = [&run](game::ChannelObj settings) {
        ++run.calls;
        run.heard = settings;
    };
    world.log.clear();
    receiver.callChannel(text);
    run.after = read(receiver);
    run.stillPending = static_cast<bool>(receiver.ActionCh);
    receiver.ActionCh = nullptr;
    run.errors = world.log.count(eb::LogLevel::Error);
    run.lines = static_cast<int>(world.log.lines().size());
    const std::string echo = " callChannel 接收成功:" + eb::excerpt(text);
    for (const auto& line : world.log.lines()) {
        run.echoes += line.text == echo ? 1 : 0;
        run.defaults += line.text == "使用默认参数" ? 1 : 0;
    }
    return run;
}

struct Outcome {
    bool refused = false;  // an error was logged
    int stored = 0;        // members taken from the message, in order
    std::string problem;   // what broke the rule; empty when it held
};

inline Outcome check(eb::World& world, game::AdAndroidMessage& receiver, const std::string& text) {
    const Values a{game::Channel::vivo, "start a", {false, false, false, false}};
    const Values b{game::Channel::oppo, "start b", {true, true, true, true}};
    const Run ra = runOnce(world, receiver, text, a);
    const Run rb = runOnce(world, receiver, text, b);
    Outcome out;
    out.refused = ra.errors > 0;
    const auto fail = [&out](std::string why) {
        if (out.problem.empty()) out.problem = std::move(why);
    };

    if (ra.errors != rb.errors) fail("the two runs logged different numbers of errors");
    if (ra.errors > 1) fail("more than one error was logged");
    if (text.empty()) {
        if (ra.defaults != 1 || ra.echoes != 0) fail("an empty message should only log the defaults line");
    } else if (ra.echoes != 1 || rb.echoes != 1 || ra.defaults != 0) {
        fail("the message was not echoed to the log exactly once");
    }
    // One info line, plus the error when refused: nothing else is written.
    if (ra.lines != 1 + ra.errors) fail("unexpected extra log lines");

    bool prefix = true;
    for (int i = 0; i < 6; ++i) {
        const bool stored = same(ra.after, rb.after, i);
        const bool kept = same(ra.after, a, i) && same(rb.after, b, i);
        if (stored == kept) fail("member " + std::to_string(i) + " is neither cleanly stored nor kept");
        if (stored && !prefix) fail("a member was stored after one that failed");
        if (stored && prefix) ++out.stored;
        if (!stored) prefix = false;
    }
    if (text.empty() && out.stored != 0) fail("an empty message changed stored values");

    for (const Run* r : {&ra, &rb}) {
        const bool complete = text.empty() || out.stored == 6;
        if (r->errors == 0) {
            if (!complete) fail("values were kept but no error was logged");
            if (r->calls != 1 || r->stillPending) fail("an accepted message must call the listener once and clear it");
            const Values& v = r->after;
            if (r->heard && !(*r->heard == game::ChannelObj(v.channel, v.mail, v.flags[0], v.flags[1], v.flags[2], v.flags[3])))
                fail("the listener heard other values than were stored");
        } else {
            if (complete) fail("an error was logged although every member was stored");
            if (r->calls != 0 || !r->stillPending) fail("a refused message must neither call nor clear the listener");
        }
    }
    return out;
}

}  // namespace channel_check
