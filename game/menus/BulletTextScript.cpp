/*
 * Recomputes the font size from the current screen size every frame, so the text follows a change
 * of resolution.
 */
#include "game/menus/BulletTextScript.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/TextLabel.h"

namespace game {

int BulletTextScript::scaledSize(int fontSize, int screenWidth, int screenHeight) {
    // In 64 bits so a silly scene value cannot overflow; the result fits the phones' 32 bits.
    const auto byWidth = static_cast<std::int64_t>(screenWidth) * fontSize / 1000;
    const auto byHeight = static_cast<std::int64_t>(screenHeight) * fontSize / 1000;
    // With fontSize 50 on a 1920 by 1080 screen, the width gives 96 and the height 54, so 54 is
    // used.
    return static_cast<int>(std::clamp<std::int64_t>(std::min(byWidth, byHeight), INT32_MIN, INT32_MAX));
}

void BulletTextScript::frame() {
    const int size = scaledSize(fontSize, world().screen.width, world().screen.height);
    // A GuiText takes precedence; a TextLabel is sized only when there is none.
    if (auto* text = object().get<eb::GuiText>())
        text->fontSize = size;
    else if (auto* label = object().get<eb::TextLabel>())
        label->fontSize = size;
}

void BulletTextScript::fields(eb::FieldVisitor& f) { f.field("fontSize", fontSize); }

}  // namespace game
