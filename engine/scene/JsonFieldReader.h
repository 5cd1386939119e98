#pragma once
// Sets a component's fields from its entry in a scene file, through the component's one field
// list (fields()). Plain values and assets are set at once; references are kept to be resolved
// once every object of the scene exists. Type mismatches, unknown assets, unknown keys and
// empty required references become faults naming the field.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Json.h"

namespace eb {

class Component;

class JsonFieldReader : public FieldVisitor {
public:
    // entry: the component's JSON object. Its keys "type" and "enabled" and keys starting with
    // "//" (comments) are not fields.
    explicit JsonFieldReader(const Json& entry) : entry_(entry) {}

    struct Fault {
        std::string field;
        std::string message;
    };
    struct PendingRef {
        std::string field;
        RefField ref;
        const Json* value;  // the reference as written
    };
    struct PendingList {
        std::string field;
        RefListField list;
        const Json* value;  // an array of references
    };

    struct PendingAssets {
        std::string field;
        std::vector<std::string> names;
    };

    // After comp.fields(reader): what is left to do and what went wrong.
    std::vector<PendingRef> refs;
    std::vector<PendingList> lists;
    std::vector<PendingAssets> assetLists;
    std::vector<Fault> faults;
    // Asset lists are resized first and filled after: call once fields() has returned.
    void fillAssetLists(Component& component);
    // Keys of the entry that no field took, and the names of the fields there are.
    std::vector<std::string> unknownKeys() const;
    std::string knownFields() const;  // "a, b, c"

    // FieldVisitor. A number outside its field's limits is a fault, and the field keeps its value.
    void visit(std::string_view name, bool& value) override;
    void visit(std::string_view name, int& value, const Limits& limits) override;
    void visit(std::string_view name, float& value, const Limits& limits) override;
    void visit(std::string_view name, std::string& value) override;
    void visit(std::string_view name, glm::vec2& value, const Limits& limits) override;
    void visit(std::string_view name, glm::vec3& value, const Limits& limits) override;
    void visit(std::string_view name, glm::vec4& value, const Limits& limits) override;
    void visit(std::string_view name, Rect& value, const Limits& limits) override;
    void visit(std::string_view name, std::vector<float>& values, const Limits& limits) override;
    void visit(std::string_view name, std::vector<std::string>& values) override;
    void choice(std::string_view name, int& index, const std::vector<std::string_view>& names) override;
    void ref(std::string_view name, RefField ref) override;
    void refList(std::string_view name, RefListField list) override;
    void asset(std::string_view name, AssetField asset) override;
    void assetList(std::string_view name, std::vector<AssetField> slots, std::function<void(std::size_t)> resize) override;

    using FieldVisitor::choice;
    using FieldVisitor::ref;
    using FieldVisitor::refList;

private:
    const Json* take(std::string_view name);  // the value written for the field, or null
    void fail(std::string_view name, std::string message) { faults.push_back({std::string(name), std::move(message)}); }
    // False (with a fault) when one of the count numbers lies outside limits.
    bool within(std::string_view name, const float* numbers, std::size_t count, const Limits& limits);

    const Json& entry_;
    std::vector<std::string> known_;
};

// Reading a fixed number of numbers ("[1, 2, 3]"); false with why when the value is not that.
bool readNumbers(const Json& value, float* out, std::size_t count, std::string& why);
// A readable name for a C++ type name ("GuiTexture" for eb::GuiTexture).
std::string readableTypeName(const char* typeName);

}  // namespace eb
