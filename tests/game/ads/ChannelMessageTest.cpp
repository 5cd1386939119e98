// The channel message's failure rule: stop at the first member that fails, keep what was
// stored before it, neither call nor clear the listener, log one error.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/ChannelMessageCheck.h"
#include "tests/game/ads/AdsFixture.h"
#include "engine/testing/SourceTree.h"

namespace {

// Feeds channel message texts to channel_check::check and compares the Outcome it returns: a
// problem text, the number of members stored and whether the message was refused. One test walks a
// table of hand-written texts, the other a folder of saved files, where the start of a file's name
// decides the expected result. Where an error must name a member, the newest error line in the log
// is searched. The cases of a test share the fixture's one world, and so its log.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // A file that can't be opened gives an empty text, which counts as accepted with nothing
    // stored, so a "good-" or "bad-" file would then fail its expectations.
    text << in.rdbuf();
    return text.str();
}

std::string lastError(const eb::Log& log) {
    for (auto it = log.lines().rbegin(); it != log.lines().rend(); ++it)
        if (it->level == eb::LogLevel::Error) return it->text;
    return {};
}

}  // namespace

using ChannelMessageTest = AdsFixture;

TEST_F(ChannelMessageTest, AFailingMemberStopsTheReadingAndTheErrorNamesIt) {
    // Four valid members to complete a row: when "mail" is null, a count of 1 shows that reading
    // stopped there, although good members follow.
    const std::string flags = R"("moreGames":true,"ysclBtn":false,"showMail":true,"showAdIcon":false)";
    const struct {
        std::string text;
        int stored;
        const char* named;  // in the error line; null when the message is accepted
    } cases[] = {
        {R"({"channelName":"huawei","mail":"m",)" + flags + "}", 6, nullptr},
        {"", 0, nullptr},  // the defaults: nothing stored, the listener called
        {"no json here", 0, "not valid JSON"},
        {R"(["channelName","test"])", 0, "array, not an object"},
        {R"({"mail":"m",)" + flags + "}", 0, "\"channelName\" is missing"},
        {R"({"channelName":5,"mail":"m",)" + flags + "}", 0, "\"channelName\" is number"},
        {R"({"channelName":"nokia","mail":"m",)" + flags + "}", 0, "no known channel: \"nokia\""},
        {R"({"channelName":"vivo","mail":null,)" + flags + "}", 1, "\"mail\" is null"},
        {R"({"channelName":"vivo","mail":"m","moreGames":"yes"})", 2, "\"moreGames\" is string"},
        {R"({"channelName":"vivo","mail":"m","moreGames":true,"ysclBtn":0})", 3, "\"ysclBtn\" is number"},
        {R"({"channelName":"vivo","mail":"m","moreGames":true,"ysclBtn":true})", 4, "\"showMail\" is missing"},
        {R"({"channelName":"vivo","mail":"m","moreGames":true,"ysclBtn":true,"showMail":true,"showAdIcon":[]})", 5,
         "\"showAdIcon\" is array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const channel_check::Outcome out = channel_check::check(t.world, receiver(), c.text);
        EXPECT_EQ(out.problem, "");
        EXPECT_EQ(out.stored, c.stored);
        // The count alone can't decide this: the empty text and a missing "channelName" both store
        // 0, but only the second is refused.
        EXPECT_EQ(out.refused, c.named != nullptr);
        if (c.named) {
            EXPECT_NE(lastError(t.world.log).find(c.named), std::string::npos) << lastError(t.world.log);
        }
    }
}

TEST_F(ChannelMessageTest, EveryMessageOfTheSavedCorpusKeepsTheRule) {
    const auto corpus = eb::testing::sourceTree() / "tests/game/ads/corpus";
    int good = 0, bad = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const channel_check::Outcome out = channel_check::check(t.world, receiver(), readFile(entry.path()));
        EXPECT_EQ(out.problem, "");
        if (name.starts_with("bad-")) {
            ++bad;
            EXPECT_TRUE(out.refused) << "a malformed message was accepted";
            // The loop doesn't clear the log, so with several bad files this holds only if it is
            // emptied between messages.
            EXPECT_EQ(t.world.log.count(eb::LogLevel::Error), 1);
        } else if (name.starts_with("good-")) {
            ++good;
            EXPECT_FALSE(out.refused) << lastError(t.world.log);
            EXPECT_EQ(out.stored, 6);
        }
    }
    // An empty folder would pass the loop without one check; these two counts make it fail.
    EXPECT_GT(good, 0) << "no corpus at " << corpus;
    EXPECT_GT(bad, 0) << "no corpus at " << corpus;
}
