#include <gtest/gtest.h>

#include "app/Options.h"

namespace app {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
    std::string error;
    const auto o = parseOptions({"--headless", "--frames", "120", "--seed", "9", "--dt", "0.02", "--scene", "Menu"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_FLOAT_EQ(o->dt, 0.02f);
    EXPECT_EQ(o->scene, "Menu");
}

TEST(OptionsTest, RefusesBadValuesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs"},
        {{"--frames", "-3"}, "whole number of frames"},
        {{"--frames", "12x"}, "whole number of frames"},
        {{"--seed", "-1"}, "--seed takes"},
        {{"--dt", "0"}, "--dt takes"},
        {{"--dt", "nan"}, "--dt takes"},
        {{"--fly"}, "unknown option '--fly'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace app
