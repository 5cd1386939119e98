/*
 * Enters the menu's behaviours in the engine's global table of component types, each under a
 * string equal to its class name. Besides the main menu's buttons these include the level's
 * options and quit buttons, the scene resets and the boot scene's Loading. A type left out here
 * gets no name from this function.
 */
#include "engine/core/ComponentTypes.h"
#include "game/GameComponents.h"
#include "game/menus/BulletTextScript.h"
#include "game/menus/ClickBackButton.h"
#include "game/menus/ClickPlayButton.h"
#include "game/menus/ControllerVideo.h"
#include "game/menus/DifficultyButtons.h"
#include "game/menus/HelpButtons.h"
#include "game/menus/IntroTimeline.h"
#include "game/menus/IntroVideoMenu.h"
#include "game/menus/KeepSettings.h"
#include "game/menus/Loading.h"
#include "game/menus/MenuLinks.h"
#include "game/menus/MomHead.h"
#include "game/menus/OptionButtons.h"
#include "game/menus/PrivacyScreen.h"
#include "game/menus/QuitButtons.h"
#include "game/menus/SceneResets.h"
#include "game/menus/SceneValues.h"
#include "game/menus/SettingControls.h"
#include "game/menus/StartTheApp.h"
#include "game/menus/StopAllSound.h"
#include "game/menus/TextInactivate.h"
#include "game/menus/soundEffectsMenu.h"

namespace game {

// The strings are case-sensitive as written, and the classes mix both styles: pressHelpButton
// begins small, PressCloseButton with a capital. The shared bases Button, DifficultyButton and
// HelpScreenButton are not entered, because they leave pressed() or the difficulty to their
// subclasses.
void registerMenuComponents() {
    auto& types = eb::ComponentTypes::global();
    types.add<soundEffectsMenu>("soundEffectsMenu");
    types.add<StartTheApp>("StartTheApp");
    types.add<MomHead>("MomHead");
    types.add<ClickPlayButton>("ClickPlayButton");
    types.add<ClickBackButton>("ClickBackButton");
    // Three types for one behaviour: the difficulty is a constructor argument of the base, so the
    // choice of type is what selects it.
    types.add<ClickEasyButton>("ClickEasyButton");
    types.add<ClickMediumButton>("ClickMediumButton");
    types.add<ClickHardButton>("ClickHardButton");
    types.add<pressHelpButton>("pressHelpButton");
    types.add<PressCloseButton>("PressCloseButton");
    types.add<QuitApp>("QuitApp");
    types.add<MoreGamesLink>("MoreGamesLink");
    types.add<clickMoreInfo>("clickMoreInfo");
    types.add<clickPrivacyOption>("clickPrivacyOption");
    types.add<PrivacyScreen>("PrivacyScreen");
    types.add<KeepSettings>("KeepSettings");
    // One type serves both directions here, told apart by its open field, while the level's
    // options menu has a separate class for each. SettingChoice and SettingSlider likewise serve
    // several settings, picked by their setting string.
    types.add<OptionsScreenButton>("OptionsScreenButton");
    types.add<SettingChoice>("SettingChoice");
    types.add<SettingSlider>("SettingSlider");
    types.add<openPrivacyText>("openPrivacyText");
    types.add<closePrivacyText>("closePrivacyText");
    types.add<Loading>("Loading");
    types.add<LevelLoad>("LevelLoad");
    types.add<PlayVideoAds>("PlayVideoAds");
    types.add<LoadVideos>("LoadVideos");
    types.add<ControllerVideo>("ControllerVideo");
    types.add<IntroVideoMenu>("IntroVideoMenu");
    types.add<IntroTimeline>("IntroTimeline");
    types.add<BulletTextScript>("BulletTextScript");
    types.add<fadeText>("fadeText");
    types.add<HealthBarStretch>("HealthBarStretch");
    types.add<PressOptionButton>("PressOptionButton");
    types.add<CloseOptionButton>("CloseOptionButton");
    types.add<PressBackButton>("PressBackButton");
    types.add<PressNoButton>("PressNoButton");
    types.add<PressYesButton>("PressYesButton");
    types.add<StopAllSound>("StopAllSound");
    types.add<backToMenu>("backToMenu");
    types.add<TextInactivate>("TextInactivate");
}

}  // namespace game
