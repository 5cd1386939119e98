/*
 * Names each light setting for the field visitor; a renamed key no longer matches scenes written
 * with the old one.
 */
#include "engine/render/SpotLight.h"

#include "engine/core/Fields.h"

namespace eb {

void SpotLight::fields(FieldVisitor& f) {
    f.field("color", color);
    f.field("intensity", intensity);
    f.field("range", range);
    f.field("spotAngle", spotAngle);
    f.field("innerFraction", innerFraction);
}

}  // namespace eb
