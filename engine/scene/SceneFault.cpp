/*
 * Joins the known parts of a fault into one line and leaves out the empty ones.
 */
#include "engine/scene/SceneFault.h"

namespace eb {

std::string SceneFault::text() const {
    std::string out = file + ":";
    if (!object.empty()) out += " object '" + object + "'" + (origin.empty() ? "" : " (" + origin + ")") + ",";
    if (!component.empty()) out += " " + component + ",";
    if (!field.empty()) out += " field '" + field + "':";
    // Without a field the text ends in a comma, so "a.json: object 'GUI'," becomes "a.json: object
    // 'GUI':" before the message.
    if (out.back() == ',') out.back() = ':';
    return out + " " + message;
}

}  // namespace eb
