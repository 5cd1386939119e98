// Web addresses: only http(s) settings, opened by their name.

#include <string>

#include <gtest/gtest.h>

#include "engine/platform/UrlOpener.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// Checks that UrlOpener keeps only http and https addresses under a setting's name, and opens them
// by that name alone. A name leads to its stored address, which goes to the backend, and a success
// is recorded in opened(). The second test swaps the backend for a function that notes the address
// and gives a chosen answer.
TEST(UrlOpenerTest, OnlyWebAddressesAreSettings) {
    struct Case {
        const char* address;
        bool ok;
    };
    // A web scheme is not enough: the host may not be empty, and spaces or quotes are refused.
    const Case cases[] = {
        {"https://www.example.com/games", true}, {"http://example.com", true},
        {"ftp://example.com", false},            {"file:///etc/passwd", false},
        {"https://", false},                     {"https:///path", false},
        {"https://example.com/a b", false},      {"https://example.com/\"; rm -rf /", false},
        {"javascript:alert(1)", false},          {"", false},
    };
    for (const Case& c : cases) {
        // A new world for each address, so that no setting or log line from an earlier case is
        // seen.
        TestWorld t;
        auto& opener = t.world.system<UrlOpener>();
        EXPECT_EQ(opener.setAddress("site", c.address), c.ok) << c.address;
        EXPECT_EQ(opener.address("site") != nullptr, c.ok) << c.address;
        EXPECT_EQ(t.logged("is not a web address"), !c.ok) << c.address;
    }
}

TEST(UrlOpenerTest, OpensTheAddressOfASetting) {
    TestWorld t;
    auto& opener = t.world.system<UrlOpener>();
    opener.setAddress("moreGames", "https://www.example.com/more");
    std::string asked;
    bool answer = true;
    // Captured by reference, so changing answer below changes the next result.
    opener.backend = [&](const std::string& a) {
        asked = a;
        return answer;
    };
    EXPECT_TRUE(opener.open("moreGames"));
    EXPECT_EQ(asked, "https://www.example.com/more");
    answer = false;
    EXPECT_FALSE(opener.open("moreGames"));
    EXPECT_TRUE(t.logged("the system could not open https://www.example.com/more"));
    // Emptied, so that an empty string afterwards proves the backend was not called.
    asked.clear();
    EXPECT_FALSE(opener.open("https://www.example.com/more"));  // an address is not a setting
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(t.logged("no web address is set for 'https://www.example.com/more'"));
    opener.backend = nullptr;
    EXPECT_TRUE(opener.open("moreGames"));  // headless: logged only
    // The two are the first open and the headless one; the unknown name is not counted either.
    EXPECT_EQ(opener.opened().size(), 2u);  // the failed one is not among them
}

}  // namespace
}  // namespace eb
