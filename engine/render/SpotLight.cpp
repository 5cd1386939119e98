/*
 * Exposes the light's settings by name to a field visitor, and passes each change of its active
 * state to the world's RenderScene.
 */
#include "engine/render/SpotLight.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace eb {

void SpotLight::fields(FieldVisitor& f) {
    f.field("color", color);
    f.field("intensity", intensity);
    f.field("range", range);
    f.field("spotAngle", spotAngle);
    f.field("innerFraction", innerFraction);
}

void SpotLight::activeChanged(bool on) { world().system<RenderScene>().follow(*this, on); }

}  // namespace eb
