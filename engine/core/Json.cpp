/*
 * Parses JSON text or files into a document and reads typed values out of it, reporting bad input
 * as text. readJsonFile() loads the bytes and hands them to parseJson(), where DomBuilder makes
 * the tree from parser events and stops or skips at the depth limit. The jsonRead() overloads
 * check one value and write the target only on success. JsonReader applies them to an object's
 * members by name, gathering errors and remembering the names asked for, so unknownMembers()
 * belongs after the reads.
 */
#include "engine/core/Json.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>

#include "engine/core/WholeFile.h"

namespace eb {

namespace {

// Builds the document from the parser's events, refusing containers nested deeper than the
// limit before they are made, and keeping the parser's own error text and place.
class DomBuilder {
public:
    using string_t = Json::string_t;

    DomBuilder(Json& root, int maxDepth, bool skipTooDeep) : root_(root), maxDepth_(maxDepth), skipTooDeep_(skipTooDeep) {}

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(Json::number_integer_t value) { return put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(value); }
    bool number_float(Json::number_float_t value, const string_t&) { return put(value); }
    bool string(string_t& value) { return put(std::move(value)); }
    bool binary(Json::binary_t& value) { return put(std::move(value)); }
    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool key(string_t& name) {
        if (skipping_ > 0) return true;
        slotName_ = name;
        // The member exists as null from here until place() fills it. A repeated key finds the
        // same slot, so {"a":1,"a":2} ends with 2.
        slot_ = &stack_.back()->get_ref<Json::object_t&>()[name];
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        position_ = position;
        syntax_ = error.what();
        return false;
    }

    bool tooDeep = false;
    std::size_t position_ = 0;
    std::string syntax_;

private:
    // Stores a value where the document is now: as the root, at the end of the open list, or in
    // the latest key's slot. Containers have the returned pointer pushed on stack_. It stays valid
    // because a list grows only while it is the innermost open container, when no pointer to its
    // items is on the stack, and map members do not move.
    template <class V>
    Json* place(V&& value) {
        if (stack_.empty()) {
            root_ = Json(std::forward<V>(value));
            return &root_;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            auto& items = top.get_ref<Json::array_t&>();
            items.emplace_back(std::forward<V>(value));
            return &items.back();
        }
        *slot_ = Json(std::forward<V>(value));
        return slot_;
    }
    template <class V>
    bool put(V&& value) {
        if (skipping_ == 0) place(std::forward<V>(value));
        return true;
    }
    // With a limit of 2 and skipping on, [[[[1]]]] opens two lists; the third sets skipping_ to 1
    // and the fourth to 2. The number is ignored, two closes bring the count back to 0, and the
    // last two pop the stack, leaving [[]].
    bool open(Json::value_t type) {
        if (skipping_ > 0) {
            ++skipping_;
            return true;
        }
        if (static_cast<int>(stack_.size()) >= maxDepth_) {
            if (!skipTooDeep_) {
                tooDeep = true;
                return false;
            }
            // The member whose value is left out goes too, so it reads as absent.
            if (!stack_.empty() && stack_.back()->is_object()) stack_.back()->erase(slotName_);
            // In a list the item is simply not added, so later items move up one place.
            skipping_ = 1;
            return true;
        }
        stack_.push_back(place(type));
        return true;
    }
    bool close() {
        if (skipping_ > 0)
            --skipping_;
        else
            stack_.pop_back();
        return true;
    }

    Json& root_;
    int maxDepth_;
    bool skipTooDeep_;
    int skipping_ = 0;  // depth inside a value being left out
    std::vector<Json*> stack_;
    Json* slot_ = nullptr;
    std::string slotName_;
};

// "at line L, column C: <the parser's reason>", the place counted from the byte position.
std::string describeSyntaxError(std::string_view text, std::size_t position, const std::string& what) {
    position = std::min(position, text.size());
    const std::string_view before = text.substr(0, position);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? position : position - lineStart - 1;
    // The library's text starts "[json.exception.parse_error.101] parse error at line 1, column 2: ".
    std::string reason = what;
    // The library's own place is cut off so that it is not said twice; an error text without a
    // column loses just its bracketed tag.
    if (const auto at = reason.find("column "); at != std::string::npos) {
        if (const auto colon = reason.find(": ", at); colon != std::string::npos) reason = reason.substr(colon + 2);
    } else if (const auto bracket = reason.find("] "); bracket != std::string::npos) {
        reason = reason.substr(bracket + 2);
    }
    return "at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

std::string notA(const Json& value, const char* expected) {
    return std::string("is ") + jsonTypeName(value) + ", not " + expected;
}

}  // namespace

JsonParsed parseJson(std::string_view text, const JsonLimits& limits) {
    JsonParsed parsed;
    DomBuilder builder(parsed.value, limits.maxDepth, limits.skipTooDeep);
    // The parse is strict by default, so text left over after the first value is a syntax error.
    const bool whole = Json::sax_parse(text.begin(), text.end(), &builder);
    if (whole) return parsed;
    // Drops whatever part of the tree was built before the parser stopped.
    parsed.value = nullptr;
    if (builder.tooDeep) {
        parsed.failure = JsonFailure::TooDeep;
        parsed.error = "objects and lists are nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    } else {
        parsed.failure = JsonFailure::Syntax;
        parsed.error = describeSyntaxError(text, builder.position_, builder.syntax_);
    }
    return parsed;
}

JsonParsed readJsonFile(const std::string& path, const JsonLimits& limits) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    const std::string shown = ec ? path : absolute.string();
    JsonParsed parsed;
    const auto fail = [&](JsonFailure failure, const std::string& why) {
        parsed.failure = failure;
        parsed.error = shown + ": " + why;
        return parsed;
    };
    // Only a regular file is read, checked without blocking (a named pipe would hang the
    // open), and none larger than the limit: a link to a device is refused unread.
    const FileBytes file = readWholeFile(absolute, limits.maxBytes);
    if (!file.ok()) {
        // The kind of failure is told from the wording of file.why, so changing those texts in
        // readWholeFile() would turn Missing or TooLarge into Unreadable.
        if (file.why == "does not exist") return fail(JsonFailure::Missing, "not found");
        const bool large = file.why.rfind("is larger than", 0) == 0;
        return fail(large ? JsonFailure::TooLarge : JsonFailure::Unreadable, file.why);
    }
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    parsed = parseJson(text, limits);
    if (!parsed.ok()) parsed.error = shown + ": " + parsed.error;
    return parsed;
}

const char* jsonTypeName(const Json& value) { return value.type_name(); }

std::string jsonRead(const Json& value, std::string& target) {
    if (!value.is_string()) return notA(value, "a text");
    target = value.get_ref<const std::string&>();
    return {};
}

std::string jsonRead(const Json& value, bool& target) {
    if (!value.is_boolean()) return notA(value, "true or false");
    target = value.get_ref<const Json::boolean_t&>();
    return {};
}

std::string jsonRead(const Json& value, int& target) {
    // Unsigned comes first because is_number_integer() is also true for unsigned values: read as
    // signed, 18446744073709551615 would be -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto n = value.get_ref<const Json::number_unsigned_t&>();
        if (n > static_cast<Json::number_unsigned_t>(INT_MAX)) return "is a number too large for a whole number";
        target = static_cast<int>(n);
        return {};
    }
    if (value.is_number_integer()) {
        const auto n = value.get_ref<const Json::number_integer_t&>();
        if (n < INT_MIN || n > INT_MAX) return "is a number out of the range of a whole number";
        target = static_cast<int>(n);
        return {};
    }
    if (value.is_number_float()) {
        // 3.0 is a whole number written with a point; 3.5 is not.
        const double n = value.get_ref<const Json::number_float_t&>();
        // Negating the comparison refuses NaN, which equals nothing. The range test must come
        // before the cast, since converting an out-of-range double to int is undefined.
        if (!(n == std::floor(n)) || n < INT_MIN || n > INT_MAX) return "is a number with a fraction, not a whole number";
        target = static_cast<int>(n);
        return {};
    }
    return notA(value, "a whole number");
}

std::string jsonRead(const Json& value, double& target) {
    if (!value.is_number()) return notA(value, "a number");
    // Whole numbers convert too, so 3 reads as 3.0. A Json built in code can hold infinity or NaN,
    // which the next check refuses.
    const double n = value.get<double>();
    if (!std::isfinite(n)) return "is a number out of range";
    target = n;
    return {};
}

std::string jsonRead(const Json& value, float& target) {
    double n = 0;
    if (std::string why = jsonRead(value, n); !why.empty()) return why;
    // 1e39 is finite as a double but beyond float's limit of about 3.4e38, so it is refused before
    // narrowing; 1e-50 passes and becomes 0.
    if (std::fabs(n) > FLT_MAX) return "is a number out of range";
    target = static_cast<float>(n);
    return {};
}

std::string jsonRead(const Json& value, std::vector<std::string>& target) {
    if (!value.is_array()) return notA(value, "a list of texts");
    // Gathered aside so that a bad item halfway leaves target as it was; an empty list is accepted
    // and empties target.
    std::vector<std::string> texts;
    for (const Json& item : value.get_ref<const Json::array_t&>()) {
        if (!item.is_string()) return std::string("holds ") + jsonTypeName(item) + ", not only texts";
        texts.push_back(item.get_ref<const std::string&>());
    }
    target = std::move(texts);
    return {};
}

namespace {

// A list of exactly N numbers, each in float's range.
template <int N, class V>
std::string readNumbers(const Json& value, V& target) {
    static const std::string expected = "a list of " + std::to_string(N) + " numbers";
    if (!value.is_array()) return notA(value, expected.c_str());
    const auto& items = value.get_ref<const Json::array_t&>();
    if (items.size() != static_cast<std::size_t>(N))
        return "has " + std::to_string(items.size()) + " items, not " + std::to_string(N) + " numbers";
    V read{};
    for (int i = 0; i < N; ++i) {
        // Items are numbered from 1 in errors: [1, "x", 3] read into a vec3 gives "item 2 is
        // string, not a number", and target is untouched because read is copied only after the
        // loop.
        if (std::string why = jsonRead(items[static_cast<std::size_t>(i)], read[i]); !why.empty())
            return "item " + std::to_string(i + 1) + " " + why;
    }
    target = read;
    return {};
}

}  // namespace

std::string jsonRead(const Json& value, glm::vec2& target) { return readNumbers<2>(value, target); }
std::string jsonRead(const Json& value, glm::vec3& target) { return readNumbers<3>(value, target); }
std::string jsonRead(const Json& value, glm::vec4& target) { return readNumbers<4>(value, target); }

// Keeps a pointer, not a copy, so the object must outlive the reader. For a non-object, object_
// stays null: lookups find nothing, and missing required members add no further errors to the one
// recorded here.
JsonReader::JsonReader(const Json& object) {
    if (object.is_object())
        object_ = &object;
    else
        errors_.push_back(std::string("it is ") + jsonTypeName(object) + ", not an object");
}

const Json* JsonReader::find(std::string_view name) const {
    if (!object_) return nullptr;
    const auto& members = object_->get_ref<const Json::object_t&>();
    const auto it = members.find(std::string(name));
    return it == members.end() ? nullptr : &it->second;
}

bool JsonReader::has(std::string_view name) const { return member(name) != nullptr; }

// Asking marks a name as known even when it is absent, and has() does so too. asked_ is mutable,
// so these const calls still write and must not overlap between threads on one reader.
const Json* JsonReader::member(std::string_view name) const {
    if (std::find(asked_.begin(), asked_.end(), name) == asked_.end()) asked_.emplace_back(name);
    return find(name);
}

// False covers both an absent member and a bad one; an absent optional member records no error. A
// member set to null counts as present, so it fails on its type instead of passing as absent.
template <class T>
bool JsonReader::readAny(std::string_view name, T& target, Need need) {
    const Json* value = member(name);
    if (!value) {
        if (need == Required && object_) fail("member \"" + std::string(name) + "\" is missing");
        return false;
    }
    if (std::string why = jsonRead(*value, target); !why.empty()) {
        fail("member \"" + std::string(name) + "\" " + why);
        return false;
    }
    return true;
}

bool JsonReader::read(std::string_view name, std::string& target, Need need) { return readAny(name, target, need); }
bool JsonReader::read(std::string_view name, bool& target, Need need) { return readAny(name, target, need); }
bool JsonReader::read(std::string_view name, int& target, Need need) { return readAny(name, target, need); }
bool JsonReader::read(std::string_view name, float& target, Need need) { return readAny(name, target, need); }
bool JsonReader::read(std::string_view name, double& target, Need need) { return readAny(name, target, need); }
bool JsonReader::read(std::string_view name, std::vector<std::string>& target, Need need) {
    return readAny(name, target, need);
}
bool JsonReader::read(std::string_view name, glm::vec2& target, Need need) { return readAny(name, target, need); }
bool JsonReader::read(std::string_view name, glm::vec3& target, Need need) { return readAny(name, target, need); }
bool JsonReader::read(std::string_view name, glm::vec4& target, Need need) { return readAny(name, target, need); }

// Returns the member in place, as a pointer into the document. A JsonReader made on it keeps its
// own errors and asked names, which do not reach this reader.
const Json* JsonReader::typed(std::string_view name, Json::value_t type, const char* expected, Need need) {
    const Json* value = member(name);
    if (!value) {
        if (need == Required && object_) fail("member \"" + std::string(name) + "\" is missing");
        return nullptr;
    }
    if (value->type() != type) {
        fail("member \"" + std::string(name) + "\" " + notA(*value, expected));
        return nullptr;
    }
    return value;
}

const Json* JsonReader::object(std::string_view name, Need need) {
    return typed(name, Json::value_t::object, "an object", need);
}

const Json* JsonReader::array(std::string_view name, Need need) {
    return typed(name, Json::value_t::array, "a list", need);
}

// A member not asked for yet counts as unknown, so call this last. Names come in the map's sorted
// order, and members of nested objects are not looked at.
std::vector<std::string> JsonReader::unknownMembers() const {
    std::vector<std::string> unknown;
    if (!object_) return unknown;
    for (const auto& [name, value] : object_->get_ref<const Json::object_t&>())
        if (std::find(asked_.begin(), asked_.end(), name) == asked_.end()) unknown.push_back(name);
    return unknown;
}

}  // namespace eb
