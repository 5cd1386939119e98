/*
 * Follows messages from post, which names an object, a handler and a text, to the handler that a
 * behaviour registered with onMessage. Delivery happens while the world steps, so the tests post,
 * step and then look at the receiver's texts, at pending and at the log. They cover order across
 * several sending threads, names that lead nowhere, and the caps on one message and on the queue
 * as a whole, where the log must stay short however many messages are refused or dropped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// Receives messages and notes whether one ever arrived in the middle of a frame.
struct Receiver : Behaviour {
    std::vector<std::string> texts;
    bool inFrame = false;
    bool arrivedMidFrame = false;
    void created() override {
        onMessage("callMsg", [this](const std::string& text) {
            // Or-ing keeps the flag set once a single text has arrived during a frame, whatever
            // comes later.
            arrivedMidFrame |= inFrame;
            texts.push_back(text);
        });
    }
    void frame() override {
        inFrame = true;
        // Gives the sending threads a chance to run while inFrame is set, so a delivery made
        // straight from post could be noticed.
        std::this_thread::yield();
        inFrame = false;
    }
};

TEST(MessageQueueTest, DeliveredBetweenFramesInOrderFromAnotherThreadNoneLost) {
    TestWorld t;
    auto& receiver = t.world.create("AdReceiver").add<Receiver>();
    t.step();

    constexpr int kPerThread = 2000;
    // Holds the senders back until all three have been started, so that their posts overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> senders;
    for (int id = 0; id < 3; ++id)
        senders.emplace_back([&, id] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i)
                t.world.messages.post({"AdReceiver", "callMsg", std::to_string(id) + ":" + std::to_string(i)});
        });
    go = true;
    while (receiver.texts.size() < 3u * kPerThread) {
        t.step();
        // Turns a lost message into a failure instead of a loop without end.
        ASSERT_LT(t.world.time.frameCount, 1000000) << "messages lost";
    }
    for (auto& s : senders) s.join();
    // With the senders joined nothing new can be posted, so a message delivered twice would show
    // up now and break the exact count.
    t.step();

    EXPECT_FALSE(receiver.arrivedMidFrame);
    ASSERT_EQ(receiver.texts.size(), 3u * kPerThread);
    // Order is kept per sender only and the three streams may mix, so each has its own counter.
    // For "2:17" the first character gives thread 2 and the rest from index 2 gives 17, which
    // works because the ids have one digit.
    int next[3] = {0, 0, 0};
    for (const auto& text : receiver.texts) {
        const int id = text[0] - '0';
        EXPECT_EQ(text.substr(2), std::to_string(next[id])) << "thread " << id << " out of order";
        ++next[id];
    }
}

TEST(MessageQueueTest, MissingObjectOrHandlerIsLoggedAndDropped) {
    TestWorld t;
    auto& receiver = t.world.create("AdReceiver").add<Receiver>();
    t.step();
    t.world.messages.post({"Nobody", "callMsg", "x"});
    t.world.messages.post({"AdReceiver", "callNothing", "y"});
    t.step();
    receiver.object().setActive(false);
    t.world.messages.post({"AdReceiver", "callMsg", "hidden"});
    t.step();
    EXPECT_TRUE(receiver.texts.empty());
    EXPECT_TRUE(t.logged("message 'callMsg' for missing object 'Nobody' dropped"));
    EXPECT_TRUE(t.logged("object 'AdReceiver' has no handler 'callNothing'"));
    EXPECT_TRUE(t.logged("message 'callMsg' for missing object 'AdReceiver' dropped")) << "hidden objects are not found";
    // Messages that find no taker are dropped, not kept until an object or handler of that name
    // turns up.
    EXPECT_EQ(t.world.messages.pending(), 0u);
}

// A broken host is outside the game: its replies must not cost the frame or the memory.
TEST(MessageQueueTest, ARepliesOverTheCapAreRefusedWithOneLineUnqueued) {
    TestWorld t;
    auto& receiver = t.world.create("AdReceiver").add<Receiver>();
    t.step();
    const std::string huge(10u << 20, 'x');
    struct Case {
        const char* what;
        Message message;
    };
    const Case cases[] = {
        {"a huge text", {"AdReceiver", "callMsg", huge}},
        {"a huge object name", {huge, "callMsg", "x"}},
        {"just over the cap", {"AdReceiver", "callMsg", std::string(MessageQueue::kMaxMessageBytes, 'y')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case so that the counts below belong to this case alone.
        t.world.log.clear();
        for (int i = 0; i < 30; ++i) EXPECT_FALSE(t.world.messages.post(c.message));
        EXPECT_EQ(t.world.messages.pending(), 0u) << "nothing kept";
        t.step();
        EXPECT_EQ(t.world.log.count(LogLevel::Error), 1) << "one line for the frame";
        // The line quotes the handler name and not the object name, which in the second case is 10
        // MiB long; the byte check below depends on that.
        EXPECT_TRUE(t.logged("30 host message(s) over 65536 bytes refused, the first 'callMsg'"));
        EXPECT_LT(t.world.log.bytes(), 1000u);
        EXPECT_TRUE(receiver.texts.empty());
    }
    // The cap counts both names with the text: "AdReceiver" and "callMsg" take 10 + 7 = 17 bytes,
    // so a text 17 bytes shorter than the cap fills it exactly.
    const std::string fits(MessageQueue::kMaxMessageBytes - std::string("AdReceivercallMsg").size(), 'z');
    EXPECT_TRUE(t.world.messages.post({"AdReceiver", "callMsg", fits}));
    t.step();
    ASSERT_EQ(receiver.texts.size(), 1u) << "a reply of exactly the cap is delivered";
}

TEST(MessageQueueTest, AFullQueueDropsTheOldestAndSaysSoOncePerFrame) {
    TestWorld t;
    auto& receiver = t.world.create("AdReceiver").add<Receiver>();
    t.step();
    // 500 more than fit, so texts 0 to 499 are dropped and "500" becomes the first one delivered.
    const std::size_t posted = MessageQueue::kMaxPending + 500;
    for (std::size_t i = 0; i < posted; ++i) t.world.messages.post({"AdReceiver", "callMsg", std::to_string(i)});
    EXPECT_EQ(t.world.messages.pending(), MessageQueue::kMaxPending);
    t.step();
    ASSERT_EQ(receiver.texts.size(), MessageQueue::kMaxPending);
    EXPECT_EQ(receiver.texts.front(), "500") << "the oldest made room";
    EXPECT_EQ(receiver.texts.back(), std::to_string(posted - 1));
    EXPECT_EQ(t.logCount("the queue was full, the 500 oldest dropped"), 1);
    t.step();
    EXPECT_EQ(t.logCount("oldest dropped"), 1) << "a frame that dropped nothing says nothing";

    // The bound holds in bytes too: large replies keep the queue within its byte cap.
    const std::string big(60 * 1024, 'b');
    // At 60 KiB each text is under the cap for one message, so it is the total, 200 times 61440 or
    // 12288000 bytes, that puts the queue to the test.
    for (int i = 0; i < 200; ++i) t.world.messages.post({"AdReceiver", "callMsg", big});
    EXPECT_LE(t.world.messages.pending() * big.size(), MessageQueue::kMaxPendingBytes);
    EXPECT_GT(t.world.messages.pending(), 0u);
}

TEST(MessageQueueTest, NamesOfUndeliverableRepliesAreQuotedShort) {
    TestWorld t;
    // Together the names stay under the message cap, so the message is queued and fails only at
    // delivery, where its names are quoted.
    t.world.messages.post({std::string(5000, 'n'), std::string(5000, 'h'), "x"});
    t.step();
    ASSERT_EQ(t.world.log.lines().size(), 1u);
    EXPECT_LT(t.world.log.lines().back().text.size(), 600u);
    EXPECT_TRUE(t.logged("... (5000 bytes)"));
}

}  // namespace
}  // namespace eb
