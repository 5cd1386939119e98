#include <string>

#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"

namespace eb {
namespace {

TEST(FieldLimitsTest, LimitsAllowTheirEndsAndSayWhatTheyAllow) {
    struct Case {
        Limits limits;
        double inside, outside;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {{0, 0.99, false, true}, 0.99, 1, "from 0 to 0.99"},
        {{0, 0.99, false, true}, 0, -0.01, "from 0 to 0.99"},
        {{0, inf, true, true}, 1e-30, 0, "above 0"},
        {{0.01, inf, false, true}, 0.01, 1e-12, "0.01 or more"},
        {{-inf, 5, false, true}, -1e30, 5.5, "5 or less"},
        {{}, 1e30, inf, "a finite number"},
        {{}, 0, std::nan(""), "a finite number"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.limits.allows(c.inside)) << c.text << ": " << c.inside;
        EXPECT_FALSE(c.limits.allows(c.outside)) << c.text << ": " << c.outside;
        EXPECT_EQ(c.limits.text(), c.text);
    }
}

// A value outside its field's limits refuses the whole file at load, naming the object, the
// component, the field and what it may be; the same file with the value inside them loads.
TEST(FieldLimitsTest, AValueOutsideItsLimitsRefusesTheFileNamingTheField) {
    game::registerGameComponents();
    struct Case {
        const char* component;  // one component entry, with the bad value
        const char* field;
        const char* says;
        const char* mended;     // the same entry with a value it takes
    };
    const Case cases[] = {
        // An acceleration this small made the first frame brake for ever.
        {R"({"type": "NavAgent", "acceleration": 1e-12})", "acceleration", "is 1e-12; it must be 0.01 or more",
         R"({"type": "NavAgent", "acceleration": 0.01})"},
        {R"({"type": "NavAgent", "speed": -1})", "speed", "is -1; it must be 0 or more", R"({"type": "NavAgent", "speed": 0})"},
        // A dead zone of 1 divides by zero when the output is normalised.
        {R"({"type": "Joystick", "deadZone": [0.2, 1]})", "deadZone", "value 2 is 1; it must be from 0 to 0.99",
         R"({"type": "Joystick", "deadZone": [0.2, 0.99]})"},
        {R"({"type": "Joystick", "deadZone": [-0.1, 0]})", "deadZone", "value 1 is -0.1; it must be from 0 to 0.99",
         R"({"type": "Joystick", "deadZone": [0, 0]})"},
        // The tilt's brackets: a threshold at their ends divides by zero.
        {R"({"type": "FPSControllerNEW", "moveTouchPad": "Holder", "tiltPositiveYAxis": 1})", "tiltPositiveYAxis", "must be from 0 to 0.999",
         R"({"type": "FPSControllerNEW", "moveTouchPad": "Holder", "tiltPositiveYAxis": 0})"},
        {R"({"type": "FPSControllerNEW", "moveTouchPad": "Holder", "tiltNegativeYAxis": 0})", "tiltNegativeYAxis", "must be above 0 and at most 1",
         R"({"type": "FPSControllerNEW", "moveTouchPad": "Holder", "tiltNegativeYAxis": 1})"},
        {R"({"type": "FPSControllerNEW", "moveTouchPad": "Holder", "tiltXAxisMinimum": 1})", "tiltXAxisMinimum", "must be from 0 to 0.999",
         R"({"type": "FPSControllerNEW", "moveTouchPad": "Holder", "tiltXAxisMinimum": 0.5})"},
    };
    auto scene = [](const char* component) {
        return std::string(R"({"objects": [{"name": "Holder", "components": [{"type": "Joystick"}], "children": [{"name": "Probe", "components": [)") + component +
               "]}]}]}";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        TestWorld t;
        const SceneBuild refused = loadSceneText(t.world, scene(c.component));
        ASSERT_EQ(refused.faults.size(), 1u) << faultsText(refused);
        const SceneFault& fault = refused.faults.front();
        EXPECT_EQ(fault.object, "Holder/Probe");
        EXPECT_EQ(fault.field, c.field);
        EXPECT_NE(fault.message.find(c.says), std::string::npos) << fault.text();
        EXPECT_TRUE(refused.roots.empty()) << "nothing of a refused file is left";
        const std::string entry = c.component;
        EXPECT_NE(entry.find("\"type\": \"" + fault.component + "\""), std::string::npos) << "names the component: " << fault.text();
        EXPECT_FALSE(fault.component.empty());

        TestWorld other;
        const SceneBuild mended = loadSceneText(other.world, scene(c.mended));
        EXPECT_TRUE(mended.ok()) << faultsText(mended);
    }
}

}  // namespace
}  // namespace eb
