// The phone's override folder: "overrides" in the folder of the player's files that the host
// activity names, else in SDL's; a folder that is not there is no fault.

#include "app/PhoneFiles.h"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/ContentLineup.h"
#include "engine/core/ContentFolder.h"
#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/testing/TestWorld.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(PhoneFilesTest, TheHostsFolderIsTakenElseSDLsWithOneLine) {
    // Each row gives the host's answer and SDL's folder with the folder expected from them. An
    // empty answer and a relative one are turned down just like a missing method, and with no
    // folder on either side the result is an empty string, not a failure.
    const struct {
        const char* what;
        const char* hostAnswer;  // null: the host has no such method
        const char* sdl;
        const char* chosen;
        const char* says;        // the line when the host's answer is not taken
    } cases[] = {
        {"the host's", "/storage/emulated/0/Android/data/com.eightbooks.app/files", "/sdl/files",
         "/storage/emulated/0/Android/data/com.eightbooks.app/files", nullptr},
        {"no method", nullptr, "/sdl/files", "/sdl/files", "(the host has no method externalFilesFolder); SDL's /sdl/files is used"},
        {"empty", "", "/sdl/files", "/sdl/files", "('' is not an absolute path)"},
        {"relative", "files", "/sdl/files", "/sdl/files", "('files' is not an absolute path)"},
        {"neither", nullptr, nullptr, "", "no override folder is looked in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row starts with an empty log, which the exact line counts below
        // rely on.
        eb::TestWorld t;
        auto& host = t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
        // Leaving the entry out is how the recording host plays a host without the method; an
        // empty string would be an answer, and has its own row.
        if (c.hostAnswer) host.texts[kFilesFolderMethod] = c.hostAnswer;
        EXPECT_EQ(phoneFilesFolder(t.world, c.sdl), c.chosen);
        EXPECT_EQ(t.world.log.lines().size(), c.says ? 1u : 0u);
        if (c.says) {
            EXPECT_EQ(t.logCount(c.says), 1);
        }
        // Falling back is reported but is not an error, even when no folder is found at all.
        EXPECT_EQ(t.world.log.count(eb::LogLevel::Error), 0);
    }
}

TEST(PhoneFilesTest, TheOverridesFolderInThePlayersFilesIsUsedWhenThereAndIsNoFaultWhenNot) {
    const fs::path files = fs::temp_directory_path() / "eb-phone-files";
    fs::remove_all(files);
    fs::create_directories(files);
    eb::TestWorld t;
    // With the host answering, SDL's folder can be null in the calls below.
    t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>()).texts[kFilesFolderMethod] = files.string();

    useOverrideFolder("", phoneFilesFolder(t.world, nullptr), t.world.log);
    EXPECT_EQ(eb::overrideFolder(), "");
    EXPECT_EQ(t.world.log.lines().size(), 0u) << "a missing overrides folder is not a fault";

    fs::create_directories(files / "overrides");
    // The same call as before; only the folder on disk has changed, so the difference in outcome
    // comes from the look at the disk.
    useOverrideFolder("", phoneFilesFolder(t.world, nullptr), t.world.log);
    EXPECT_EQ(eb::overrideFolder(), (files / "overrides").string());
    EXPECT_EQ(t.logCount("overrides looked in first: " + (files / "overrides").string()), 1);
    // The override folder is global and outlives this test's world. Left set, it would send later
    // tests in the same process to a folder that is deleted on the next line.
    eb::setOverrideFolder("");
    fs::remove_all(files);
}

}  // namespace
}  // namespace app
