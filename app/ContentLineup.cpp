/*
 * Builds, in code, scenes for looking over the figures, the pictures or one asset by itself, and
 * chooses the folders that content is read from. The scene builders are registered with the world
 * under a name and put their scenes together from the same few helpers for meshes, surfaces, the
 * camera and on-screen pictures. An audition goes in two steps: registration finds out which kinds
 * of asset bear the name, and the builder then sets up a section for each kind found. The content
 * root and the override folder need to be set before that, as the search for the asset depends on
 * them.
 */
#include "app/ContentLineup.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <vector>
#include <string>

#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/ContentLookup.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/platform/UserSettings.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpotLight.h"

namespace app {
namespace {

// Position and angles are local to the parent, so a limb or head made as a child keeps its pivot
// when the body is turned. The object takes the mesh's name, by which buildFigures finds the
// mother's body again.
eb::SceneObject& part(eb::World& world, const std::string& mesh, eb::SceneObject* parent, glm::vec3 at, glm::vec3 euler = {0, 0, 0}) {
    auto& o = world.create(mesh, parent);
    o.transform.setLocalPosition(at);
    o.transform.setLocalEulerAngles(euler);
    auto& r = o.add<eb::MeshRenderer>(world.system<eb::MeshLibrary>().find(mesh));
    r.material.mainTexture = "figurePalette";
    r.material.smoothness = 0.35f;
    return o;
}

eb::SceneObject& surface(eb::World& world, const char* name, glm::vec3 centre, glm::vec3 size, const char* texture) {
    auto& o = world.create(name);
    o.transform.setPosition(centre);
    o.transform.setLocalScale(size);
    o.add<eb::MeshRenderer>(eb::PrimitiveShape::Box).material.mainTexture = texture;
    return o;
}

// Resets the render settings first, so nothing set by an earlier scene shows here. The concrete
// and dirt patches have the floor's thickness but centres 0.01 higher, which puts their tops just
// above the wood instead of in the same plane.
void room(eb::World& world) {
    world.system<eb::RenderSettings>().restoreDefaults();
    surface(world, "Floor", {0, -0.05f, 3}, {12, 0.1f, 12}, "wood");
    surface(world, "Back Wall", {0, 2, 7}, {12, 4, 0.1f}, "wallpaper");
    surface(world, "Left Wall", {-5, 2, 3}, {0.1f, 4, 12}, "wallpaper");
    surface(world, "Cellar Floor", {3.5f, -0.04f, 4}, {3, 0.1f, 4}, "concrete");
    surface(world, "Ground", {-3.5f, -0.04f, 4}, {3, 0.1f, 4}, "dirt");
}

// The flashlight is a child of the camera, so it shines wherever the camera is turned; its small
// offset puts it to one side of the eye. Callers vary the cone with lightAngle, 50 to 70 degrees
// here.
void camera(eb::World& world, glm::vec3 at, glm::vec3 euler, float lightAngle) {
    auto& cam = world.create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform.setPosition(at);
    cam.transform.setEulerAngles(euler);
    cam.add<eb::Camera>().fieldOfView = 60;
    auto& flashlight = world.create("Flashlight", &cam);
    flashlight.transform.setLocalPosition({0.25f, -0.2f, 0.2f});
    auto& beam = flashlight.add<eb::SpotLight>();
    beam.intensity = 12;
    beam.range = 20;
    beam.spotAngle = lightAngle;
}

void buildFigures(eb::World& world) {
    room(world);
    // The mother, arms hanging and one reaching forward.
    auto& mother = part(world, "motherBody", nullptr, {-2.2f, 0, 4}, {0, 20, 0});
    part(world, "motherHead", &mother, {0, 1.92f, 0}, {10, 0, 8});
    part(world, "motherArm", &mother, {-0.32f, 1.68f, 0});
    part(world, "motherArm", &mother, {0.32f, 1.68f, 0}, {-60, 0, 0});
    // The baby crawling towards the viewer, its mouth open.
    auto& baby = part(world, "babyBody", nullptr, {-0.6f, 0, 2.6f}, {0, 200, 0});
    part(world, "babyArm", &baby, {-0.13f, 0.32f, 0.12f}, {20, 0, 0});
    part(world, "babyArm", &baby, {0.13f, 0.32f, 0.12f}, {-15, 0, 0});
    auto& head = part(world, "babyHead", &baby, {0, 0.36f, 0.18f}, {-15, 0, 0});
    // The jaw hangs from the head, not the body, so its 30 degrees open the mouth relative to the
    // head's own tilt.
    part(world, "babyJaw", &head, {0, 0.04f, 0.06f}, {30, 0, 0});
    // Velmora floating, arms a little raised.
    auto& velmora = part(world, "velmoraBody", nullptr, {0.9f, 0, 4.2f}, {0, 190, 0});
    part(world, "velmoraArm", &velmora, {-0.22f, 1.33f, 0}, {-20, 0, 0});
    part(world, "velmoraArm", &velmora, {0.22f, 1.33f, 0}, {-20, 0, 0});
    // The apparitions
    part(world, "giantHead", nullptr, {3.4f, 1.6f, 6}, {0, 200, 0});
    part(world, "flyingMother", nullptr, {1.4f, 2.7f, 5.5f}, {0, 215, 0});
    part(world, "washerHead", nullptr, {2.2f, 0.6f, 2.2f}, {0, 200, 0});
    // What is picked up, and the washer's hatch with the head behind its glass
    part(world, "book", nullptr, {0.3f, 0, 1.2f}, {0, 160, 0});
    part(world, "key", nullptr, {0.7f, 0, 1.0f}, {0, 120, 0});
    auto& hatch = part(world, "washerHatch", nullptr, {1.9f, 0.9f, 1.6f}, {0, 180, 0});
    // part() gave the hatch the shared figure palette; this replaces it with the head's picture.
    hatch.get<eb::MeshRenderer>()->material.mainTexture = "luckaHead";
    // The mother faces the viewer; the flashlight alone lights them, as in the house.
    world.find("motherBody")->transform.setEulerAngles({0, 200, 0});
    camera(world, {0, 1.5f, -2.2f}, {8, 0, 0}, 70);
}

// The transform adds no width or height, so the rectangle is the pixel inset alone. What belongs
// on top gets the higher z: the joystick's knob has 2 over its ring at 1.
eb::GuiTexture& gui(eb::World& world, const char* texture, float x, float y, float w, float h, float z) {
    auto& o = world.create(texture);
    o.transform.setPosition({0, 0, z});
    o.transform.setLocalScale({0, 0, 1});
    auto& t = o.add<eb::GuiTexture>();
    t.texture = texture;
    t.pixelInset = {x, y, w, h};
    return t;
}

void buildPictures(eb::World& world) {
    room(world);
    camera(world, {0, 1.5f, -1}, {10, 0, 0}, 50);
    // Places are fractions of the screen, but round and square controls take both sides from the
    // width, so they keep their shape on any screen. At 1920 × 1080 the joystick ring is 211.2
    // pixels square, at x 172.8 and y 140.4.
    const float w = static_cast<float>(world.screen.width), h = static_cast<float>(world.screen.height);
    gui(world, "joystickRing", 0.09f * w, 0.13f * h, 0.11f * w, 0.11f * w, 1);
    gui(world, "joystickKnob", 0.09f * w + 0.02f * w, 0.13f * h + 0.02f * w, 0.07f * w, 0.07f * w, 2);
    // Centred in the ring: 0.02 + 0.07 + 0.02 of the width makes up the ring's 0.11.
    gui(world, "lookPad", 0.8f * w, 0.13f * h, 0.11f * w, 0.11f * w, 1);
    gui(world, "healthBarFrame", 0.02f * w, 0.35f * h, 0.025f * w, 0.4f * h, 1);
    gui(world, "healthBarFill", 0.0245f * w, 0.36f * h, 0.02f * w, 0.3f * h, 2);
    gui(world, "buttonFlashlightOn", 0.88f * w, 0.8f * h, 0.08f * w, 0.08f * w, 1);
    gui(world, "buttonMapFolded", 0.78f * w, 0.8f * h, 0.08f * w, 0.08f * w, 1);
    gui(world, "buttonOptions", 0.68f * w, 0.8f * h, 0.08f * w, 0.08f * w, 1);
    gui(world, "iconBook", 0.3f * w, 0.88f * h, 0.04f * w, 0.04f * w, 1);
    gui(world, "iconKey", 0.4f * w, 0.88f * h, 0.04f * w, 0.04f * w, 1);
    for (int i = 0; i < 3; ++i) {  // the plate at three widths, nine-sliced as the menus draw it
        // The widths come to 0.12, 0.20 and 0.28 of the screen at one height, each plate 0.09 of
        // the screen height from the one before.
        eb::GuiTexture& plate = gui(world, "buttonPlate", 0.38f * w, (0.68f - 0.09f * static_cast<float>(i)) * h,
                                    (0.12f + 0.08f * static_cast<float>(i)) * w, 0.06f * w, 1);
        plate.aspect = 4;
        plate.slice = 0.25f;
    }
    gui(world, "signBackground", 0.3f * w, 0.05f * h, 0.4f * w, 0.075f * w, 1);
    gui(world, "screenEffect", 0, 0, w, h, 5).color.w = 0.4f;  // as after a light hit
}

// The auditioned sound again, a second after it ends.
class AuditionReplay : public eb::Behaviour {
public:
    // The wait grows only while the source is silent, since a playing source returns early. It
    // counts unscaled time, so a changed time scale does not stretch the pause.
    void frame() override {
        auto* source = object().get<eb::SoundSource>();
        if (!source || source->isPlaying()) return;
        if ((wait_ += world().time.unscaledDeltaTime) < 1.0f) return;
        wait_ = 0;
        source->play();
    }

private:
    float wait_ = 1;  // the first play at once
};

// The auditioned figure turns, so every side is seen.
class AuditionTurn : public eb::Behaviour {
public:
    // The angle is worked out from the clock rather than added up, so it does not depend on the
    // frame rate; a full turn takes 12 seconds.
    void frame() override { object().transform.setEulerAngles({0, 30.0f * static_cast<float>(world().time.time), 0}); }
};

// An override counts even when the build made no such file. The error code keeps a folder that
// cannot be read from throwing: it counts as not holding the file.
bool madeOrOverridden(const std::string& folder, const std::string& name, std::initializer_list<const char*> extensions) {
    if (!eb::ContentLookup::overridePath(name, extensions).empty()) return true;
    std::error_code error;
    for (const char* extension : extensions)
        if (std::filesystem::exists(std::filesystem::path(folder) / (name + extension), error)) return true;
    return false;
}

// The kinds of asset found under one name; several can be set at once.
struct Auditioned {
    bool sound = false, picture = false, figure = false;
};

void buildAudition(eb::World& world, const std::string& name, Auditioned what) {
    const float w = static_cast<float>(world.screen.width), h = static_cast<float>(world.screen.height);
    if (what.figure) {
        room(world);
        eb::MeshRef mesh = world.system<eb::MeshLibrary>().find(name);
        // The box starts from the first vertex, not from zero, so a mesh modelled away from the
        // origin is measured without the gap. With no mesh or no vertices it stays at zero, and
        // the smallest size of 0.2 below keeps the camera at a distance.
        glm::vec3 low(0), high(0);
        if (mesh && !mesh->positions.empty()) {
            low = high = mesh->positions.front();
            for (const glm::vec3& p : mesh->positions) low = glm::min(low, p), high = glm::max(high, p);
        }
        // Stood on the floor in the middle of the room, seen whole from far enough away.
        const float size = std::max({high.x - low.x, high.y - low.y, high.z - low.z, 0.2f});
        // Raising by -low.y puts the lowest vertex at height 0, wherever the mesh has its origin.
        auto& figure = part(world, name, nullptr, {0, -low.y, 3});
        figure.add<AuditionTurn>();
        // A figure 1.8 high and narrower than that gets the camera at height 0.9 + 0.36 = 1.26 and
        // z 3 - 3.42 = -0.42.
        camera(world, {0, (high.y - low.y) * 0.5f + size * 0.2f, 3 - size * 1.9f}, {6, 0, 0}, 60);
    } else {
        camera(world, {0, 1.5f, -1}, {10, 0, 0}, 50);
        // room() does this for a figure; without a room it has to be done here.
        world.system<eb::RenderSettings>().restoreDefaults();
    }
    if (what.picture) {
        auto& ground = world.create("Audition Ground");
        ground.transform.setLocalScale({0, 0, 1});
        auto& grey = ground.add<eb::GuiTexture>();  // no picture: plain grey, on which neither dark nor light art hides
        grey.pixelInset = {0, 0, w, h};
        grey.color = {0.5f, 0.5f, 0.5f, 1};
        const eb::TextureLibrary::Entry* entry = world.system<eb::TextureLibrary>().find(name);
        const float pw = entry ? static_cast<float>(entry->image.width) : 64, ph = entry ? static_cast<float>(entry->image.height) : 64;
        // Never enlarges. A 4000 × 1000 picture on a 1920 × 1080 screen gets min(1, 0.432, 0.972)
        // = 0.432, so it is shown at 1728 × 432 with its corner at 96, 324.
        const float fit = std::min({1.0f, 0.9f * w / pw, 0.9f * h / ph});
        gui(world, name.c_str(), (w - pw * fit) / 2, (h - ph * fit) / 2, pw * fit, ph * fit, 2);
    }
    if (what.sound) {
        auto& speaker = world.create("Audition Sound");
        auto& source = speaker.add<eb::SoundSource>();
        source.clip = world.system<eb::SoundLibrary>().find(name);
        source.spatial = false;
        // Nothing starts the sound here: the replay does so on its first frame.
        speaker.add<AuditionReplay>();
    }
}

}  // namespace

void useContentBesideExecutable() {
    std::error_code error;
    // Linux's link to the running program's own file. Where it cannot be read, the content root
    // stays as it was.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    if (const std::string content = eb::findContentBeside(executable); !content.empty()) eb::setContentRoot(content);
}

void useOverrideFolder(const std::string& asked, const std::string& homeFolder, eb::Log& log) {
    if (asked == "none") return;
    std::string folder = asked;
    if (folder.empty()) {
        // The user's folder is looked up only when the caller gave no home; if that is empty too,
        // the run goes on without overrides.
        const std::string home = homeFolder.empty() ? eb::UserSettings::userFolder(log) : homeFolder;
        if (home.empty()) return;
        folder = (std::filesystem::path(home) / "overrides").string();
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        if (!asked.empty()) log.error("override folder " + folder + " is not a folder; nothing is overridden");
        return;
    }
    // Made absolute so that a later change of working directory cannot move it: "../mods" asked
    // for in /games/app becomes /games/mods. If that fails, the path is used as given.
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    eb::setOverrideFolder((error ? std::filesystem::path(folder) : absolute).lexically_normal().string());
    log.info("overrides looked in first: " + eb::overrideFolder());
}

void registerContentLineup(eb::World& world) {
    world.scenes.add(kFiguresScene, buildFigures);
    world.scenes.add(kPicturesScene, buildPictures);
}

std::string registerAudition(eb::World& world, const std::string& name) {
    Auditioned what;
    what.sound = madeOrOverridden(world.system<eb::SoundLibrary>().folder(), name, {".ogg", ".wav"});
    what.picture = world.system<eb::TextureLibrary>().exists(name);
    what.figure = madeOrOverridden(world.system<eb::MeshLibrary>().folder(), name, {".ebmesh", ".glb", ".gltf"});
    std::vector<std::string> kinds;
    if (what.sound) kinds.push_back("sound");
    if (what.picture) kinds.push_back("picture");
    if (what.figure) kinds.push_back("figure");
    if (kinds.empty()) return {};
    // Name and kinds are captured by value, because the builder can run after this call has
    // returned and the caller's string is gone.
    world.scenes.add(kAuditionScene, [name, what](eb::World& w) { buildAudition(w, name, what); });
    std::string said = kinds.front();
    // The last kind is joined by "and", those before it by commas: "sound, picture and figure", or
    // "sound and figure" for two.
    for (std::size_t i = 1; i < kinds.size(); ++i) said += (i + 1 == kinds.size() ? " and " : ", ") + kinds[i];
    return said;
}

}  // namespace app
