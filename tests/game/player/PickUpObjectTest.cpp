#include "game/player/PickUpObject.h"

#include <cmath>
#include <numbers>

#include "engine/audio/SoundClip.h"
#include "tests/game/player/TapFixture.h"

namespace game {
namespace {

// 4410 samples at 44100 Hz make a tone of 0.1 s. The name is what the tests look for among the
// playing sounds.
eb::SoundClipRef beep(const char* name) {
    std::vector<float> samples(4410);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * std::sin(2 * std::numbers::pi_v<float> * 660 * static_cast<float>(i) / 44100);
    return eb::SoundClip::fromSamples(name, samples, 1, 44100);
}

class PickUpObjectTest : public test::TapFixture {
protected:
    PickUpObjectTest() {
        pick.mapButton = &mapButton;
        pick.triggerShouldHaveMap = &reminder;
        pick.keyCountHolder = &keyHolder;
        pick.bookCountHolder = &bookHolder;
        pick.pickUpMap = beep("pick up map");
        pick.pickUpKey = beep("pick up key");
        pick.pickUpBook = beep("pick up book");
        mapButton.setActive(false);
        // Describes the state at the time of the call. Its text lands in the "seen" field of each
        // recorded command, so a test can tell what had already happened when the command went
        // out.
        host.snoop = [this] {
            return std::to_string(books->books) + " books, " + std::to_string(keys->keys) + " keys, map " +
                   (pick.playerHaveMap ? "yes" : "no") + ", sounds " + std::to_string(t.world.system<eb::Audio>().voiceCount());
        };
    }

    // These initialisers use the world and the camera of the base fixture, which is complete by
    // then, and they run before the constructor body that wires them together.
    eb::SceneObject& mapButton = t.world.create("MapButton");
    eb::SceneObject& reminder = t.world.create("TriggerShouldHaveMap");
    PickUpObject& pick = camera.add<PickUpObject>();
};

TEST_F(PickUpObjectTest, ReachIsFourUnitsAndAHeldFingerTakesOnce) {
    thing("FarBook", "book", 5);
    t.tap(0, screenPoint(*t.world.find("FarBook")));
    EXPECT_EQ(books->books, 0) << "5 units is out of reach";
    EXPECT_TRUE(host.calls.empty());

    t.world.destroyNow(*t.world.find("FarBook"));
    auto& near = thing("NearBook", "book", 3.9f);
    t.press(0, screenPoint(near));
    // The touch is reported in all 30 frames, but only its beginning may take something.
    t.step(30);  // the finger stays down for half a second
    t.release(0);
    t.step();
    EXPECT_EQ(books->books, 1);
    EXPECT_EQ(t.world.find("NearBook"), nullptr) << "the book is gone";
    EXPECT_EQ(commands(), (std::vector<std::string>{"ADShowNative 101"}));
}

TEST_F(PickUpObjectTest, EachKindSendsTheAdFirstThenCountsPlaysAndRemoves) {
    struct Case {
        const char* tag;
        const char* sound;
        const char* counted;  // the snoop after the pick-up
    };
    // Counts add up from row to row because the fixture lives through the whole loop, so the rows
    // cannot be reordered. An empty sound marks a tag that must not be picked up.
    const Case cases[] = {
        {"book", "pick up book", "1 books, 0 keys, map no"},
        {"doorKey", "pick up key", "1 books, 1 keys, map no"},
        {"mapTable", "pick up map", "1 books, 1 keys, map yes"},
        {"Untagged", "", "1 books, 1 keys, map yes"},
        {"doorRclosed", "", "1 books, 1 keys, map yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        host.calls.clear();
        const std::string name = std::string("Item ") + c.tag;
        t.press(0, screenPoint(thing(name, c.tag, 2)));
        t.step();
        const bool picked = *c.sound != 0;
        if (picked) {
            ASSERT_EQ(host.calls.size(), 1u);
            EXPECT_EQ(host.calls[0].method + " " + host.calls[0].text, "ADShowNative 101");
            // "sounds 0" has 8 characters, so finding it at size - 8 means the recorded text ends
            // with it. If it is missing, rfind returns npos and the check fails as well.
            EXPECT_EQ(host.calls[0].seen.rfind("sounds 0"), host.calls[0].seen.size() - 8)
                << "sent before any sound: " << host.calls[0].seen;
            EXPECT_EQ(soundsPlaying(c.sound), 1);
            EXPECT_EQ(t.world.find(name), nullptr);
        } else {
            EXPECT_TRUE(host.calls.empty());
            EXPECT_NE(t.world.find(name), nullptr);
        }
        // Compares only the beginning of the text, which leaves out the number of sounds still
        // playing.
        EXPECT_EQ(host.snoop().substr(0, std::string(c.counted).size()), c.counted);
        t.release(0);
        t.step(60);  // the sound ends
        // Things that cannot be picked up are still there and would stand in front of the next one
        // at the same distance.
        if (eb::SceneObject* left = t.world.find(name)) t.world.destroyNow(*left);
    }
    // Picking up the map in the third row switched the map button on and the reminder trigger off.
    EXPECT_TRUE(mapButton.activeSelf());
    EXPECT_FALSE(reminder.activeSelf());
}

TEST_F(PickUpObjectTest, TheAdGoesOutBeforeTheCountChanges) {
    thing("Book", "book", 2);
    tapOn(*t.world.find("Book"));
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].seen, "0 books, 0 keys, map no, sounds 0");
}

TEST_F(PickUpObjectTest, TwoFingersInOneFrameTakeTwoThingsEachWithItsCommand) {
    auto& left = thing("LeftBook", "book", 3, -0.8f);
    auto& right = thing("RightKey", "doorKey", 3, 0.8f);
    t.press(0, screenPoint(left));
    t.press(1, screenPoint(right));
    t.step();
    EXPECT_EQ(books->books, 1);
    EXPECT_EQ(keys->keys, 1);
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0].seen.substr(0, 16), "0 books, 0 keys,");
    // Touches are dealt with one after the other: the book is already counted when the key's
    // command goes out, but the key is not.
    EXPECT_EQ(host.calls[1].seen.substr(0, 16), "1 books, 0 keys,") << "the second command before the key counts";
}

TEST_F(PickUpObjectTest, TwoFingersOnOneBookTakeItOnce) {
    auto& book = thing("Book", "book", 3);
    t.press(0, screenPoint(book));
    // Three pixels to the side still hits the same book. The first finger's pick-up must keep the
    // second from counting it again in that frame.
    t.press(1, screenPoint(book) + glm::vec2(3, 0));
    t.step();
    EXPECT_EQ(books->books, 1);
    EXPECT_EQ(host.calls.size(), 1u);
}

TEST_F(PickUpObjectTest, ATapBehindAWallOrPastTheItemFindsNothing) {
    // The wall stands at half the book's distance and is hit first. The ray ends there instead of
    // looking for a book behind it.
    thing("Wall", "Untagged", 1.5f, 0, {3, 3, 0.2f});
    auto& book = thing("Book", "book", 3);
    tapOn(book);
    EXPECT_EQ(books->books, 0);
    EXPECT_TRUE(host.calls.empty());
}

TEST(CountersTest, TextsFromTheFirstFrameAndTheSignAtExactlyEight) {
    eb::TestWorld t;
    auto& holder = t.world.create("Counters");
    auto& keyText = t.world.create("KeyText").add<eb::GuiText>();
    auto& bookText = t.world.create("BookText").add<eb::GuiText>();
    auto& keys = holder.add<CountKeys>();
    keys.keyText = &keyText;
    auto& books = holder.add<CountBooks>();
    books.bookText = &bookText;
    auto& sign = t.world.create("AllBooks");
    sign.add<TextInactivate>();
    // Starts hidden, so if it is active later, the counter must have shown it.
    sign.setActive(false);
    books.allaBooksSkylt = &sign;

    t.step();
    EXPECT_EQ(bookText.text, "0 / 8");
    EXPECT_EQ(keyText.text, "0");

    keys.countUpkeys();
    keys.countUpkeys();
    t.step();
    EXPECT_EQ(keyText.text, "2");
    // Written straight into the field without a counter method, so the text has to be refreshed
    // from the field in the next frame.
    keys.keys = keys.keys - 1;  // a locked door takes one
    t.step();
    EXPECT_EQ(keyText.text, "1");
    keys.countDownkeys();
    keys.countDownkeys();
    t.step();
    // 1 - 2 = -1: the counter does not stop at zero.
    EXPECT_EQ(keyText.text, "-1");

    for (int i = 0; i < 7; ++i) books.countUpBooks();
    t.step();
    EXPECT_EQ(bookText.text, "7 / 8");
    EXPECT_FALSE(sign.activeSelf());
    books.countUpBooks();
    t.step();
    EXPECT_EQ(bookText.text, "8 / 8");
    EXPECT_TRUE(sign.activeSelf());
    EXPECT_TRUE(books.findAllBooks);
    // Long enough for the sign to take itself away, which makes a second showing visible to the
    // last check.
    t.stepSeconds(3.5f);
    EXPECT_FALSE(sign.activeSelf()) << "slid away";
    books.countUpBooks();
    t.step(2);
    // The ninth book is counted and shown like the others, but the sign reacts to reaching 8 and
    // not to being past it.
    EXPECT_EQ(bookText.text, "9 / 8");
    EXPECT_FALSE(sign.activeSelf()) << "shown once";
}

}  // namespace
}  // namespace game
