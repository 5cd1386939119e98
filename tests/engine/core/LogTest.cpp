// Faults that repeat every frame are said once per cause, again after the cause is mended or
// a scene unloads.

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

TEST(LogTest, OncePerCauseUntilForgottenOrTheSceneUnloads) {
    eb::TestWorld t;
    // The scene can be empty, since the test needs only the load, not anything in the scene.
    t.world.scenes.add("Room", [](eb::World&) {});
    eb::Log& log = t.world.log;
    for (int i = 0; i < 5; ++i) {
        // The second argument names the cause and decides whether the line is a repeat; the counts
        // below search the text.
        log.once(eb::LogLevel::Error, "Lamp:flicker", "Lamp on 'Hall/Lamp': flicker period 0");
        log.once(eb::LogLevel::Warning, "Door:stuck", "Door on 'Hall/Door': stuck");
    }
    EXPECT_EQ(log.count("flicker period 0"), 1);
    EXPECT_EQ(log.count("stuck"), 1);
    log.forget("Lamp:flicker");
    EXPECT_TRUE(log.once(eb::LogLevel::Error, "Lamp:flicker", "Lamp on 'Hall/Lamp': flicker period 0"));
    t.world.scenes.loadNow("Room");
    EXPECT_TRUE(log.once(eb::LogLevel::Warning, "Door:stuck", "Door on 'Hall/Door': stuck"));
    // One line from the loop and one after the load: the load forgets the causes but keeps the
    // lines already logged.
    EXPECT_EQ(log.count("stuck"), 2);
}

TEST(LogTest, TheLogIsBoundedInBytesAndLongLinesAreCut) {
    eb::Log log;
    const std::string reply(10u << 20, 'r');
    for (int i = 0; i < 30; ++i) log.info("reply " + std::to_string(i) + ": " + reply);
    EXPECT_LE(log.bytes(), eb::Log::kMaxBytes);
    EXPECT_EQ(log.lines().size(), 30u) << "cut lines are small enough to keep them all";
    EXPECT_LT(log.lines().back().text.size(), eb::Log::kMaxLineBytes + 100);
    EXPECT_TRUE(log.lines().back().text.starts_with("reply 29: rrr"));
    // 10u << 20 is 10485760 bytes, and a prefix with a two-digit number such as "reply 29: " adds
    // 10.
    EXPECT_TRUE(log.contains("(the line was 10485770 bytes)"));

    // Lines just under the cut: the oldest go once the bytes are spent.
    const std::string line(eb::Log::kMaxLineBytes, 'l');
    for (int i = 0; i < 1000; ++i) log.info(line);
    EXPECT_LE(log.bytes(), eb::Log::kMaxBytes);
    // Each line has the same length, so the cap holds the whole quotient of them, and the 30
    // earlier lines are pushed out.
    EXPECT_EQ(log.lines().size(), eb::Log::kMaxBytes / line.size());
    // Added up afresh from the lines kept, to catch a running total that missed a dropped line.
    std::size_t sum = 0;
    for (const auto& l : log.lines()) sum += l.text.size();
    EXPECT_EQ(sum, log.bytes());
}

TEST(LogTest, AnExcerptKeepsTheFirstCharactersWholeAndSaysHowLongTheTextWas) {
    struct Case {
        std::string text;
        std::size_t maxChars;
        std::string expected;
    };
    const std::string chinese = "接收成功";  // three bytes a character
    // The limit counts characters and the note counts bytes: with a limit of 2 the Chinese text
    // keeps 6 of its 12 bytes, and with 4 it fits whole.
    const Case cases[] = {
        {"short", 200, "short"},
        {std::string(200, 'a'), 200, std::string(200, 'a')},
        {std::string(201, 'a'), 200, std::string(200, 'a') + "... (201 bytes)"},
        {chinese, 2, "接收... (12 bytes)"},
        {chinese, 4, chinese},
        {"", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(eb::excerpt(c.text, c.maxChars), c.expected) << c.text.size();
}
