#include <string>

#include <gtest/gtest.h>

#include "engine/core/ComponentTypes.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"

namespace eb {
namespace {

// Every class a scene file can name writes its fields as a scene file would say them, and a
// scene file saying exactly that is read back with no fault: no field list names a field it
// cannot take, or a choice by a name it does not know.
TEST(FieldListTest, EveryClassReadsBackWhatItWrites) {
    registerEngineComponents();
    game::registerGameComponents();
    const std::vector<std::string> names = ComponentTypes::global().names();
    for (const char* engineClass : {"Collider", "CharacterMover", "RigidBody", "SoundSource", "SoundListener", "MeshRenderer",
                                    "SpotLight", "PointLight", "Camera", "GuiTexture", "GuiText", "TextLabel", "TouchStick",
                                    "NavAgent", "NavObstacle", "ClipPlayer", "MoviePlayer", "Joystick", "FPSControllerNEW",
                                    "Footsteps", "CameraFollowExample", "SensitivitySlider", "AdAndroidMessage"})
        EXPECT_TRUE(ComponentTypes::global().has(engineClass)) << engineClass;

    for (const std::string& type : names) {
        TestWorld t;
        Component* made = ComponentTypes::global().make(type, t.world.create("Probe"));
        ASSERT_TRUE(made) << type;
        JsonFieldWriter writer;
        made->fields(writer);
        Json entry = writer.out;
        entry["type"] = type;
        // References point at nothing here; a required one is reported as such, and only that.
        const Json scene = {{"objects", Json::array({{{"name", "Copy"}, {"components", Json::array({entry})}}})}};
        TestWorld other;
        const SceneBuild built = SceneLoader::build(other.world, SceneFile::parse(scene.dump(), type + ".json", "."));
        for (const SceneFault& f : built.faults)
            EXPECT_NE(f.message.find("required"), std::string::npos) << f.text();
    }
}

}  // namespace
}  // namespace eb
