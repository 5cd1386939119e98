#include "game/player/CountBooks.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/gui/GuiText.h"
#include "game/menus/TextInactivate.h"

namespace game {

void CountBooks::fields(eb::FieldVisitor& f) {
    f.field("books", books);
    f.ref("bookText", bookText, eb::Need::Required);
    f.field("findAllBooks", findAllBooks);
    f.ref("allaBooksSkylt", allaBooksSkylt, eb::Need::Required);
}

void CountBooks::frame() {
    if (bookText) bookText->text = std::to_string(books) + " / 8";
    // Exactly eight: the count does not stop there, but the sign is for the eighth book only.
    if (books == kAllBooks && !findAllBooks) {
        findAllBooks = true;
        TextInactivate::show(allaBooksSkylt.get());
    }
}

}  // namespace game
