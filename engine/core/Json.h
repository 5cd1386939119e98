#pragma once
// The one way the engine and the game read JSON (host messages, settings, scene files).
// Nothing here throws: parsing reports what is wrong and where, a depth limit keeps hostile
// nesting from ever being built (deep documents overflow the stack when copied), and every
// read checks the value's type before it touches it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace eb {

using Json = nlohmann::json;

struct JsonLimits {
    int maxDepth = 64;                    // objects and lists nested deeper are refused
    std::size_t maxBytes = 4u << 20;      // files larger than this are refused, not read on
    // Leave out values nested too deeply (as members nobody reads) instead of refusing the
    // whole document; for flat messages whose senders may add anything beside.
    bool skipTooDeep = false;
};

enum class JsonFailure { None, Missing, Unreadable, TooLarge, Syntax, TooDeep };

struct JsonParsed {
    Json value;                               // null unless parsed
    JsonFailure failure = JsonFailure::None;
    // Empty when parsed; else what is wrong, with its place for syntax errors:
    // "at line 3, column 7: syntax error while parsing object key - ..."
    std::string error;
    bool ok() const { return failure == JsonFailure::None; }
};

// Parsing
JsonParsed parseJson(std::string_view text, const JsonLimits& limits = {});
// Reads at most limits.maxBytes of a file and parses it. Errors (a missing file included)
// name the absolute path that was opened: "/abs/settings.json: at line 2, column 1: ...".
JsonParsed readJsonFile(const std::string& path, const JsonLimits& limits = {});

// Type names for error lines: "string", "number", "boolean", "null", "array", "object".
const char* jsonTypeName(const Json& value);

// Typed reads of single values. Each stores into target and returns an empty text when the
// value has the type, else leaves target alone and returns why: "is string, not a number".
std::string jsonRead(const Json& value, std::string& target);
std::string jsonRead(const Json& value, bool& target);
std::string jsonRead(const Json& value, int& target);     // a whole number in int's range
std::string jsonRead(const Json& value, float& target);   // a number in float's range
std::string jsonRead(const Json& value, double& target);
std::string jsonRead(const Json& value, std::vector<std::string>& target);  // a list of texts
std::string jsonRead(const Json& value, glm::vec2& target);  // [x, y]
std::string jsonRead(const Json& value, glm::vec3& target);  // [x, y, z]
std::string jsonRead(const Json& value, glm::vec4& target);  // [x, y, z, w]

// Reads the members of one JSON object into typed targets. An absent member leaves its target
// alone (an error only when required); one of the wrong type leaves it too and records an
// error naming the member and both types, e.g. `member "mail" is null, not a text`.
class JsonReader {
public:
    enum Need { Optional, Required };

    // A value that is not an object reads as having no members and records one error.
    explicit JsonReader(const Json& object);

    // Members
    bool has(std::string_view name) const;
    const Json* member(std::string_view name) const;  // null when absent; marks it as known

    // Typed reads: true when the member was present with the right type and stored.
    bool read(std::string_view name, std::string& target, Need need = Optional);
    bool read(std::string_view name, bool& target, Need need = Optional);
    bool read(std::string_view name, int& target, Need need = Optional);
    bool read(std::string_view name, float& target, Need need = Optional);
    bool read(std::string_view name, double& target, Need need = Optional);
    bool read(std::string_view name, std::vector<std::string>& target, Need need = Optional);
    bool read(std::string_view name, glm::vec2& target, Need need = Optional);
    bool read(std::string_view name, glm::vec3& target, Need need = Optional);
    bool read(std::string_view name, glm::vec4& target, Need need = Optional);
    // The member itself when it has one of the given types ("object", "array", ...), else null.
    const Json* object(std::string_view name, Need need = Optional);
    const Json* array(std::string_view name, Need need = Optional);

    // The members that no read, has() or member() asked for, by name (unknown fields).
    std::vector<std::string> unknownMembers() const;

    // Errors, first to last; fail() adds the caller's own checks to the same list.
    void fail(std::string why) { errors_.push_back(std::move(why)); }
    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    std::string firstError() const { return errors_.empty() ? std::string() : errors_.front(); }

private:
    template <class T>
    bool readAny(std::string_view name, T& target, Need need);
    const Json* typed(std::string_view name, Json::value_t type, const char* expected, Need need);
    const Json* find(std::string_view name) const;

    const Json* object_ = nullptr;
    mutable std::vector<std::string> asked_;
    std::vector<std::string> errors_;
};

}  // namespace eb
