/*
 * Registers the box with the world's Navigation while it is active and exposes its settings as
 * fields.
 */
#include "engine/navigation/NavObstacle.h"

#include "engine/core/World.h"
#include "engine/navigation/Navigation.h"
#include "engine/core/Fields.h"

namespace eb {

// The other callbacks use this pointer unchecked, so attaching must come first.
void NavObstacle::attached() { navigation_ = &world().system<Navigation>(); }

void NavObstacle::activeChanged(bool on) {
    if (on)
        navigation_->addObstacle(*this);
    else
        navigation_->removeObstacle(*this);
}

void NavObstacle::detaching() { navigation_->removeObstacle(*this); }

void NavObstacle::fields(FieldVisitor& f) {
    f.field("center", center);
    f.field("size", size);
    f.field("carving", carving);
}

}  // namespace eb
