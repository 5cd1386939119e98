// The classes of the death, map, flashlight and scare work are made by name and list the
// fields scene files set, under the names the scenes use.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Fields.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"

namespace game {
namespace {

// Writes down each field's name.
class NameRecorder : public eb::FieldVisitor {
public:
    // Names in the order the component visits its fields. They are stored as strings, so they stay
    // valid after the views passed in are gone.
    std::vector<std::string> names;

    // Each overload takes the value by reference but leaves it alone, so visiting a component with
    // this recorder changes nothing in it. A field of any kind listed here ends up as one plain
    // name, whatever its type.
    void field(std::string_view n, bool&) override { names.emplace_back(n); }
    void field(std::string_view n, int&) override { names.emplace_back(n); }
    void field(std::string_view n, float&) override { names.emplace_back(n); }
    void field(std::string_view n, std::string&) override { names.emplace_back(n); }
    void field(std::string_view n, glm::vec2&) override { names.emplace_back(n); }
    void field(std::string_view n, glm::vec3&) override { names.emplace_back(n); }
    void field(std::string_view n, glm::vec4&) override { names.emplace_back(n); }
    void field(std::string_view n, eb::Rect&) override { names.emplace_back(n); }
    void field(std::string_view n, std::vector<float>&) override { names.emplace_back(n); }
    void field(std::string_view n, std::vector<std::string>&) override { names.emplace_back(n); }
    // Neither the current value nor the allowed texts are kept, so this test would not notice a
    // changed set of choices.
    void choice(std::string_view n, int&, const std::vector<std::string_view>&) override { names.emplace_back(n); }
    void ref(std::string_view n, eb::RefField) override { names.emplace_back(n); }
    void refList(std::string_view n, eb::RefListField) override { names.emplace_back(n); }
    void asset(std::string_view n, eb::AssetField) override { names.emplace_back(n); }
    // The elements and the callback are both ignored: a list counts as one name however many
    // entries it has, and its size stays as it was.
    void assetList(std::string_view n, std::vector<eb::AssetField>, std::function<void(std::size_t)>) override {
        names.emplace_back(n);
    }
};

using Names = std::vector<std::string>;

// Checks names and order only. The type of a field is not compared, so turning a bool into an int
// under the same name would still pass here.
TEST(ScareAndReturnFieldsTest, EachClassIsMadeByNameAndListsItsSceneFields) {
    // Fills the registry that make reads below; without it a class from this table could not be
    // relied on to be found.
    registerGameComponents();
    const std::map<std::string, Names> expected = {
        {"startGameOverAds", {"blackScreen", "showingAds"}},
        {"soundEffects", {"washerLuckaHead", "clickMapOpen", "clickMapClose", "velmoraBigHead", "flashlightLjud"}},
        {"pressMapButton",
         {"soundEffectsHolder", "map", "mapActive", "mapUpvikt", "mapHopvikt", "joystick", "joystickRing", "HealthMeter",
          "flashlight", "flashlightMap", "footstepHolder", "booksCounter", "keyCounter", "flashlightButton",
          "flashlightDarkness", "optionButton", "flashlightOnOff"}},
        {"FlashlightButton",
         {"soundEffectsHolder", "FlashlightOff", "flashlightOn", "lightOn", "lightOff", "mom", "baby", "momEyeFront",
          "momEyeBack", "babyEyeFront", "babyEyeBack", "velmora", "mapButton"}},
        {"TriggerArea1", {"baby", "trigger1Active", "trigger2", "trigger3", "trigger4"}},
        {"TriggerArea2", {"mom", "trigger2Active", "trigger1", "trigger3", "trigger4"}},
        {"TriggerArea3", {"mom", "trigger3Active", "trigger1", "trigger2", "trigger4"}},
        {"TriggerArea4", {"baby", "trigger4Active", "trigger1", "trigger2", "trigger3"}},
        {"TriggerBigHead", {"bigHead", "soundHolder"}},
        {"TriggerMomFly", {"momFly"}},
        {"WashingMashineTrigger", {"Lucka", "luckaHead", "luckaNoHead", "soundEffectsHolder", "seeHead"}},
        {"selfDestructMomFly", {}},
    };
    eb::TestWorld t;
    // An entry with an empty list, such as selfDestructMomFly, is still a real check: the class
    // must be registered and must visit no field at all.
    for (const auto& [name, fields] : expected) {
        // Each component sits on its own object, named after the class, so no two of them share
        // one.
        eb::Component* made = eb::ComponentTypes::global().make(name, t.world.create(name));
        // Must be an assertion and not an expectation, because a null pointer would be used two
        // lines further on.
        ASSERT_NE(made, nullptr) << name << " is not registered";
        NameRecorder r;
        made->fields(r);
        // The class name is printed with a mismatch, since the loop carries on and several classes
        // may fail in one run.
        EXPECT_EQ(r.names, fields) << name;
    }
}

}  // namespace
}  // namespace game
