/*
 * Checks that messages posted to the world's queue, from other threads too, reach the handler of
 * the named object between frames and in order. A Receiver registers its handler in created(), so
 * the tests step once before they post. Later steps deliver what has been queued; a message that
 * finds no shown object or no handler is logged and dropped.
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
            // Or-ing keeps an earlier hit, so one bad delivery among thousands still shows at the
            // end.
            arrivedMidFrame |= inFrame;
            texts.push_back(text);
        });
    }
    void frame() override {
        inFrame = true;
        // Gives the senders a chance to run while inFrame is set, so a delivery made straight from
        // post() could be noticed.
        std::this_thread::yield();
        inFrame = false;
    }
};

TEST(MessageQueueTest, DeliveredBetweenFramesInOrderFromAnotherThreadNoneLost) {
    TestWorld t;
    auto& receiver = t.world.create("AdReceiver").add<Receiver>();
    t.step();

    constexpr int kPerThread = 2000;
    // Holds the senders back until all three threads have been made, so that their posts overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> senders;
    for (int id = 0; id < 3; ++id)
        senders.emplace_back([&, id] {
            while (!go) std::this_thread::yield();
            // id is captured by value because the loop that starts the threads goes on changing
            // its own.
            for (int i = 0; i < kPerThread; ++i)
                t.world.messages.post({"AdReceiver", "callMsg", std::to_string(id) + ":" + std::to_string(i)});
        });
    go = true;
    while (receiver.texts.size() < 3u * kPerThread) {
        t.step();
        // Bounds the loop, so a lost message fails the test instead of hanging it.
        ASSERT_LT(t.world.time.frameCount, 1000000) << "messages lost";
    }
    for (auto& s : senders) s.join();
    // One more step after the last post would bring out any surplus delivery, which the exact
    // count of 6000 then catches.
    t.step();

    EXPECT_FALSE(receiver.arrivedMidFrame);
    ASSERT_EQ(receiver.texts.size(), 3u * kPerThread);
    // Order is checked per sender only: next[id] is the number due from that thread, so "1:0" must
    // come before "1:1", whatever the others put in between.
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
    EXPECT_EQ(t.world.messages.pending(), 0u);
}

}  // namespace
}  // namespace eb
