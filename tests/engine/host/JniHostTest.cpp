// The host bridge against a real Java VM: commands reach the Java methods, replies from Java
// threads reach the receiver's handlers on the main thread between frames.

#include "engine/host/JniHost.h"

#include <map>
#include <memory>
#include <thread>

#include "engine/gui/GuiPlace.h"
#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/AD.h"
#include "game/ads/AdAndroidMessage.h"
#include "engine/platform/SafeArea.h"
#include "game/ads/AdvertisingSystem.h"
#include "tests/engine/host/Jvm.h"

using game::AD;
using game::AdAndroidMessage;
using game::AdvertisingSystem;
using game::ChannelObj;
using Calls = std::vector<std::pair<std::string, std::string>>;

namespace {

// Runs the JNI host against a live Java VM and checks both directions of traffic. Commands go from
// AdvertisingSystem, or straight from send(), through the host in the world's HostLink to the
// current Java activity, which records them until takeCalls() empties the list. Replies start in
// Java, wait in the world's message queue and reach their handler at the next step(), so a test
// has to step before it looks at what was heard. The activity belongs to the VM and outlives a
// test, which is why it is set anew before each test.
const eb::JniHostSettings kTestPlayer{"eightbooks.testhost.TestPlayer", "java.lang.Object"};

// Text with replacement characters and lone two-byte letters, which must pass as they are.
const char* const kAlertText = "\uFFFD\uFFFD\u03F2\uFFFD\uFFFD\u00FD\uFFFD\uFFFD\uFFFD";

class JniHostTest : public jvm::Test {
protected:
    // The base runs first, since it notes how much the VM has printed so far. The activity set
    // here is a new FullActivity; tests that need a lacking or failing one replace it afterwards.
    void SetUp() override {
        jvm::Test::SetUp();
        jvm::setActivity("eightbooks/testhost/FullActivity");
    }

    // The link takes ownership, so the returned reference is good only until another host is
    // installed. The constructor reads the player class from the settings, and a test that needs
    // another class passes its own.
    eb::JniHost& makeHost(eb::JniHostSettings settings = kTestPlayer) {
        return link.install(std::make_unique<eb::JniHost>(t.world, jvm::vm(), std::move(settings)));
    }

    // The step lets the new component start, and starting sends onReady to the host. Tests that
    // compare whole call lists either expect that entry first or drop it with takeCalls().
    AdAndroidMessage& makeReceiver(const char* name = "AdReceiver") {
        auto& receiver = t.world.create(name).add<AdAndroidMessage>();
        t.step();
        return receiver;
    }

    // Must stay declared before link: members are initialised in order, and link refers to a
    // system inside this world.
    eb::TestWorld t;
    eb::HostLink& link = t.world.system<eb::HostLink>();
};

}  // namespace

TEST_F(JniHostTest, EveryCommandTheGameSendsReachesItsJavaMethodInOrder) {
    makeHost();
    makeReceiver();
    // The listener is empty because only the outgoing call matters here; no reply is sent in this
    // test.
    AdvertisingSystem::Control(AD::ChannelInfo, [](ChannelObj) {});
    AdvertisingSystem::SendAdCommand(AD::iconNative, "right_top_50_20");
    AdvertisingSystem::SendAdCommand(AD::Native, "144");
    AdvertisingSystem::Control(AD::Native, "101");
    // The extra true picks the Java method with the Test prefix, with the same argument: "101"
    // goes to ADShowNative without it and to TestADShowNative with it.
    AdvertisingSystem::Control(AD::Native, "101", true);
    AdvertisingSystem::Control(AD::Native, "102");
    AdvertisingSystem::Control(AD::Native, "102", true);
    AdvertisingSystem::Control(AD::Native, "103");
    AdvertisingSystem::Control(AD::Native, "107");
    AdvertisingSystem::Control(AD::Yscl);
    AdvertisingSystem::Control(AD::MoreExciting);
    AdvertisingSystem::Control(AD::Quit);
    AdvertisingSystem::Control(AD::Interstitial, true);
    AdvertisingSystem::Control(AD::Video, "one", [](bool) {});
    AdvertisingSystem::Control(AD::Video, "one", true, [](bool) {});
    AdvertisingSystem::Control(AD::Alert, kAlertText);

    // Seventeen entries: onReady from the receiver's start, then one for each of the sixteen
    // commands above. The names are compared letter for letter because the host finds the Java
    // method by exactly this name, so showIconNavtive has to keep its spelling on both sides.
    // Commands without a text arrive with an empty string.
    const Calls expected{
        {"onReady", ""},           {"onChannelInfo", ""},      {"showIconNavtive", "right_top_50_20"},
        {"ADShowNative", "144"},   {"ADShowNative", "101"},    {"TestADShowNative", "101"},
        {"ADShowNative", "102"},   {"TestADShowNative", "102"}, {"ADShowNative", "103"},
        {"ADShowNative", "107"},   {"YinSiZhengCe", ""},       {"ADShowMoreExciting", ""},
        {"ADShowQuit", ""},        {"TestADInterstitial", ""}, {"ADShowVideo", "one"},
        {"TestADShowVideo", "one"}, {"ADShowAlert", kAlertText},
    };
    EXPECT_EQ(jvm::takeCalls(), expected);
}

// The alert's text is UTF-8 in the game and UTF-16 in Java: every character arrives as itself,
// Chinese, English and odd characters alike, none cut or doubled.
TEST_F(JniHostTest, AnAlertsTextReachesJavaAsTheSameCharacters) {
    makeHost();
    makeReceiver();
    // The first text is 6 characters: 18 bytes in UTF-8 but 6 units in UTF-16, so a length carried
    // over from one form to the other would cut it or add to it.
    for (const char* text : {"\u606D\u559C\u83B7\u5F97\u5956\u52B1", "Reward received", kAlertText}) {
        SCOPED_TRACE(text);
        // Drops what came before, onReady in the first round, so that exactly one call is left to
        // look at.
        jvm::takeCalls();
        AdvertisingSystem::Control(AD::Alert, text);
        const auto calls = jvm::takeCalls();
        // An assertion that stops the test, because calls[0] below does not exist when nothing
        // arrived.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], std::make_pair(std::string("ADShowAlert"), std::string(text)));
    }
}

TEST_F(JniHostTest, AHostWithoutTheTestMethodStillGetsTheCallBeforeItAndTheGameGoesOn) {
    // Replaces the activity from SetUp with one that has ADShowNative and ADShowQuit but no
    // TestADShowNative.
    jvm::setActivity("eightbooks/testhost/PartialActivity");
    eb::JniHost& host = makeHost();
    AdvertisingSystem::Control(AD::Native, "102");
    AdvertisingSystem::Control(AD::Native, "102", true);
    AdvertisingSystem::Control(AD::Quit);

    // No receiver was made, so there is no onReady. The failed middle command leaves no entry and
    // does not hold back ADShowQuit after it.
    EXPECT_EQ(jvm::takeCalls(), (Calls{{"ADShowNative", "102"}, {"ADShowQuit", ""}}));
    EXPECT_EQ(t.world.log.count(eb::LogLevel::Error), 0);
    // A method the activity lacks costs one warning and no error when the command comes from the
    // game.
    EXPECT_EQ(t.world.log.count(eb::LogLevel::Warning), 1);
    EXPECT_EQ(t.logCount("host call TestADShowNative failed: the host activity has no method void TestADShowNative(String)"), 1);
    // Asked directly, the host hands the reason back in its result. It holds both the readable
    // sentence and the name of the Java error behind it.
    const eb::HostResult direct = host.send("TestADShowNative", "102");
    EXPECT_FALSE(direct.ok);
    EXPECT_NE(direct.error.find("no method void TestADShowNative(String)"), std::string::npos) << direct.error;
    EXPECT_NE(direct.error.find("NoSuchMethodError"), std::string::npos) << direct.error;
}

TEST_F(JniHostTest, AFailedCallSaysWhyClearsTheExceptionAndTheNextCallGoesThrough) {
    // One row for each way a call can fail. The first four rows fail because of the activity or
    // the method name, and a good activity with a good name cures them. The last two fail because
    // of the player class in the settings, which no change of activity can cure.
    const struct {
        const char* what;
        const char* activity;
        eb::JniHostSettings settings;
        const char* method;
        const char* says;
    } cases[] = {
        {"throwing method", "eightbooks/testhost/ThrowingActivity", kTestPlayer, "ADShowNative",
         "threw java.lang.IllegalStateException: no network for 101"},
        {"missing method", "eightbooks/testhost/ThrowingActivity", kTestPlayer, "ADShowQuit", "no method void ADShowQuit(String)"},
        {"no activity", nullptr, kTestPlayer, "ADShowNative", "currentActivity is null"},
        {"not a method name", "eightbooks/testhost/FullActivity", kTestPlayer, "AD Show", "is not a Java method name"},
        {"unknown player class", "eightbooks/testhost/FullActivity", {"eightbooks.testhost.NoSuchPlayer", "java.lang.Object"},
         "ADShowNative", "player class eightbooks/testhost/NoSuchPlayer was not found"},
        {"mistyped activity field", "eightbooks/testhost/FullActivity", {"eightbooks.testhost.MistypedPlayer", "java.lang.Object"},
         "ADShowNative", "has no static field currentActivity of type java/lang/Object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the host is made and before the call; a null name leaves currentActivity null
        // for the "no activity" row.
        jvm::setActivity(c.activity);
        eb::JniHost& host = makeHost(c.settings);
        // The argument shows up again in the first row's text, "no network for 101", which proves
        // that the Java exception's own message is passed on.
        const eb::HostResult result = host.send(c.method, "101");
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
        // Most JNI functions may not be called while an exception is pending, so one left behind
        // here would spoil the next call on this thread.
        EXPECT_FALSE(jvm::env()->ExceptionCheck());

        jvm::setActivity("eightbooks/testhost/FullActivity");
        // problem() is empty when the host itself is usable. The next call must then succeed, and
        // with a faulty player class it must go on failing instead of seeming to work.
        const bool reachable = host.problem().empty();
        EXPECT_EQ(host.send("ADShowNative", "after").ok, reachable);
        if (reachable) {
            EXPECT_EQ(jvm::takeCalls(), (Calls{{"ADShowNative", "after"}}));
        }
    }
}

TEST_F(JniHostTest, APlayerClassWithoutTheReplyMethodIsLoggedAndCommandsStillGoOut) {
    JNIEnv* e = jvm::env();
    e->PushLocalFrame(4);
    jclass silent = jvm::findClass("eightbooks/testhost/SilentPlayer");
    // setActivity() fills only TestPlayer's field, so the same activity is put into SilentPlayer's
    // field by hand; otherwise the send below would fail for want of an activity.
    e->SetStaticObjectField(silent, e->GetStaticFieldID(silent, "currentActivity", "Ljava/lang/Object;"), jvm::activityLocal());
    // Releases the class and activity references taken above. The activity itself stays alive
    // through the static fields that hold it.
    e->PopLocalFrame(nullptr);

    eb::JniHost& host = makeHost({"eightbooks.testhost.SilentPlayer", "java.lang.Object"});
    // Nothing has been sent yet: the missing reply method is noticed and logged while the host is
    // being made.
    EXPECT_TRUE(t.logged("declares no static native boolean replyToGame(String, String, String)"));
    EXPECT_TRUE(host.send("ADShowNative", "101").ok);
    EXPECT_EQ(jvm::takeCalls(), (Calls{{"ADShowNative", "101"}}));
}

TEST_F(JniHostTest, LocalReferencesAreReleasedOnEveryPath) {
    jvm::setActivity("eightbooks/testhost/ThrowingActivity");
    JNIEnv* e = jvm::env();
    e->PushLocalFrame(4);
    jclass replies = jvm::findClass("eightbooks/testhost/Replies");
    // Hands the activity to the Java helper, which is asked at the end whether it has been
    // collected.
    e->CallStaticVoidMethod(replies, e->GetStaticMethodID(replies, "watch", "(Ljava/lang/Object;)V"), jvm::activityLocal());
    jvm::check("watch");
    // The test's own references must go as well, or they would keep the activity alive and the
    // test would blame the host.
    e->PopLocalFrame(nullptr);

    eb::JniHost& host = makeHost();
    // Each round takes three paths through send(): a call that succeeds, one whose method throws
    // and one whose method does not exist. A reference kept on just one of them is enough to fail
    // the test.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(host.send("onReady", "").ok);
        EXPECT_FALSE(host.send("ADShowNative", "101").ok);  // throws
        EXPECT_FALSE(host.send("ADShowQuit", "").ok);       // missing
    }
    // Clears the player's own reference, so that after this only a leaked one can still hold the
    // activity. It also opens the fourth path, a send with no activity.
    jvm::setActivity(nullptr);
    EXPECT_FALSE(host.send("onReady", "").ok);  // no activity

    // This thread stays attached: a local reference kept by any path would hold the activity.
    e->PushLocalFrame(4);
    // Looked up again because the first reference ended with its frame above; using the old one
    // would be a JNI error.
    replies = jvm::findClass("eightbooks/testhost/Replies");
    const bool collected = e->CallStaticBooleanMethod(replies, e->GetStaticMethodID(replies, "collected", "()Z"));
    jvm::check("collected");
    e->PopLocalFrame(nullptr);
    EXPECT_TRUE(collected) << "the activity is still referenced after the calls";
}

TEST_F(JniHostTest, TextCrossesAsUnicodeBothWays) {
    makeHost();
    makeReceiver();
    // Drops onReady, so that the send below is the only call in the activity's list.
    jvm::takeCalls();
    // Holds the two cases in which JNI's modified UTF-8 differs from plain UTF-8: a character
    // beyond U+FFFF and a zero character. The string is joined from pieces because a literal would
    // end at the zero.
    const std::string text = std::string("\u7f51\u7edc \U0001F600 a") + '\0' + "b";
    ASSERT_TRUE(link.send("ADShowNative", text).ok);

    // Read on the Java side as UTF-16 code units, not through our converter.
    JNIEnv* e = jvm::env();
    e->PushLocalFrame(8);
    jobject activity = jvm::activityLocal();
    jclass cls = jvm::findClass("eightbooks/testhost/RecordingActivity");
    // Calls the Java method directly instead of jvm::takeCalls(), which would turn the text back
    // into bytes before it could be looked at.
    auto list = static_cast<jobjectArray>(e->CallObjectMethod(activity, e->GetMethodID(cls, "takeCalls", "()[Ljava/lang/String;")));
    jvm::check("takeCalls");
    // Entry 1 is the text of the one call made since the list was emptied.
    auto sent = static_cast<jstring>(e->GetObjectArrayElement(list, 1));
    // GetStringLength counts UTF-16 units, and GetStringRegion copies exactly that many with no
    // terminator. The copy in raw is still valid after the frame is popped.
    std::vector<jchar> raw(static_cast<std::size_t>(e->GetStringLength(sent)));
    e->GetStringRegion(sent, 0, static_cast<jsize>(raw.size()), raw.data());
    e->PopLocalFrame(nullptr);
    // Nine units: two Chinese characters, a space, two for the emoji's surrogate pair, a space, a,
    // the zero and b. The length is given because the zero at index 7 would otherwise end the
    // literal.
    EXPECT_EQ(std::u16string(raw.begin(), raw.end()), std::u16string(u"\u7f51\u7edc \U0001F600 a\0b", 9));

    // Seven units in the other direction: two characters, a space, a surrogate pair, the zero and
    // the exclamation mark.
    ASSERT_TRUE(jvm::reply("AdReceiver", "callFail", std::u16string(u"\u5931\u8d25 \U0001F4A5\0!", 7)));
    // The reply is only queued until now; the step hands it to the receiver, which writes the line
    // checked next.
    t.step();
    EXPECT_TRUE(t.logged(std::string("err：\u5931\u8d25 \U0001F4A5") + '\0' + "!"));
}

TEST_F(JniHostTest, RepliesGoToTheNewestHostAndAreRefusedWhenNoneIsLeft) {
    makeHost();
    makeHost();  // replaces the first: its end must not cut the new one off
    // True means that the reply was accepted into the queue. No receiver and no step are needed,
    // as only the number of waiting messages is checked.
    EXPECT_TRUE(jvm::reply("AdReceiver", "callMsg", u"x"));
    EXPECT_EQ(t.world.messages.pending(), 1u);
    // Takes the JNI host out of the link. Java can still call the reply method, but no host is
    // there to take the text, so the answer is false.
    link.install(std::make_unique<eb::RecordingHost>());
    EXPECT_FALSE(jvm::reply("AdReceiver", "callMsg", u"x"));
    // Still the one message from before: the refused reply added nothing, and removing the host
    // did not discard what was already waiting.
    EXPECT_EQ(t.world.messages.pending(), 1u);
}

TEST_F(JniHostTest, AReplyOverTheCapIsRefusedBeforeItsTextIsReadAndSaidOnce) {
    makeHost();
    makeReceiver();
    // Starts the count at zero, so that the error counted below can come only from the replies.
    t.world.log.clear();
    // One unit over the cap: 65537 letters, each a single byte in UTF-8. The size goes just past
    // the limit to pin the edge.
    const std::u16string huge(eb::MessageQueue::kMaxMessageBytes + 1, u'x');
    // Java is told true even though the text is dropped. The refusal shows only in the game's log.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(jvm::reply("AdReceiver", "callChannel", huge));
    EXPECT_EQ(t.world.messages.pending(), 0u);
    // The step writes the report. Three refusals become one error line with their number and the
    // first message's names, so a flood of large replies cannot flood the log.
    t.step();
    EXPECT_EQ(t.world.log.count(eb::LogLevel::Error), 1);
    EXPECT_TRUE(t.logged("3 host message(s) over 65536 bytes refused, the first 'callChannel' for 'AdReceiver'"));
    EXPECT_FALSE(t.logged("callChannel 接收成功")) << "never delivered";
}

namespace {

// Thread.activeCount counts the live threads in the caller's thread group and its subgroups. A
// native thread that is attached without naming a group joins the main one, so one left attached
// raises this number.
int javaThreads() {
    JNIEnv* e = jvm::env();
    e->PushLocalFrame(4);
    jclass thread = jvm::findClass("java/lang/Thread");
    const jint count = e->CallStaticIntMethod(thread, e->GetStaticMethodID(thread, "activeCount", "()I"));
    jvm::check("Thread.activeCount");
    e->PopLocalFrame(nullptr);
    return count;
}

}  // namespace

// A native thread left attached when it ends keeps its Java thread for the VM's life.
TEST_F(JniHostTest, EveryThreadTheHostAttachedIsDetachedByTheTimeItEnds) {
    // Compared as a difference, because the VM may have other threads running that do not concern
    // the test.
    const int before = javaThreads();
    std::unique_ptr<eb::JniHost> outlivesItsThread;
    for (bool endsOnItsThread : {true, false}) {
        SCOPED_TRACE(endsOnItsThread ? "the host ends on its thread" : "the host outlives its thread");
        // The host is made inside the thread because it must be used on the thread that made it.
        // It is not installed in the link, so this test alone decides when it ends. The join makes
        // sure the thread is over before the count is taken.
        std::thread([&] {
            auto host = std::make_unique<eb::JniHost>(t.world, jvm::vm(), kTestPlayer);
            EXPECT_TRUE(host->send("ADShowNative", "101").ok);
            // When this is skipped, the host is destroyed at the end of the lambda, still on its
            // own thread. When it runs, the host lives on after the thread has ended.
            if (!endsOnItsThread) outlivesItsThread = std::move(host);
        }).join();
        // In the second round the host still exists here, so the detaching has to hang on the end
        // of the thread and not only on the host's destructor.
        EXPECT_EQ(javaThreads(), before);
    }
    // Destroys the host on the main thread, after the thread it was made on has gone.
    outlivesItsThread.reset();
    EXPECT_EQ(jvm::takeCalls(), (Calls{{"ADShowNative", "101"}, {"ADShowNative", "101"}}));
}

TEST_F(JniHostTest, SendingFromAThreadOtherThanTheHostsStopsTheProcess) {
    // The threadsafe style runs the test program again for the child process, so the child gets a
    // VM of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the VM's threads do not survive a plain fork
    eb::JniHost& host = makeHost();
    // The host belongs to the main thread, and the send comes from another. The pattern is a
    // regular expression matched against the child's error output, hence the escaped brackets.
    EXPECT_DEATH(std::thread([&] { (void)host.send("ADShowNative", "101"); }).join(),
                 "JniHost::send\\('ADShowNative'\\) called from a thread other than the one that made the host");
}

// ---- The receiver's edge cases, with the replies coming from Java ----------------------

class JniRepliesTest : public JniHostTest {
protected:
    // Each test starts with a running receiver but with no recorded calls and an empty log,
    // onReady included. Tests below rely on that when they expect exactly one log line or no call
    // at all.
    void SetUp() override {
        JniHostTest::SetUp();
        makeHost();
        receiver = &makeReceiver();
        jvm::takeCalls();
        t.world.log.clear();
    }
    // Posts the reply and steps once, so the handler has run when this returns. The assertion
    // leaves only this helper; the calling test is marked as failed but goes on.
    void javaReply(const char* handler, const std::u16string& text) {
        ASSERT_TRUE(jvm::reply("AdReceiver", handler, text));
        t.step();
    }
    AdAndroidMessage* receiver = nullptr;
};

TEST_F(JniRepliesTest, OnlyTheSecondOfTwoVideoListenersIsCalledOnceWithTrue) {
    std::vector<std::pair<int, bool>> heard;
    // This listener is replaced by the next one before any reply comes, so it is dropped without
    // being told anything.
    AdvertisingSystem::Control(AD::Video, "one", [&](bool ok) { heard.emplace_back(1, ok); });
    AdvertisingSystem::Control(AD::Video, "one", true, [&](bool ok) { heard.emplace_back(2, ok); });
    javaReply("callMsg", u"ok");
    // The first reply used the listener up, so this one finds nobody to call. The list stays at
    // the single entry {2, true}.
    javaReply("callMsg", u"ok");
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{2, true}}));
}

TEST_F(JniRepliesTest, AnEmptyCallMsgOnlyLogsAndAFollowingCallFailAnswersWithFalse) {
    std::vector<bool> heard;
    AdvertisingSystem::Control(AD::Video, "one", [&](bool ok) { heard.push_back(ok); });
    t.world.log.clear();
    // An empty text is not taken as an answer: it is logged, and the listener stays pending. That
    // is why callFail below can still reach it, with false.
    javaReply("callMsg", u"");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(t.logged("接收成功"));
    javaReply("callFail", u"no fill");
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_TRUE(t.logged("err：no fill"));
}

TEST_F(JniRepliesTest, CallFailWithNothingPendingOnlyWritesItsLine) {
    javaReply("callFail", u"late");
    // Exactly one line, with the log emptied in SetUp: neither a warning about the missing
    // listener nor anything else is written.
    ASSERT_EQ(t.world.log.lines().size(), 1u);
    EXPECT_EQ(t.world.log.lines()[0].text, "err：late");
}

TEST_F(JniRepliesTest, ADShowNativeWithAListenerLeavesThePendingVideoListener) {
    std::vector<int> heard;
    AdvertisingSystem::Control(AD::Video, "one", [&](bool) { heard.push_back(1); });
    // The listener given with Native is never called, and it must not take the place of the
    // waiting video listener. The reply therefore adds 1 and not 2.
    AdvertisingSystem::Control(AD::Native, "101", [&](bool) { heard.push_back(2); });
    javaReply("callMsg", u"ok");
    EXPECT_EQ(heard, std::vector<int>{1});
}

TEST_F(JniRepliesTest, ChannelRepliesReachTheChannelListener) {
    // The order of the rows matters: the empty reply is answered from what the receiver has
    // stored, so it has to come before the full reply fills those fields.
    const struct {
        const char* what;
        std::u16string message;
        ChannelObj expected;
    } cases[] = {
        {"empty: the stored defaults", u"", ChannelObj(game::Channel::Null, "", false, false, false, false)},
        {"huawei_o", uR"({"channelName":"huawei_o","mail":"kf@example.cn","moreGames":true,"ysclBtn":false,"showMail":true,"showAdIcon":false})",
         ChannelObj(game::Channel::huawei_o, "kf@example.cn", true, false, true, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ChannelObj> heard;
        AdvertisingSystem::Control(AD::ChannelInfo, [&](ChannelObj settings) { heard.push_back(settings); });
        javaReply("callChannel", c.message);
        // One reply gives one answer; the assertion also guards heard[0].
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], c.expected);
        // The listener is cleared once it has been answered, so a later channel reply would not
        // call it again.
        EXPECT_FALSE(receiver->ActionCh);
    }
    // Read after the loop, so this is what the huawei_o reply of the last row left in the
    // receiver.
    EXPECT_EQ(static_cast<int>(receiver->initChannel), 3);
}

TEST_F(JniRepliesTest, ASecondReceiverDestroysItselfResetsNothingAndSendsNoReady) {
    // Values that differ from a fresh receiver's, so that a reset by the second one would show.
    receiver->mail = "kept";
    receiver->showAdIcon = true;
    auto& second = t.world.create("AdReceiver 2");
    second.add<AdAndroidMessage>();
    // The second receiver starts and removes itself within this step, so the reference above must
    // not be used afterwards.
    t.step();

    EXPECT_TRUE(t.logged("销毁自身"));
    EXPECT_EQ(t.world.find("AdReceiver 2"), nullptr);
    EXPECT_EQ(AdAndroidMessage::Instance.get(), receiver);
    EXPECT_EQ(receiver->mail, "kept");
    EXPECT_TRUE(receiver->showAdIcon);
    // A second onReady would tell Java that the game had started again.
    EXPECT_EQ(jvm::takeCalls(), Calls{});
}

namespace {

// Records what arrives and when: a reply delivered in the middle of a frame, or off the main
// thread, would show up here.
class ReplyProbe : public eb::Behaviour {
public:
    // What one delivery looked like: the text, the world's frame number, how many frame() calls
    // the probe had behind it, and whether it ran on the main thread.
    struct Heard {
        std::string text;
        long frame;
        long framesRun;
        bool mainThread;
    };
    std::vector<Heard> heard;
    long framesRun = 0;
    // Taken when the probe is made, so the probe has to be created on the main thread for the
    // comparison to mean anything.
    std::thread::id mainThread = std::this_thread::get_id();

    ReplyProbe() {
        onMessage("callFail", [this](const std::string& text) {
            // Only records. The checks come after the run, where a failure can stop the test.
            heard.push_back({text, world().time.frameCount, framesRun, std::this_thread::get_id() == mainThread});
        });
    }
    void frame() override { ++framesRun; }
};

}  // namespace

TEST_F(JniHostTest, TenThousandRepliesFromFourJavaThreadsArriveOnceInOrderAndBetweenFrames) {
    constexpr int kThreads = 4, kEach = 2500;
    makeHost();
    ReplyProbe& probe = t.world.create("Probe").add<ReplyProbe>();
    // Starts the probe before any reply is posted, so that its handler is in place for the first
    // one.
    t.step();

    JNIEnv* e = jvm::env();
    e->PushLocalFrame(8);
    jclass replies = jvm::findClass("eightbooks/testhost/Replies");
    // Starts the Java threads and returns while they post. The class and both strings belong to
    // the local frame, which stays open until the threads have been joined.
    e->CallStaticVoidMethod(replies, e->GetStaticMethodID(replies, "start", "(IILjava/lang/String;Ljava/lang/String;)V"),
                            kThreads, kEach, e->NewStringUTF("Probe"), e->NewStringUTF("callFail"));
    jvm::check("start");
    const jmethodID running = e->GetStaticMethodID(replies, "running", "()Z");
    // Frames run while the threads post; bounded so a lost reply cannot hang the test.
    for (int frames = 0; frames < 1'000'000; ++frames) {
        const bool busy = e->CallStaticBooleanMethod(replies, running);
        jvm::check("running");
        if (!busy) break;
        t.step();
    }
    // Waits for the threads to finish and returns how many of their replies were turned away,
    // which must be none.
    const jint refused = e->CallStaticIntMethod(replies, e->GetStaticMethodID(replies, "join", "()I"));
    jvm::check("join");
    e->PopLocalFrame(nullptr);
    // Delivers what was posted after the last step in the loop. Without it the final replies could
    // still be waiting, and the count below would fall short.
    t.step();

    EXPECT_EQ(refused, 0);
    ASSERT_EQ(probe.heard.size(), static_cast<std::size_t>(kThreads * kEach));
    // A missing entry starts at 0, so the first number expected from each thread is 0.
    std::map<int, int> next;
    for (const auto& h : probe.heard) {
        const auto colon = h.text.find(':');
        ASSERT_NE(colon, std::string::npos) << h.text;
        // The text is the thread and its running number with a colon between them: "2:17" must
        // arrive when next[2] is 17 and moves it to 18. A repeated reply would give a lower number
        // and a lost one a higher number.
        const int thread = std::stoi(h.text.substr(0, colon));
        const int seq = std::stoi(h.text.substr(colon + 1));
        ASSERT_EQ(seq, next[thread]) << "thread " << thread << " out of order or repeated";
        ++next[thread];
        ASSERT_TRUE(h.mainThread);
        // The frame number has already moved on, but the probe's frame() has not yet run for it. A
        // reply delivered in frame 2 finds framesRun at 1; had it come after the callback, it
        // would find 2.
        ASSERT_EQ(h.framesRun, h.frame - 1) << "delivered after the frame's callbacks had begun";
    }
    EXPECT_EQ(next.size(), static_cast<std::size_t>(kThreads));
}

// ---- Questions: the display cut-out and the folder of the player's files -----------------

namespace {

// What FullActivity answers from now on: insets (null: a null array) or the files folder.
void answerInsets(const std::vector<int>* values) {
    JNIEnv* e = jvm::env();
    e->PushLocalFrame(8);
    jintArray array = nullptr;
    if (values) {
        // Copied because JNI takes an array of jint, which need not be the same type as int.
        const std::vector<jint> ints(values->begin(), values->end());
        array = e->NewIntArray(static_cast<jsize>(ints.size()));
        e->SetIntArrayRegion(array, 0, static_cast<jsize>(ints.size()), ints.data());
    }
    // The method is looked up in FullActivity, so the current activity must be one. With any other
    // the call would be a JNI error, which is why callers check or set the activity first.
    jclass full = jvm::findClass("eightbooks/testhost/FullActivity");
    e->CallVoidMethod(jvm::activityLocal(), e->GetMethodID(full, "answerInsets", "([I)V"), array);
    jvm::check("answerInsets");
    e->PopLocalFrame(nullptr);
}
// For a list written in place: {120, 0, 0, 0} becomes a vector whose address is good for the
// length of the call. A null pointer goes to the overload above and means a null array.
void answerInsets(std::vector<int> values) { answerInsets(&values); }

// A null folder is passed on as a Java null, which is a different answer from an empty text.
void answerFilesFolder(const char* folder) {
    JNIEnv* e = jvm::env();
    e->PushLocalFrame(8);
    jclass full = jvm::findClass("eightbooks/testhost/FullActivity");
    e->CallVoidMethod(jvm::activityLocal(), e->GetMethodID(full, "answerFilesFolder", "(Ljava/lang/String;)V"),
                      folder ? e->NewStringUTF(folder) : nullptr);
    jvm::check("answerFilesFolder");
    e->PopLocalFrame(nullptr);
}

// Where a control placed in the safe area in dp finds its frame.
eb::Rect safeFrame(const eb::World& world) { return eb::GuiPlace{eb::GuiUnits::Dp, eb::GuiArea::Safe}.frame(world.screen); }

const char* const kNoInsets = "safe area: the host's safeInsets gives no insets";

}  // namespace

TEST_F(JniHostTest, TheActivitysCutOutReachesTheLayoutAndMovesWhenThePhoneTurns) {
    makeHost();
    t.world.screen = {2400, 1080};
    answerInsets({120, 0, 0, 0});  // left, top, right, bottom
    auto& area = t.world.system<eb::SafeArea>();
    // With empty settings the insets seen next can only have come from the host.
    area.followHost({});
    // x, y, width and height: 120 pixels off the left leave 2400 - 120 = 2280 in width.
    EXPECT_EQ(safeFrame(t.world), (eb::Rect{120, 0, 2280, 1080}));

    // Turned to the other landscape: the cut-out is at the right edge now, the size the same.
    answerInsets({0, 0, 120, 0});
    // The world's size is the same in both landscapes, so a change of size cannot serve as the
    // signal; this call asks the host again.
    area.screenChanged();
    EXPECT_EQ(safeFrame(t.world), (eb::Rect{0, 0, 2280, 1080}));
    answerInsets({0, 90, 0, 30});
    area.screenChanged();
    // The rectangle counts y from the bottom: the lower inset gives y = 30, and the height is 1080
    // - 90 - 30 = 960.
    EXPECT_EQ(safeFrame(t.world), (eb::Rect{0, 30, 2400, 960}));
    EXPECT_EQ(t.logCount("safe area from the host: left 0, top 90, right 0, bottom 30 px"), 1);
    EXPECT_EQ(t.world.log.count(eb::LogLevel::Warning), 0);
}

TEST_F(JniHostTest, WithoutTheCutOutFromTheHostTheSettingsInsetsStayWithOneLine) {
    // The last list passes the check on single values, as 1200 is within 4000, but left and right
    // together take all 2400 pixels of the width.
    const std::vector<int> three{1, 2, 3}, negative{-5, 0, 0, 0}, huge{0, 0, 99999, 0}, everything{1200, 0, 1200, 0};
    const struct {
        const char* what;
        const char* activity;
        const std::vector<int>* answer;  // FullActivity's; null: a null array
        const char* says;
    } cases[] = {
        {"no such method", "eightbooks/testhost/PartialActivity", nullptr, "no method int[] safeInsets()"},
        {"it throws", "eightbooks/testhost/ThrowingActivity", nullptr, "threw java.lang.IllegalStateException: no window yet"},
        {"null", "eightbooks/testhost/FullActivity", nullptr, "answered null"},
        {"three numbers", "eightbooks/testhost/FullActivity", &three, "answered 3 numbers, not 4 (left, top, right, bottom)"},
        {"negative", "eightbooks/testhost/FullActivity", &negative, "its left inset -5 is not 0 to 4000 pixels"},
        {"absurd", "eightbooks/testhost/FullActivity", &huge, "its right inset 99999 is not 0 to 4000 pixels"},
        {"the whole screen", "eightbooks/testhost/FullActivity", &everything,
         "its insets (1200, 0, 1200, 0) leave nothing of the 2400x1080 screen"},
    };
    // The fields run left, right, top, bottom, while the host answers left, top, right, bottom.
    // Four different values make a mix-up of the two orders visible.
    const eb::SafeInsets settings{30, 40, 0, 10};  // left, right, top, bottom
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        jvm::setActivity(c.activity);
        // Only FullActivity can be told what to answer; the other two fail by lacking the method
        // or by throwing.
        if (std::string(c.activity).ends_with("FullActivity")) answerInsets(c.answer);
        // A new world for each row, so that the log counts below start at zero and no insets are
        // left from the row before.
        eb::TestWorld w;
        w.world.screen = {2400, 1080};
        // Installed before followHost(), which puts the question to whichever host the link then
        // holds.
        w.world.system<eb::HostLink>().install(std::make_unique<eb::JniHost>(w.world, jvm::vm(), kTestPlayer));
        auto& area = w.world.system<eb::SafeArea>();
        area.followHost(settings);
        area.screenChanged();  // a turn with the same fault says nothing more
        EXPECT_EQ(w.world.screen.safe, settings);
        EXPECT_FALSE(jvm::env()->ExceptionCheck());
        EXPECT_EQ(w.logCount(kNoInsets), 1);
        EXPECT_EQ(w.logCount(c.says), 1);
        EXPECT_EQ(w.logCount("left 30, top 0, right 40, bottom 10 px stay"), 1);
        // The three texts counted above stand in one and the same line: a single warning or error
        // covers the fault, its reason and the insets that stay.
        EXPECT_EQ(w.world.log.count(eb::LogLevel::Warning) + w.world.log.count(eb::LogLevel::Error), 1);
    }
}

TEST_F(JniHostTest, AGoodCutOutThenABadOneGoesBackToTheSettingsInsets) {
    makeHost();
    t.world.screen = {2400, 1080};
    answerInsets({120, 0, 0, 0});
    auto& area = t.world.system<eb::SafeArea>();
    area.followHost({0, 0, 0, 24});
    answerInsets({0, 0, -1, 0});
    area.screenChanged();
    // Back to the settings' 24 at the bottom. The earlier 120 on the left is dropped too, since it
    // described the screen before the turn.
    EXPECT_EQ(t.world.screen.safe, (eb::SafeInsets{0, 0, 0, 24}));
    EXPECT_EQ(t.logCount(kNoInsets), 1);
}

TEST_F(JniHostTest, TheFilesFolderIsAskedAsATextAndANullAnswerFails) {
    // No receiver is needed, as the question is answered directly in the call and not through the
    // message queue.
    eb::JniHost& host = makeHost();
    std::string folder;
    answerFilesFolder("/storage/emulated/0/Android/data/com.eightbooks.app/files");
    ASSERT_TRUE(host.askText("externalFilesFolder", folder).ok);
    EXPECT_EQ(folder, "/storage/emulated/0/Android/data/com.eightbooks.app/files");
    answerFilesFolder(nullptr);
    // A null answer is a failure with a reason, so a caller cannot take it for a folder with an
    // empty name.
    const eb::HostResult null = host.askText("externalFilesFolder", folder);
    EXPECT_FALSE(null.ok);
    EXPECT_NE(null.error.find("answered null"), std::string::npos) << null.error;
    jvm::setActivity("eightbooks/testhost/PartialActivity");
    const eb::HostResult missing = host.askText("externalFilesFolder", folder);
    EXPECT_NE(missing.error.find("no method String externalFilesFolder()"), std::string::npos) << missing.error;
    EXPECT_FALSE(jvm::env()->ExceptionCheck());
}
