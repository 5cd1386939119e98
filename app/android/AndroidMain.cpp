// The phone build's entry point. SDL's activity, which the game's host activity extends, loads
// libmain.so and calls SDL_main on a Java thread of its own: that thread is the game's main
// thread, the one the bridge calls the activity from.

#include <SDL.h>
#include <jni.h>

#include <memory>
#include <optional>
#include <string>

#include "app/ContentLineup.h"
#include "app/ContentUnpacker.h"
#include "app/GameSetup.h"
#include "app/PhoneFiles.h"
#include "app/DevicesDriver.h"
#include "app/Session.h"
#include "app/WindowPresenter.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/World.h"
#include "engine/host/HostLink.h"
#include "engine/host/JniHost.h"

namespace {

// The package's assets hold the content under "content/" (scripts/android-assets.sh).
std::optional<std::string> readAsset(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(("content/" + path).c_str(), "rb");
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[64 * 1024];
    for (size_t got; (got = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0;) bytes.append(buffer, got);
    SDL_RWclose(file);
    return bytes;
}

}  // namespace

extern "C" int SDL_main(int /*argc*/, char* /*argv*/[]) {
    eb::World world;
    world.log.setEcho(true);  // to logcat

    const char* internal = SDL_AndroidGetInternalStoragePath();
    if (!internal) {
        world.log.error(std::string("no internal storage for the content: ") + SDL_GetError());
        return 1;
    }
    const std::string content = std::string(internal) + "/content";
    if (!app::unpackContent(readAsset, content, world.log)) return 1;
    eb::setContentRoot(content);

    JavaVM* vm = nullptr;
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env || env->GetJavaVM(&vm) != JNI_OK) {
        world.log.error("no Java VM for the host bridge");
        return 1;
    }
    world.system<eb::HostLink>().install(std::make_unique<eb::JniHost>(world, vm));
    // Before the game is set up, as at a desktop: the overrides are looked in from the start.
    const std::string files = app::phoneFilesFolder(world, SDL_AndroidGetExternalStoragePath());
    if (!files.empty()) app::useOverrideFolder("", files, world.log);
    app::setUpGame(world);

    // The phone plays from the boot scene, full screen through GLES, in real time.
    app::Options phone;
    phone.fullscreen = true;
    phone.gles = true;
    // The player's settings and the built shader programs are kept in SDL's preference folder,
    // the app's internal storage, as a desktop keeps them in the user's settings folder.
    phone.keyboard = false;           // the help texts speak of the stick and taps
    phone.safeAreaFromHost = true;  // SDL 2 reports no cut-out: the activity is asked, and again on a turn
    app::Session session(world, phone, std::make_unique<app::DevicesDriver>(phone), std::make_unique<app::WindowPresenter>(phone));
    return session.run().status;
}
