/*
 * Checks the receiver that takes the host's replies and passes them to the listener waiting in its
 * Action. Replies reach it either by a direct receive() call or as a message posted to the object
 * name "AdReceiver", which is delivered during the next step. A reply empties Action once it is
 * handled, while a scene load leaves it waiting, so a listener can run after the screen that
 * registered it is gone.
 */
#include "game/ads/AdAndroidMessage.h"

#include <string>

#include "engine/core/Handle.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"
#include "tests/game/ads/AdsFixture.h"

using game::AD;
using game::AdAndroidMessage;
using game::AdvertisingSystem;

using AdAndroidMessageTest = AdsFixture;

TEST(AdAndroidMessageCreation, TheFirstReceiverIsLiveSurvivesLoadsStartsFromDefaultsAndSaysReady) {
    eb::TestWorld t;
    auto& host = t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
    auto& object = t.world.create("AdReceiver");
    auto& receiver = object.add<AdAndroidMessage>();
    // Values set before the first step are overwritten when the receiver starts, which is what the
    // checks below on mail and showAdIcon rely on.
    receiver.mail = "left over";
    receiver.showAdIcon = true;
    t.step();

    EXPECT_EQ(AdAndroidMessage::Instance.get(), &receiver);
    EXPECT_TRUE(object.survivesLoads());
    EXPECT_TRUE(t.logged("赋值自身instance"));
    EXPECT_EQ(receiver.initChannel, game::Channel::Null);
    EXPECT_EQ(receiver.mail, "");
    EXPECT_FALSE(receiver.showAdIcon);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], (eb::RecordingHost::Call{"onReady", ""}));

    t.world.scenes.add("Other", [](eb::World&) {});
    t.world.scenes.loadNow("Other");
    EXPECT_EQ(AdAndroidMessage::Instance.get(), &receiver) << "the receiver lives through the load";
}

TEST_F(AdAndroidMessageTest, AListenerRegisteredFromInsideAListenerIsClearedAtOnce) {
    for (const char* handler : {"callMsg", "callFail"}) {
        SCOPED_TRACE(handler);
        int inner = 0;
        receiver().Action = [&](bool) {
            AdvertisingSystem::Control(AD::Video, "one", [&](bool) { ++inner; });
        };
        receiver().receive(handler, "done");
        // The receiver empties Action after the listener returns, so the one registered during the
        // call is removed with the old one and does not run for this reply or a later one.
        EXPECT_FALSE(receiver().Action);
        EXPECT_EQ(inner, 0);
    }
}

namespace {

// A screen as the second-chance offer would write one: its listener holds a handle to the
// screen and plain values, and acts only on what still exists when the reply comes.
class OfferScreen : public eb::Behaviour {
public:
    // Static, because the counts are read after the screen that raised them has been destroyed.
    static inline int rewardsSeen = 0;
    static inline int screensTouched = 0;

    void offer() {
        // A handle tests false once its object is gone, so the listener can ask before touching
        // the screen. Capturing this or a plain reference would leave it pointing at a destroyed
        // object.
        eb::Handle<eb::SceneObject> screen(&object());
        const int bonus = 3;
        AdvertisingSystem::Control(AD::Video, "one", [screen, bonus](bool rewarded) {
            if (!rewarded) return;
            rewardsSeen += bonus;
            if (screen) {
                screen->setActive(false);
                ++screensTouched;
            }
        });
    }
};

}  // namespace

TEST_F(AdAndroidMessageTest, APendingListenerOutlivesTheScreenThatRegisteredItAndActsOnlyOnWhatExists) {
    // Static counts keep their values between tests in one process, so they start from zero here.
    OfferScreen::rewardsSeen = 0;
    OfferScreen::screensTouched = 0;
    t.world.scenes.add("Level", [](eb::World& w) { w.create("Offer").add<OfferScreen>(); });
    t.world.scenes.add("Menu", [](eb::World&) {});
    t.world.scenes.loadNow("Level");
    t.step();
    t.world.findFirst<OfferScreen>()->offer();

    // The load is carried out during the next step, unlike loadNow above.
    t.world.scenes.load("Menu");  // the screen dies with its scene
    t.step();
    ASSERT_EQ(t.world.findFirst<OfferScreen>(), nullptr);
    ASSERT_TRUE(receiver().Action) << "the listener waits in the receiver across the load";

    t.world.messages.post({"AdReceiver", "callMsg", "reward"});
    t.step();
    // The reward counts although the screen is gone: bonus was captured by value, so 0 + 3 = 3,
    // while the handle check skips the screen.
    EXPECT_EQ(OfferScreen::rewardsSeen, 3);
    EXPECT_EQ(OfferScreen::screensTouched, 0);
    EXPECT_FALSE(receiver().Action);
}

TEST_F(AdAndroidMessageTest, AReplysTextIsLoggedOnlyByItsFirst200Characters) {
    // The longest a queued reply can be; logged whole, a few of them would fill the log.
    const std::string text(60 * 1024, 'q');
    struct Case {
        const char* handler;
        const char* line;
    };
    for (const Case c : {Case{"callFail", "err："}, Case{"callChannel", " callChannel 接收成功:"}}) {
        SCOPED_TRACE(c.handler);
        t.world.log.clear();
        t.world.messages.post({"AdReceiver", c.handler, text});
        t.step();
        ASSERT_TRUE(t.logged(c.line));
        // The bound is in bytes: 200 for the kept text, and the rest leaves room for the prefix,
        // whose Chinese characters take several bytes each, and for the size note. 60 * 1024 gives
        // the 61440 in that note.
        for (const auto& line : t.world.log.lines()) EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 60);
        EXPECT_TRUE(t.logged(std::string(c.line) + std::string(200, 'q') + "... (61440 bytes)"));
    }
}
