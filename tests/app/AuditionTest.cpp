// One asset alone, by its content name: the audition scene holds what exists of that name
// (the made content or an override), and a name nothing has is refused with no scene made.

#include <filesystem>

#include <gtest/gtest.h>

#include "app/ContentLineup.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/ContentFolder.h"
#include "engine/gui/GuiTexture.h"
#include "engine/render/Image.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/TestWorld.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A field left empty means the scene held nothing of that kind, which is how the tests read it.
struct Shown {
    std::string sound, picture, mesh;
};

// Needs registerAudition to have made the scene in the same world first. It loads the scene, runs
// three frames and then searches every object for the three kinds.
Shown audition(eb::TestWorld& t, const std::string& name) {
    t.world.scenes.loadNow(kAuditionScene);
    t.step(3);
    Shown shown;
    for (const auto& o : t.world.objects()) {
        // Any playing clip counts, whatever its name, while a picture or mesh must carry the asked
        // name.
        if (auto* s = o->get<eb::SoundSource>(); s && s->clip && s->isPlaying()) shown.sound = s->clip->name();
        if (auto* g = o->get<eb::GuiTexture>(); g && g->texture == name) shown.picture = g->texture;
        if (auto* r = o->get<eb::MeshRenderer>(); r && r->mesh) {
            // The renderer holds just a pointer, so the library gives the name back; other meshes
            // in the scene are passed over.
            const std::string mesh = t.world.system<eb::MeshLibrary>().nameOf(r->mesh.get());
            if (mesh == name) shown.mesh = mesh;
        }
    }
    return shown;
}

TEST(AuditionTest, ShowsWhatExistsOfTheNameAndRefusesANameNothingHas) {
    struct Case {
        const char* name;
        const char* found;
        bool sound, picture, figure;
    };
    for (const Case& c : {Case{"momFace", "sound and picture", true, true, false}, Case{"doorOpen", "sound", true, false, false},
                          Case{"motherBody", "figure", false, false, true}}) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so the scene registered for one name cannot answer for the
        // next.
        eb::TestWorld t;
        EXPECT_EQ(registerAudition(t.world, c.name), c.found);
        const Shown shown = audition(t, c.name);
        EXPECT_EQ(!shown.sound.empty(), c.sound);
        EXPECT_EQ(!shown.picture.empty(), c.picture);
        EXPECT_EQ(!shown.mesh.empty(), c.figure);
        EXPECT_EQ(t.world.log.count(eb::LogLevel::Error), 0);
    }
    eb::TestWorld t;
    EXPECT_EQ(registerAudition(t.world, "noSuchAsset"), "");
    EXPECT_FALSE(t.world.scenes.has(kAuditionScene));
}

TEST(AuditionTest, APictureOnlyInTheOverrideFolderIsShown) {
    const fs::path folder = fs::temp_directory_path() / "eb-audition-overrides";
    // Clears what a run that stopped early may have left, so paintedSign.png is the folder's one
    // file.
    fs::remove_all(folder);
    fs::create_directories(folder);
    eb::Log log;
    ASSERT_TRUE(eb::Image::filled(16, 8, {0, 1, 0, 1}).writePng((folder / "paintedSign.png").string(), log));
    useOverrideFolder(folder.string(), "", log);
    // The folder is kept in its normalized form, so the expected path is normalized too.
    EXPECT_EQ(eb::overrideFolder(), folder.lexically_normal().string());
    EXPECT_EQ(log.count("overrides looked in first: " + eb::overrideFolder()), 1);
    eb::TestWorld t;
    EXPECT_EQ(registerAudition(t.world, "paintedSign"), "picture");
    EXPECT_EQ(audition(t, "paintedSign").picture, "paintedSign");
    // The override folder belongs to no world and outlasts t, so it is emptied here or later tests
    // in this process would still look there.
    eb::setOverrideFolder("");
    fs::remove_all(folder);
    // A folder asked for that is not there is said, and none is used.
    useOverrideFolder((folder / "gone").string(), "", log);
    EXPECT_EQ(eb::overrideFolder(), "");
    EXPECT_EQ(log.count("is not a folder; nothing is overridden"), 1);
}

}  // namespace
}  // namespace app
