// The signs, pick-ups, counters, random places and door classes are made by name and list the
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
    std::vector<std::string> names;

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
    void choice(std::string_view n, int&, const std::vector<std::string_view>&) override { names.emplace_back(n); }
    void ref(std::string_view n, eb::RefField) override { names.emplace_back(n); }
    void refList(std::string_view n, eb::RefListField) override { names.emplace_back(n); }
    void asset(std::string_view n, eb::AssetField) override { names.emplace_back(n); }
    void assetList(std::string_view n, std::vector<eb::AssetField>, std::function<void(std::size_t)>) override {
        names.emplace_back(n);
    }
};

using Names = std::vector<std::string>;

TEST(DoorsAndPickUpsFieldsTest, EachClassIsMadeByNameAndListsItsSceneFields) {
    registerGameComponents();
    const std::map<std::string, Names> expected = {
        {"TextInactivate", {"travelDown", "timer"}},
        {"PickUpObject",
         {"mapButton", "pickUpMap", "pickUpKey", "pickUpBook", "triggerShouldHaveMap", "keyCountHolder",
          "bookCountHolder", "playerHaveMap"}},
        {"CountKeys", {"keys", "keyText"}},
        {"CountBooks", {"books", "bookText", "findAllBooks", "allaBooksSkylt"}},
        {"RandomBookPlace", {"bookPlace1", "bookPlace2", "bookPlace3", "number"}},
        {"RandomKeyPlace", {"keyPlace1", "keyPlace2", "keyPlace3", "number"}},
        {"OpenDoor",
         {"cellarDoorOpen", "cellarDoorClose", "cellarDoorUnlock", "doorLockedLjud", "garderobDoorOpen",
          "garderobDoorClose", "openEnterDoor", "touchExitDoor", "touchExitDoorSkylt", "DoorIsLockedSkylt",
          "oneKeyUsedSkylt", "keyCounter", "bookCounter", "screenSoundHolder", "HuntingMusicHolder", "escapeEnding",
          "fadeMusic"}},
        {"EscapeEnding",
         {"playerHealth", "playerController", "cameraLook", "blackScreen", "escapedText", "gameController",
          "fadeSeconds", "menuDelay"}},
        {"OpenCloseDoor",
         {"openTag", "closedTag", "doorOpen", "doorHealth", "doorDead", "doorStop", "doorDeadLjud", "DoorMoving"}},
        {"OpenCloseDoorV", {"openTag", "closedTag", "doorOpen", "doorHealth", "doorDead", "doorStop", "doorDeadLjud"}},
        {"openCloseCabinetH", {"openTag", "closedTag", "cabinetDoorOpen"}},
        {"openCloseCabinetV", {"openTag", "closedTag", "cabinetDoorOpen"}},
        {"openCloseGarderob", {"openTag", "closedTag", "garderobDoorOpen"}},
        {"openCloseGarderobH", {"openTag", "closedTag", "garderobDoorOpen"}},
        {"lockerdoorscript", {"openTag", "closedTag", "doorOpen"}},
        {"ManiacArmSmash", {"smashSound"}},
        {"enableDisableCarve", {"doorOpenCarve"}},
    };
    eb::TestWorld t;
    for (const auto& [name, fields] : expected) {
        eb::Component* made = eb::ComponentTypes::global().make(name, t.world.create(name));
        ASSERT_NE(made, nullptr) << name << " is not registered";
        NameRecorder r;
        made->fields(r);
        EXPECT_EQ(r.names, fields) << name;
    }
}

}  // namespace
}  // namespace game
