#pragma once
// Writes a component's fields, as its field list names them, into a JSON object in the form
// the scene files use: what an object browser shows and a scene file could say. References are
// written as the full path of the object they point at (empty: null).

#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/Json.h"

namespace eb {

class JsonFieldWriter : public FieldVisitor {
public:
    Json out = Json::object();

    void visit(std::string_view name, bool& value) override { out[std::string(name)] = value; }
    void visit(std::string_view name, int& value, const Limits&) override { out[std::string(name)] = value; }
    void visit(std::string_view name, float& value, const Limits&) override { out[std::string(name)] = value; }
    void visit(std::string_view name, std::string& value) override { out[std::string(name)] = value; }
    void visit(std::string_view name, glm::vec2& value, const Limits&) override;
    void visit(std::string_view name, glm::vec3& value, const Limits&) override;
    void visit(std::string_view name, glm::vec4& value, const Limits&) override;
    void visit(std::string_view name, Rect& value, const Limits&) override;
    void visit(std::string_view name, std::vector<float>& values, const Limits&) override { out[std::string(name)] = values; }
    void visit(std::string_view name, std::vector<std::string>& values) override { out[std::string(name)] = values; }
    void choice(std::string_view name, int& index, const std::vector<std::string_view>& names) override;
    void ref(std::string_view name, RefField ref) override;
    void refList(std::string_view name, RefListField list) override;
    void asset(std::string_view name, AssetField asset) override;
    void assetList(std::string_view name, std::vector<AssetField> slots, std::function<void(std::size_t)> resize) override;

    using FieldVisitor::choice;
    using FieldVisitor::ref;
    using FieldVisitor::refList;
};

}  // namespace eb
