/*
 * Offers the light's three fields to a visitor and passes each on or off change to RenderScene's
 * list of lights.
 */
#include "engine/render/PointLight.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace eb {

void PointLight::fields(FieldVisitor& f) {
    f.field("color", color);
    f.field("intensity", intensity);
    f.field("range", range);
}

void PointLight::activeChanged(bool on) { world().system<RenderScene>().follow(*this, on); }

}  // namespace eb
