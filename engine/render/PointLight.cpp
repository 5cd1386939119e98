/*
 * Passes each light value by reference under its scene-file name, so a visitor can read or change
 * it.
 */
#include "engine/render/PointLight.h"

#include "engine/core/Fields.h"

namespace eb {

void PointLight::fields(FieldVisitor& f) {
    f.field("color", color);
    f.field("intensity", intensity);
    f.field("range", range);
}

}  // namespace eb
