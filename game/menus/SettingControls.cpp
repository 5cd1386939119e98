/*
 * Lets the player change the kept settings from the options screen. SettingChoice steps through
 * fixed choices on a tap, and SettingSlider drags a volume; both find their value by the setting
 * string and write straight into eb::UserSettings, with no copy of their own to keep in step.
 * OptionsScreenButton swaps the options screen with the main buttons.
 */
#include "game/menus/SettingControls.h"

#include <algorithm>
#include <array>

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/Strings.h"
#include "engine/platform/UserSettings.h"
#include "engine/render/TextureLibrary.h"
#include "game/GameStrings.h"
#include "game/Visibility.h"
#include "game/menus/soundEffectsMenu.h"

namespace game {
namespace {

// In ascending order, which the upper_bound search in pressed() relies on; 0 means no cap.
constexpr std::array<int, 4> kFrameRateCaps{0, 30, 60, 120};

// Points into v itself, so a write through the result changes the setting; null for a name that is
// not a volume.
float* volume(eb::SettingsValues& v, const std::string& setting) {
    if (setting == "musicVolume") return &v.musicVolume;
    if (setting == "effectsVolume") return &v.effectsVolume;
    return nullptr;
}

}  // namespace

void OptionsScreenButton::pressed() {
    clickSound(ljudHolder);
    // The same class opens and closes: open says which of the two panels is left showing.
    showIf(optionsMenu, open);
    showIf(menuButtons, !open);
}

void OptionsScreenButton::fields(eb::FieldVisitor& f) {
    f.ref("optionsMenu", optionsMenu, eb::Need::Required);
    f.ref("menuButtons", menuButtons, eb::Need::Required);
    f.ref("ljudHolder", ljudHolder, eb::Need::Required);
    f.field("open", open);
}

std::string SettingChoice::choiceText() const {
    const eb::SettingsValues& v = world().system<eb::UserSettings>().values;
    if (setting == "invertY") return text(world(), v.invertY ? "options.on" : "options.off");
    if (setting == "vibration") return text(world(), v.vibration ? "options.on" : "options.off");
    // Each language by its own name, so it is found whichever is shown.
    if (setting == "language") return world().system<eb::Strings>().language == "zh" ? "中文" : "English";
    if (setting == "frameRateCap")
        return v.frameRateCap == 0 ? text(world(), "options.noCap") : std::to_string(v.frameRateCap) + text(world(), "options.perSecond");
    return "?";
}

// Any name handled here needs its branch in choiceText too, or its label reads "?".
void SettingChoice::pressed() {
    eb::SettingsValues& v = world().system<eb::UserSettings>().values;
    if (setting == "invertY") {
        v.invertY = !v.invertY;
    } else if (setting == "vibration") {
        v.vibration = !v.vibration;
    } else if (setting == "language") {
        auto& strings = world().system<eb::Strings>();
        // Sets both the language in use and the kept one; any language other than "zh" switches to
        // "zh".
        strings.language = v.language = strings.language == "zh" ? "en" : "zh";
    } else if (setting == "frameRateCap") {
        // The next cap up from the one kept (a cap set by hand between two goes to the next).
        const auto next = std::upper_bound(kFrameRateCaps.begin(), kFrameRateCaps.end(), v.frameRateCap);
        // From 45 the next is 60; from 120 there is none higher, so it wraps to 0.
        v.frameRateCap = next == kFrameRateCaps.end() ? kFrameRateCaps.front() : *next;
    } else if (!reportedUnknown_) {
        world().log.error(describe("SettingChoice") + ": no setting \"" + setting + "\" (invertY, vibration, language, frameRateCap)");
        // A further tap on the same button does not log the error again.
        reportedUnknown_ = true;
    }
}

void SettingChoice::frame() {
    // Touches come first, so a tap shows in the label within the same frame.
    Button::frame();
    if (auto* label = object().get<eb::GuiText>()) label->text = choiceText();
}

void SettingChoice::fields(eb::FieldVisitor& f) { f.field("setting", setting); }

eb::GuiRect SettingSlider::sliderRect(int screenWidth, int screenHeight) const {
    // The sensitivity slider's left edge, width and height, so the column lines up.
    const float w2 = static_cast<float>(screenWidth / 2), h2 = static_cast<float>(screenHeight / 2);
    // On a 1920 by 1080 screen w2 is 960 and h2 is 540: left edge 662.4, width about 583, height
    // about 55.3. top is a share of the full height, so 0.5 puts the slider at 540.
    return {w2 * 0.69f, top * static_cast<float>(screenHeight), w2 * 0.60732985f, h2 * 0.10240964f};
}

// The slider is given the current value and its answer is stored at once, held to 0..1. An unknown
// setting draws nothing.
void SettingSlider::guiPass() {
    float* value = volume(world().system<eb::UserSettings>().values, setting);
    if (!value) return;
    eb::ImmediateGui& gui = world().gui();
    // The skin belongs to the gui, not to this slider, so both styles are set before the draw.
    gui.skin.horizontalSlider = style;
    gui.skin.horizontalSliderThumb = style1;
    *value = std::clamp(gui.horizontalSlider(sliderRect(world().screen.width, world().screen.height), *value, 0, 1), 0.0f, 1.0f);
}

void SettingSlider::fields(eb::FieldVisitor& f) {
    f.field("setting", setting);
    f.field("top", top);
    f.asset("style.texture", eb::textureAsset(*this, style.texture));
    f.field("style.color", style.color);
    f.asset("style1.texture", eb::textureAsset(*this, style1.texture));
    f.field("style1.color", style1.color);
}

}  // namespace game
