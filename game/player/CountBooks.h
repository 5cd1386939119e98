#pragma once
// The books found, shown as "n / 8". At exactly eight the all-books sign is shown, once; the
// exit door lets the player out only then.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace eb {
class GuiText;
}

namespace game {

class CountBooks : public eb::Behaviour {
public:
    static constexpr int kAllBooks = 8;

    int books = 0;
    eb::Handle<eb::GuiText> bookText;
    bool findAllBooks = false;                // the all-books sign has been shown
    eb::Handle<eb::SceneObject> allaBooksSkylt;  // a sign (TextInactivate)

    void fields(eb::FieldVisitor& f) override;
    void frame() override;

    void countUpBooks() { ++books; }
};

}  // namespace game
