/*
 * Turns JSON scene text into objects and components in a test world, and checks both what good
 * files build and how broken ones are refused. Each test passes its text to the fixture's build,
 * which parses it and runs the loader with the engine's component types plus Probe, a component
 * whose fields cover the kinds of value a file can set. Good files must report no faults before
 * the test looks objects up by name and reads their members. Broken files must name their faults
 * and leave the world empty, which is what lets one world serve a whole table of cases.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Fields.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/GuiTexture.h"
#include "engine/physics/Collider.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// A behaviour with a field of every kind the loader reads.
class Probe : public Behaviour {
public:
    Handle<SceneObject> target;   // required
    Handle<GuiTexture> picture;
    Handle<Collider> second;
    std::vector<Handle<SceneObject>> many;
    float speed = 1;
    int count = 0;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0, 0, 0};
    Rect zone;
    int mode = 0;

    // The names given here are the keys a file may use for a Probe. Their order matters too: the
    // fault for an unknown field lists them, and a case below expects target and picture first.
    void fields(FieldVisitor& f) override {
        // A Probe that leaves this out is refused, so the good scenes below give each Probe a
        // target. The other fields may be missing.
        f.ref("target", target, Need::Required);
        f.ref("picture", picture);
        f.ref("second", second);
        f.refList("many", many);
        f.field("speed", speed);
        f.field("count", count);
        f.field("flag", flag);
        f.field("label", label);
        f.field("offset", offset);
        f.field("zone", zone);
        // The member stores the position in this list, counted from 0, so "Run" becomes 1. The
        // fault for an unknown choice prints the names in the same order.
        f.choice("mode", mode, {"Walk", "Run"});
    }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() {
        // Registration comes before the copy, or the copy would lack the engine's components. It
        // runs again for each test in the process, so repeating it has to do no harm.
        registerEngineComponents();
        types = ComponentTypes::global();
        // Added to the fixture's own set after the copy, so that Probe is known to the builds made
        // here.
        types.add<Probe>("Probe");
    }

    // Faults found while parsing come back in the returned build as well, so bad JSON is tested
    // the same way as a bad field. The file name given here is the one that opens such a fault's
    // text.
    SceneBuild build(const std::string& text) {
        return SceneLoader::build(t.world, SceneFile::parse(text, "test.json", "."), types);
    }

    TestWorld t;
    ComponentTypes types;
};

TEST_F(SceneLoaderTest, BuildsObjectsComponentsFieldsAndReferences) {
    const SceneBuild built = build(R"({"objects": [
      {"name": "GUI", "children": [
        {"name": "Ring", "position": [0.2, 0.3, 1], "components": [{"type": "GuiTexture", "pixelInset": [10, 20, 96, 96]}]},
        {"name": "Overlay", "scale": [1, 1, 1], "components": [{"type": "GuiTexture"}]}
      ]},
      {"name": "Box", "tag": "Terrain", "active": false, "rotation": [0, 90, 0],
       "components": [{"type": "Collider", "size": [2, 1, 3]}, {"type": "Collider", "shape": "Sphere", "radius": 2}]},
      {"name": "Holder", "children": [{"name": "Kid"}], "components": [{"type": "Probe",
        "target": "Box", "picture": "GUI/Ring", "second": {"object": "Box", "index": 1}, "many": ["./Kid", "../GUI", "Box"],
        "speed": 2.5, "count": 3, "flag": true, "label": "hi", "offset": [1, 2, 3],
        "zone": {"x": 1, "y": 2, "width": 3, "height": 4}, "mode": "Run"}]}
    ]})");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list of faults.
    ASSERT_TRUE(built.ok()) << built.faults.front().text();
    // Children count as well as top-level objects: GUI, Ring, Overlay, Box, Holder and Kid.
    EXPECT_EQ(built.objectCount, 6u);

    SceneObject* ring = t.world.find("Ring");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->transform.parent()->object().name, "GUI");
    EXPECT_EQ(ring->transform.localPosition(), glm::vec3(0.2f, 0.3f, 1));
    // GUI objects are placed by their inset alone unless they give a scale.
    EXPECT_EQ(ring->transform.localScale(), glm::vec3(0));
    EXPECT_EQ(t.world.find("Overlay")->transform.localScale(), glm::vec3(1));
    EXPECT_EQ(ring->get<GuiTexture>()->pixelInset.width, 96);

    SceneObject* holder = t.world.find("Holder");
    Probe* p = holder->get<Probe>();
    ASSERT_TRUE(p);
    // Box is switched off in the file, yet the reference finds it: being inactive does not hide an
    // object from references.
    ASSERT_TRUE(p->target);
    EXPECT_EQ(p->target->tag, "Terrain");
    EXPECT_FALSE(p->target->activeSelf());
    EXPECT_NEAR(p->target->transform.localEulerAngles().y, 90, 1e-3);
    // The path in the file names only the object; the type of the field decides which of its
    // components is taken.
    EXPECT_EQ(p->picture.get(), ring->get<GuiTexture>());
    // Box has two Colliders, and index 1 counts from 0 among them, so the field gets the sphere
    // and not the box.
    EXPECT_EQ(p->second->shape, ColliderShape::Sphere);
    // The three entries use three kinds of path: "./Kid" looks among Holder's children, "../GUI"
    // starts from where Holder itself stands, and "Box" is a path from the top. The order of the
    // list is kept.
    ASSERT_EQ(p->many.size(), 3u);
    EXPECT_EQ(p->many[0]->name, "Kid");
    EXPECT_EQ(p->many[1]->name, "GUI");
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->count, 3);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(p->zone.height, 4);
    EXPECT_EQ(p->mode, 1);
}

TEST_F(SceneLoaderTest, TemplatesExpandWithOverrides) {
    const SceneBuild built = build(R"({
      "templates": {
        "Lamp": {"tag": "lamp", "components": [{"type": "Collider", "size": [1, 1, 1]}],
                 "children": [{"name": "Bulb", "position": [0, 2, 0], "components": [{"type": "GuiText", "text": "on"}]}]},
        "TallLamp": {"template": "Lamp", "scale": 2},
        "Switch": {"components": [{"type": "Probe", "target": "~/Wire"}], "children": [{"name": "Wire"}]}
      },
      "objects": [
        {"name": "Lamp1", "template": "Lamp", "position": [5, 0, 0],
         "components": [{"type": "Collider", "size": [3, 1, 1]}, {"type": "Collider", "shape": "Sphere"}],
         "children": [{"name": "Bulb", "components": [{"type": "GuiText", "fontSize": 9}]}, {"name": "Shade"}]},
        {"template": "TallLamp"},
        {"name": "Switch1", "template": "Switch"},
        {"name": "Switch2", "template": "Switch"}
      ]})");
    ASSERT_TRUE(built.ok()) << built.faults.front().text();
    SceneObject* lamp = t.world.find("Lamp1");
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->tag, "lamp");
    const auto colliders = lamp->getAll<Collider>();
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_EQ(colliders[0]->size.x, 3);  // the instance's first Collider merged into the template's
    EXPECT_EQ(colliders[1]->shape, ColliderShape::Sphere);  // the second is added
    // The instance names a Bulb as its template does, so the two become one child: position and
    // text come from the template, fontSize 9 from the instance. Shade matches no child of the
    // template and is added beside it.
    const Transform* bulb = lamp->transform.find("Bulb");
    ASSERT_TRUE(bulb);
    EXPECT_EQ(bulb->localPosition().y, 2);
    EXPECT_EQ(bulb->object().get<GuiText>()->text, "on");
    EXPECT_EQ(bulb->object().get<GuiText>()->fontSize, 9);
    EXPECT_TRUE(lamp->transform.find("Shade"));
    // Named after its template when it gives no name; templates build on templates.
    SceneObject* tall = t.world.find("TallLamp");
    ASSERT_TRUE(tall);
    // A single number for the scale goes to all three axes.
    EXPECT_EQ(tall->transform.localScale(), glm::vec3(2));
    // TallLamp gives no tag of its own, so this one has come down through two templates.
    EXPECT_EQ(tall->tag, "lamp");
    // "~" is each instance's own root.
    EXPECT_EQ(t.world.find("Switch1")->get<Probe>()->target->transform.parent()->object().name, "Switch1");
    // Both switches have a child called Wire, so the name of the target would not tell them apart;
    // its parent's name does.
    EXPECT_EQ(t.world.find("Switch2")->get<Probe>()->target->transform.parent()->object().name, "Switch2");
}

// Arm is listed before the Body it names, so parents can only be joined once the objects of the
// file are known. The path "Body/Arm" follows the joined tree, not the layout of the text.
TEST_F(SceneLoaderTest, TopLevelObjectsHangUnderTheParentTheyName) {
    const SceneBuild built = build(R"({"objects": [
      {"name": "Arm", "parent": "Body", "position": [1, 0, 0]},
      {"name": "Body", "position": [10, 0, 0]},
      {"name": "Hand", "components": [{"type": "Probe", "target": "Body/Arm"}]}
    ]})");
    ASSERT_TRUE(built.ok()) << built.faults.front().text();
    // Arm's position is local to its parent: 1 from Arm plus 10 from Body gives 11.
    EXPECT_EQ(t.world.find("Arm")->transform.position(), glm::vec3(11, 0, 0));
    EXPECT_EQ(t.world.find("Hand")->get<Probe>()->target->name, "Arm");
}

TEST_F(SceneLoaderTest, ClipsWrittenInTheFileGoToTheirPlayersByName) {
    // The empty path in the track stands for the player's own object, so it is Door itself that
    // turns, from 0 to 90 degrees over one second.
    const SceneBuild built = build(R"({
      "clips": {"DoorOpenTest": {"length": 1, "wrap": "Once", "tracks": [{"path": "", "rotations": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}]}},
      "objects": [{"name": "Door", "components": [{"type": "ClipPlayer", "clips": ["DoorOpenTest"]}]}]})");
    ASSERT_TRUE(built.ok()) << built.faults.front().text();
    ClipPlayer* player = t.world.find("Door")->get<ClipPlayer>();
    ASSERT_TRUE(player->hasClip("DoorOpenTest"));
    player->play("DoorOpenTest");
    // Runs past the clip's length of 1 second. With "Once" the door stays at its last key; a clip
    // that started over would be back near the beginning of the turn.
    t.stepSeconds(1.2f);
    EXPECT_NEAR(t.world.find("Door")->transform.localEulerAngles().y, 90, 0.5);
}

// Every kind of broken file is refused with its own message naming the place, and leaves
// nothing built.
TEST_F(SceneLoaderTest, RefusesBrokenFilesNamingWhatIsWrong) {
    struct Case {
        const char* what;
        std::string text;
        const char* expected;  // a piece of the faults' text
    };
    // A scene object left open after its required target, which points at P itself. A case appends
    // one bad field and the closing brackets, so that field is the only thing wrong.
    const std::string probe = R"({"name": "P", "components": [{"type": "Probe", "target": "P")";
    // The order of objects in a text can matter to the expected words. In the cycle case A is hung
    // under B first, so the fault falls on B, whose wanted parent already hangs below it.
    const Case cases[] = {
        {"bad JSON", R"({"objects": [ {"name": "A",, ]})", "test.json: at line 1"},
        {"not an object", R"([1, 2])", "the file is array, not an object"},
        {"unknown top-level key", R"({"objets": []})", "field 'objets': unknown key"},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "object 'A', field 'colour': unknown key"},
        {"object without a name", R"({"objects": [{"tag": "x"}]})", "field 'name': every object needs a name"},
        {"name with a slash", R"({"objects": [{"name": "A/B"}]})", "is not a name"},
        {"position of the wrong size", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "object 'A', field 'position': has 2 values, not 3 numbers"},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Colider"}]}]})",
         "object 'A', Colider: no component class named 'Colider'; did you mean 'Collider'?"},
        {"component without a type", R"({"objects": [{"name": "A", "components": [{"size": 1}]}]})",
         "each component is an object with a \"type\""},
        {"unknown field", std::string(R"({"objects": [)") + probe + R"(, "sped": 2}]}]})",
         "object 'P', Probe, field 'sped': unknown field (Probe has: target, picture"},
        {"wrong type", std::string(R"({"objects": [)") + probe + R"(, "speed": "fast"}]}]})",
         "object 'P', Probe, field 'speed': is string, not a number"},
        {"bool for a number", std::string(R"({"objects": [)") + probe + R"(, "count": true}]}]})",
         "field 'count': is boolean"},
        {"unknown choice", std::string(R"({"objects": [)") + probe + R"(, "mode": "Fly"}]}]})",
         "field 'mode': \"Fly\" is not one of Walk, Run"},
        {"dangling reference", R"({"objects": [{"name": "P", "components": [{"type": "Probe", "target": "GUI/Nope"}]}]})",
         "object 'P', Probe, field 'target': no object at 'GUI/Nope'"},
        {"dangling relative reference",
         R"({"objects": [{"name": "P", "components": [{"type": "Probe", "target": "./Kid"}]}]})",
         "field 'target': 'P' has no object named 'Kid'"},
        {"reference to an object without the component",
         std::string(R"({"objects": [)") + probe + R"(, "picture": "P"}]}]})",
         "field 'picture': 'P' has no GuiTexture (the field wants one)"},
        {"ambiguous reference",
         R"({"objects": [{"name": "A"}, {"name": "A"}, {"name": "P", "components": [{"type": "Probe", "target": "A"}]}]})",
         "2 objects have the path 'A'"},
        {"missing required reference", R"({"objects": [{"name": "P", "components": [{"type": "Probe"}]}]})",
         "object 'P', Probe, field 'target': required reference to a SceneObject is not set"},
        {"cycle of parents", R"({"objects": [{"name": "A", "parent": "B"}, {"name": "B", "parent": "A"}]})",
         "object 'B', field 'parent': 'A' hangs under this object already: parents would make a cycle"},
        {"parent of itself", R"({"objects": [{"name": "A", "parent": "A"}]})", "parents would make a cycle"},
        {"unknown template", R"({"objects": [{"name": "A", "template": "Door"}]})",
         "object 'A', field 'template': no template named 'Door'"},
        {"template containing itself",
         R"({"templates": {"T": {"children": [{"name": "Inner", "template": "T"}]}}, "objects": [{"name": "A", "template": "T"}]})",
         "template 'T' contains itself"},
        {"odd values where a template merges",
         R"({"templates": {"T": {"components": [{"type": 5}], "children": [{"name": 3}]}},
             "objects": [{"name": "A", "template": "T", "components": [{"type": "Collider"}], "children": [{"name": "B"}]}]})",
         "each component is an object with a \"type\""},
        {"unknown clip", R"({"objects": [{"name": "A", "components": [{"type": "ClipPlayer", "clips": ["NoSuchClip"]}]}]})",
         "object 'A', ClipPlayer, field 'clips': entry 1: no clip named \"NoSuchClip\""},
        {"broken clip", R"({"clips": {"C": {"length": 1, "tracks": [{"rotations": [[0, 90]]}]}}, "objects": []})",
         "field 'clips': clip 'C': a key is [time, [x, y, z]]"},
        {"missing include", R"({"include": ["nowhere.json"], "objects": []})", "not found"},
        {"unknown asset", R"({"objects": [{"name": "A", "components": [{"type": "SoundSource", "clip": "noSuchSound"}]}]})",
         "object 'A', SoundSource, field 'clip': no sound named \"noSuchSound\""},
    };
    // The cases share the fixture's world, so an object left by one would also spoil the count of
    // those after it.
    for (const Case& c : cases) {
        const SceneBuild built = build(c.text);
        // A failure here ends the whole test, because the checks below make sense only for a
        // refused file. Those checks let the remaining cases run on.
        ASSERT_FALSE(built.ok()) << c.what;
        std::string all;
        // A file may have several faults, and the expected piece can be in any of them, so their
        // texts are joined before the search. Further faults do not fail the case.
        for (const SceneFault& f : built.faults) all += f.text() + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.what << ":\n" << all;
        EXPECT_EQ(t.world.objectCount(), 0u) << c.what << ": something was left built";
        EXPECT_TRUE(built.roots.empty()) << c.what;
    }
}

TEST_F(SceneLoaderTest, ReportsEveryFaultOfAFileAtOnce) {
    const SceneBuild built = build(R"({"objects": [
      {"name": "A", "components": [{"type": "Probe", "target": "Nope", "speed": "x"}]},
      {"name": "B", "colour": 1, "components": [{"type": "Unknown"}]}
    ]})");
    // The four are the target that names no object, the string given for speed, the unknown key
    // colour and the unknown component type. The loader must therefore carry on after a fault,
    // both within one component and from one object to the next.
    EXPECT_EQ(built.faults.size(), 4u);
}

}  // namespace
}  // namespace eb
