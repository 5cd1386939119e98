/*
 * Turns a component's fields into JSON while its fields() walks over them, each call storing one
 * value in out under the field's name. A repeated name overwrites the earlier value. Nothing is
 * changed in the component, and absent getters give null or empty values instead of failing.
 */
#include "engine/scene/JsonFieldWriter.h"

#include "engine/core/SceneObject.h"

namespace eb {

namespace {

// Climbs from the object to its root, putting each parent in front: "Ring", then "GUI/Ring".
Json pathOf(const SceneObject* object) {
    if (!object) return nullptr;
    std::string path = object->name;
    for (const Transform* t = object->transform.parent(); t; t = t->parent()) path = t->object().name + "/" + path;
    return path;
}

}  // namespace

void JsonFieldWriter::visit(std::string_view name, glm::vec2& v, const Limits&) { out[std::string(name)] = {v.x, v.y}; }
void JsonFieldWriter::visit(std::string_view name, glm::vec3& v, const Limits&) { out[std::string(name)] = {v.x, v.y, v.z}; }
void JsonFieldWriter::visit(std::string_view name, glm::vec4& v, const Limits&) { out[std::string(name)] = {v.x, v.y, v.z, v.w}; }

void JsonFieldWriter::visit(std::string_view name, Rect& r, const Limits&) {
    out[std::string(name)] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

// With the names Left and Right, an index of 1 is written as "Right".
void JsonFieldWriter::choice(std::string_view name, int& index, const std::vector<std::string_view>& names) {
    if (index >= 0 && static_cast<std::size_t>(index) < names.size())
        out[std::string(name)] = std::string(names[static_cast<std::size_t>(index)]);
    else
        out[std::string(name)] = index;  // not one of the names: shown as it is, and refused if read back
}

void JsonFieldWriter::ref(std::string_view name, RefField r) { out[std::string(name)] = pathOf(r.target ? r.target() : nullptr); }

void JsonFieldWriter::refList(std::string_view name, RefListField list) {
    Json items = Json::array();
    // An empty slot is written as null, so later entries keep their positions.
    if (list.targets)
        for (SceneObject* target : list.targets()) items.push_back(pathOf(target));
    out[std::string(name)] = items;
}

void JsonFieldWriter::asset(std::string_view name, AssetField a) { out[std::string(name)] = a.name ? a.name() : std::string(); }

void JsonFieldWriter::assetList(std::string_view name, std::vector<AssetField> slots, std::function<void(std::size_t)>) {
    Json items = Json::array();
    // A slot without a name getter still adds an empty string, keeping the list's length.
    for (const AssetField& slot : slots) items.push_back(slot.name ? slot.name() : std::string());
    out[std::string(name)] = items;
}

}  // namespace eb
