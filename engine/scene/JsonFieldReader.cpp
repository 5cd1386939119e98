/*
 * Fills a component's fields from JSON while the component's fields() walks over them. Each field
 * gets its value through take(), which also notes the field's name, so unknownKeys() and
 * knownFields() mean something only after that walk. An absent key leaves a plain field as it was,
 * and a value that does not fit adds a fault and lets the walk go on. References are only queued,
 * as pointers into the entry, so the entry must outlive them. Asset lists need a second walk,
 * started by fillAssetLists(), because their slots exist only after the resize.
 */
#include "engine/scene/JsonFieldReader.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Component.h"

namespace eb {

namespace {

// Starts with the verb because a fault keeps the field's name apart from its message.
std::string isNot(const Json& value, const char* expected) {
    return std::string("is ") + jsonTypeName(value) + ", not " + expected;
}

bool isComment(std::string_view key) { return key.size() >= 2 && key.substr(0, 2) == "//"; }

}  // namespace

// Writes out as it goes: [1, "a", 3] leaves 1 in out[0] and then fails with a why that starts
// "value 2". Callers therefore read into locals and copy to the field only on success. With a
// count of 0 an empty list succeeds and out is not touched.
bool readNumbers(const Json& value, float* out, std::size_t count, std::string& why) {
    const std::string expected = std::to_string(count) + " numbers";
    if (!value.is_array()) {
        why = isNot(value, ("a list of " + expected).c_str());
        return false;
    }
    if (value.size() != count) {
        why = "has " + std::to_string(value.size()) + " values, not " + expected;
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        float f = 0;
        const std::string problem = jsonRead(value[i], f);
        if (!problem.empty()) {
            why = "value " + std::to_string(i + 1) + " " + problem;
            return false;
        }
        out[i] = f;
    }
    return true;
}

// Keeps what follows the last "::": "N2eb10GuiTextureE" demangles to "eb::GuiTexture", the colons
// are found at 2, and the text from 4 on is "GuiTexture".
std::string readableTypeName(const char* typeName) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so free() has to release it, not delete. If it
    // fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeName, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeName;
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

// The name is noted before the lookup, so a field the entry leaves out still appears in
// knownFields(). The pointer returned leads into the entry itself, not to a copy.
const Json* JsonFieldReader::take(std::string_view name) {
    known_.emplace_back(name);
    auto it = entry_.find(name);
    return it == entry_.end() ? nullptr : &*it;
}

std::vector<std::string> JsonFieldReader::unknownKeys() const {
    std::vector<std::string> out;
    // Only an object has keys to ask for; anything else has no unknown ones.
    if (!entry_.is_object()) return out;
    for (auto it = entry_.begin(); it != entry_.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "enabled" || isComment(key)) continue;
        if (std::find(known_.begin(), known_.end(), key) == known_.end()) out.push_back(key);
    }
    return out;
}

std::string JsonFieldReader::knownFields() const {
    std::string out;
    for (const std::string& k : known_) out += (out.empty() ? "" : ", ") + k;
    return out.empty() ? "none" : out;
}

// ---- Plain values -------------------------------------------------------------------------

bool JsonFieldReader::within(std::string_view name, const float* numbers, std::size_t count, const Limits& limits) {
    // Stops at the first number out of range, so a field gets one fault at most from here. Of
    // three numbers with a bad second one of 5, the message starts "value 2 is 5"; a lone number
    // gives just "is 5".
    for (std::size_t i = 0; i < count; ++i) {
        if (limits.allows(numbers[i])) continue;
        char shown[32];
        // %g shows 0.5 as "0.5", where std::to_string would give "0.500000".
        std::snprintf(shown, sizeof shown, "%g", static_cast<double>(numbers[i]));
        fail(name, (count > 1 ? "value " + std::to_string(i + 1) + " is " : std::string("is ")) + shown +
                       "; it must be " + limits.text());
        return false;
    }
    return true;
}

void JsonFieldReader::visit(std::string_view name, bool& value) {
    if (const Json* v = take(name))
        if (std::string why = jsonRead(*v, value); !why.empty()) fail(name, why);
}

void JsonFieldReader::visit(std::string_view name, int& value, const Limits& limits) {
    const Json* v = take(name);
    if (!v) return;
    // Read into a copy, so a number outside the limits never reaches the field.
    int read = value;
    if (std::string why = jsonRead(*v, read); !why.empty()) return fail(name, why);
    if (!limits.allows(read)) return fail(name, "is " + std::to_string(read) + "; it must be " + limits.text());
    value = read;
}

void JsonFieldReader::visit(std::string_view name, float& value, const Limits& limits) {
    const Json* v = take(name);
    if (!v) return;
    float read = value;
    if (std::string why = jsonRead(*v, read); !why.empty()) return fail(name, why);
    if (within(name, &read, 1, limits)) value = read;
}

void JsonFieldReader::visit(std::string_view name, std::string& value) {
    if (const Json* v = take(name))
        if (std::string why = jsonRead(*v, value); !why.empty()) fail(name, why);
}

void JsonFieldReader::visit(std::string_view name, glm::vec2& value, const Limits& limits) {
    const Json* v = take(name);
    if (!v) return;
    float n[2];
    std::string why;
    if (!readNumbers(*v, n, 2, why)) return fail(name, why);
    // Both numbers must pass before either is stored; the field is never half changed.
    if (within(name, n, 2, limits)) value = {n[0], n[1]};
}

void JsonFieldReader::visit(std::string_view name, glm::vec3& value, const Limits& limits) {
    const Json* v = take(name);
    if (!v) return;
    float n[3];
    std::string why;
    if (!readNumbers(*v, n, 3, why)) return fail(name, why);
    if (within(name, n, 3, limits)) value = {n[0], n[1], n[2]};
}

void JsonFieldReader::visit(std::string_view name, glm::vec4& value, const Limits& limits) {
    const Json* v = take(name);
    if (!v) return;
    // Colours may leave out their alpha: [r, g, b] is opaque.
    float n[4] = {0, 0, 0, 1};
    std::string why;
    // Only a list of exactly three takes the short form: [0.2, 0.4, 0.6] fills n[0] to n[2] and
    // n[3] stays 1. Any other shape goes to the second call, so its fault asks for 4 numbers.
    if (!(v->is_array() && v->size() == 3 ? readNumbers(*v, n, 3, why) : readNumbers(*v, n, 4, why))) return fail(name, why);
    // An alpha that was left out is held to the limits too, as 1.
    if (within(name, n, 4, limits)) value = {n[0], n[1], n[2], n[3]};
}

void JsonFieldReader::visit(std::string_view name, Rect& value, const Limits& limits) {
    const Json* v = take(name);
    if (!v) return;
    // The object form starts from the field's present rectangle and works on a copy; the list form
    // replaces all four numbers.
    Rect out = value;
    if (v->is_object()) {
        JsonReader r(*v);
        r.read("x", out.x);
        r.read("y", out.y);
        r.read("width", out.width);
        r.read("height", out.height);
        // A misspelt member is turned into a failure, so the whole rectangle is refused instead of
        // the slip passing unnoticed.
        for (const std::string& extra : r.unknownMembers()) r.fail("unknown member \"" + extra + "\" (a rectangle has x, y, width, height)");
        if (!r.ok()) return fail(name, r.firstError());
    } else {
        float n[4];
        std::string why;
        if (!readNumbers(*v, n, 4, why)) return fail(name, why + " (x, y, width, height)");
        out = {n[0], n[1], n[2], n[3]};
    }
    // Position and size share the same limits, and a fault counts them in this order: "value 3" is
    // the width.
    const float numbers[4] = {out.x, out.y, out.width, out.height};
    if (within(name, numbers, 4, limits)) value = out;
}

void JsonFieldReader::visit(std::string_view name, std::vector<float>& values, const Limits& limits) {
    const Json* v = take(name);
    if (!v) return;
    // Checked before the size is used, since the list's own length becomes the expected count
    // below. An empty list is accepted and empties the field.
    if (!v->is_array()) return fail(name, isNot(*v, "a list of numbers"));
    std::vector<float> out(v->size());
    std::string why;
    if (!readNumbers(*v, out.data(), out.size(), why)) return fail(name, why);
    if (within(name, out.data(), out.size(), limits)) values = std::move(out);
}

void JsonFieldReader::visit(std::string_view name, std::vector<std::string>& values) {
    if (const Json* v = take(name))
        if (std::string why = jsonRead(*v, values); !why.empty()) fail(name, why);
}

// The match is exact, including case. With the names Left and Right, "Right" sets index to 1,
// while "right" is a fault that lists both and leaves index alone.
void JsonFieldReader::choice(std::string_view name, int& index, const std::vector<std::string_view>& names) {
    const Json* v = take(name);
    if (!v) return;
    std::string chosen;
    std::string options;
    // Built before the value is read because both faults below quote it.
    for (std::string_view n : names) options += (options.empty() ? "" : ", ") + std::string(n);
    if (std::string why = jsonRead(*v, chosen); !why.empty()) return fail(name, why + " (one of " + options + ")");
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == chosen) {
            index = static_cast<int>(i);
            return;
        }
    fail(name, "\"" + chosen + "\" is not one of " + options);
}

// ---- References and assets ----------------------------------------------------------------

void JsonFieldReader::ref(std::string_view name, RefField r) {
    const Json* v = take(name);
    // An absent key, null and "" all count as not set. An optional reference is then not queued,
    // so nothing here changes its target.
    if (!v || v->is_null() || (v->is_string() && v->get_ref<const std::string&>().empty())) {
        if (r.need == Need::Required)
            fail(name, "required reference to a " + readableTypeName(r.typeName) + " is not set");
        return;
    }
    // Whether the object exists is not looked at yet; v must stay valid until the queue is worked
    // through.
    refs.push_back({std::string(name), std::move(r), v});
}

// Stricter than ref() about null, which is a fault here because it is not a list. An empty list
// satisfies Need::Required and is queued like any other.
void JsonFieldReader::refList(std::string_view name, RefListField list) {
    const Json* v = take(name);
    if (!v) {
        if (list.need == Need::Required)
            fail(name, "required list of " + readableTypeName(list.typeName) + " references is not set");
        return;
    }
    if (!v->is_array()) return fail(name, isNot(*v, "a list of references"));
    lists.push_back({std::string(name), std::move(list), v});
}

void JsonFieldReader::asset(std::string_view name, AssetField a) {
    const Json* v = take(name);
    std::string contentName;
    if (v && !v->is_null()) {
        if (std::string why = jsonRead(*v, contentName); !why.empty()) return fail(name, why + " (a " + a.kind + " name)");
    }
    // Reached for an absent key, null or "".
    if (contentName.empty()) {
        if (a.need == Need::Required) fail(name, std::string("required ") + a.kind + " is not set");
        // Only a written null or "" clears the asset; an absent key keeps the one the component
        // already has.
        if (v && a.assign) a.assign("");
        return;
    }
    // A field without an assign function is reported just like an unknown name.
    if (!a.assign || !a.assign(contentName)) fail(name, std::string("no ") + a.kind + " named \"" + contentName + "\"");
}

void JsonFieldReader::assetList(std::string_view name, std::vector<AssetField> /*slots*/,
                                std::function<void(std::size_t)> resize) {
    const Json* v = take(name);
    if (!v) return;
    std::vector<std::string> names;
    // The names are read before the resize, so a malformed list leaves the component's list at its
    // old length.
    if (std::string why = jsonRead(*v, names); !why.empty()) return fail(name, why);
    if (!resize) return fail(name, "cannot be set from a scene file");
    resize(names.size());
    // The slots were made for the old size; they are filled by fillAssetLists().
    assetLists.push_back({std::string(name), std::move(names)});
}

namespace {

// Visits nothing but asset lists.
struct AssetListFiller : FieldVisitor {
    // Faults found in the second walk go into this same reader, beside those of the first.
    JsonFieldReader& reader;
    explicit AssetListFiller(JsonFieldReader& r) : reader(r) {}
    // The empty methods matter: the first walk has already dealt with these fields, and acting
    // again would queue references twice.
    void visit(std::string_view, bool&) override {}
    void visit(std::string_view, int&, const Limits&) override {}
    void visit(std::string_view, float&, const Limits&) override {}
    void visit(std::string_view, std::string&) override {}
    void visit(std::string_view, glm::vec2&, const Limits&) override {}
    void visit(std::string_view, glm::vec3&, const Limits&) override {}
    void visit(std::string_view, glm::vec4&, const Limits&) override {}
    void visit(std::string_view, Rect&, const Limits&) override {}
    void visit(std::string_view, std::vector<float>&, const Limits&) override {}
    void visit(std::string_view, std::vector<std::string>&) override {}
    void choice(std::string_view, int&, const std::vector<std::string_view>&) override {}
    void ref(std::string_view, RefField) override {}
    void refList(std::string_view, RefListField) override {}
    void asset(std::string_view, AssetField) override {}
    // The slots passed in this walk are made after the resize, so they belong to the list at its
    // new length.
    void assetList(std::string_view name, std::vector<AssetField> slots, std::function<void(std::size_t)>) override {
        for (const JsonFieldReader::PendingAssets& pending : reader.assetLists) {
            if (pending.field != name) continue;
            // Bounded by both sizes, in case the component's resize gave fewer slots than there
            // are names.
            for (std::size_t i = 0; i < pending.names.size() && i < slots.size(); ++i) {
                AssetField& slot = slots[i];
                // A bad entry does not stop the others: if the second of three names is unknown,
                // the fault says "entry 2" and the third is still assigned.
                if (!slot.assign || !slot.assign(pending.names[i]))
                    reader.faults.push_back({pending.field, std::string("entry ") + std::to_string(i + 1) + ": no " +
                                                                 slot.kind + " named \"" + pending.names[i] + "\""});
            }
        }
    }
};

}  // namespace

// Pass the same component whose fields() filled this reader, since pending lists are matched by
// field name alone. The queue is not cleared, so a second call would assign everything again.
void JsonFieldReader::fillAssetLists(Component& component) {
    if (assetLists.empty()) return;
    AssetListFiller filler(*this);
    component.fields(filler);
}

}  // namespace eb
