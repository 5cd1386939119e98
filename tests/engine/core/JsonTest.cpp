// The JSON helper: parse errors with their place, the depth limit, the file cap, and typed
// reads that check the type before touching the value.

#include "engine/core/Json.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The stream is a temporary that dies at the end of its statement, so the text is flushed and the
// file closed before the path goes back to the caller. Binary mode keeps the text byte for byte,
// which the byte cap counts on, and a file of the same name from an earlier run is overwritten.
std::filesystem::path tempFile(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// All the opening brackets come first, then as many closing ones: nested(2) is [[]]. The result is
// valid JSON of exactly that depth, so only the depth limit can refuse it.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST(JsonTest, ParseErrorsSayWhatAndWhere) {
    const struct {
        std::string text;
        eb::JsonFailure failure;
        const char* says;
    } cases[] = {
        {R"({"a": 1})", eb::JsonFailure::None, ""},
        {"{\n  \"a\": 1,\n  oops\n}", eb::JsonFailure::Syntax, "at line 3, column 3: syntax error"},
        {"", eb::JsonFailure::Syntax, "at line 1, column 0: "},
        {"{\"a\": \"\xff\"}", eb::JsonFailure::Syntax, "UTF-8"},
        {R"({"a": 1} trailing)", eb::JsonFailure::Syntax, "expected end of input"},
        {nested(64), eb::JsonFailure::None, ""},
        {nested(65), eb::JsonFailure::TooDeep, "nested deeper than 64"},
        {nested(100000), eb::JsonFailure::TooDeep, "nested deeper than 64"},  // never built
    };
    for (const auto& c : cases) {
        // Cut to 40 characters because the deepest case is 200000 characters long and would swamp
        // the failure message.
        SCOPED_TRACE(c.text.substr(0, 40));
        const eb::JsonParsed parsed = eb::parseJson(c.text);
        EXPECT_EQ(parsed.failure, c.failure);
        EXPECT_EQ(parsed.ok(), c.failure == eb::JsonFailure::None);
        // An empty fragment is found in any string, so for the rows that parse well this check
        // holds whatever the error says.
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << parsed.error;
        if (!parsed.ok()) {
            // A failure hands back null, never the part of the document read before the fault.
            EXPECT_TRUE(parsed.value.is_null());
        }
    }
    // The dump has none of the input's spaces, so this compares the parsed values and not the
    // original text.
    EXPECT_EQ(eb::parseJson(R"({"a": [1, {"b": null}], "c": "d"})").value.dump(), R"({"a":[1,{"b":null}],"c":"d"})");
}

TEST(JsonTest, TooDeepValuesCanBeLeftOutInsteadOfRefused) {
    eb::JsonLimits limits;
    // The outer object is level 1 and the lists and objects directly in it are level 2, so [1]
    // under "keep" stays. "deep" keeps its outer list but loses what sits at level 3, "list" loses
    // [[2]] and keeps 3, and "gone" loses the member x together with its name.
    limits.maxDepth = 2;
    limits.skipTooDeep = true;
    const eb::JsonParsed parsed = eb::parseJson(R"({"keep": [1], "deep": [[[1]]], "list": [[[2]], 3], "gone": {"x": {}}, "after": true})", limits);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // The dump lists the members sorted by name, not in the order of the input.
    EXPECT_EQ(parsed.value.dump(), R"({"after":true,"deep":[],"gone":{},"keep":[1],"list":[3]})");
}

TEST(JsonTest, FilesAreCappedAndErrorsNameTheAbsolutePath) {
    eb::JsonLimits limits;
    limits.maxBytes = 100;
    // Two brackets around 200 spaces make 202 bytes of valid JSON, so the cap of 100 is the only
    // reason to refuse it.
    const auto big = tempFile("json-big.json", "[" + std::string(200, ' ') + "]");
    const auto fine = tempFile("json-fine.json", R"({"a": true})");
    const auto broken = tempFile("json-broken.json", "{\"a\":");
    const auto endless = std::filesystem::path(::testing::TempDir()) / "json-endless.json";
    // create_symlink throws when the name is taken, so a link from an earlier run has to go first.
    // remove deletes the link itself, not the device it points to.
    std::filesystem::remove(endless);
    // Reading /dev/zero never comes to an end, so the refusal has to rest on the kind of file and
    // cannot wait for the end of the data.
    std::filesystem::create_symlink("/dev/zero", endless);
    const auto missing = std::filesystem::path(::testing::TempDir()) / "json-missing.json";
    const auto pipe = std::filesystem::path(::testing::TempDir()) / "json-pipe.json";
    std::filesystem::remove(pipe);
    // mkfifo fails on a name that exists, hence the remove before it. The check is fatal because
    // without the pipe its row would test a missing file instead.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // nobody writes: opening it must not wait
    const struct {
        std::filesystem::path path;
        eb::JsonFailure failure;
        const char* says;
    } cases[] = {
        {fine, eb::JsonFailure::None, ""},
        {big, eb::JsonFailure::TooLarge, "is larger than 100 bytes"},
        {endless, eb::JsonFailure::Unreadable, "is a device, not a file"},
        {pipe, eb::JsonFailure::Unreadable, "is a named pipe, not a file"},
        {broken, eb::JsonFailure::Syntax, "at line 1, column 5"},
        {missing, eb::JsonFailure::Missing, "not found"},
        {::testing::TempDir(), eb::JsonFailure::Unreadable, "is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const eb::JsonParsed parsed = eb::readJsonFile(c.path.string(), limits);
        EXPECT_EQ(parsed.failure, c.failure);
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << parsed.error;
        if (!parsed.ok()) {
            // Searching backwards from position 0 can match only at the very front, so this asks
            // that the message begins with the absolute path.
            EXPECT_EQ(parsed.error.rfind(std::filesystem::absolute(c.path).string(), 0), 0u) << parsed.error;
        }
    }
    // A relative path is named as the absolute one that was looked at.
    const eb::JsonParsed relative = eb::readJsonFile("no-such-dir/settings.json");
    EXPECT_NE(relative.error.find((std::filesystem::current_path() / "no-such-dir/settings.json").string()), std::string::npos)
        << relative.error;
}

TEST(JsonTest, TypedReadsCheckTheTypeAndKeepTheTargetOnFailure) {
    const eb::Json doc = eb::parseJson(R"({"text": "hi", "flag": true, "whole": 7, "written": 3.0, "half": 2.5,
        "big": 1e300, "huge": 99999999999, "list": ["a", "b"], "mixed": ["a", 1], "obj": {}, "nul": null})").value;
    eb::JsonReader r(doc);
    std::string text = "old";
    bool flag = false;
    // No member of the document is -1, so a target that still holds it was not written.
    int whole = -1, written = -1, half = -1, huge = -1, missingInt = -1;
    float big = -1, asFloat = -1;
    double asDouble = -1;
    std::vector<std::string> list, mixed{"old"};
    EXPECT_TRUE(r.read("text", text));
    EXPECT_TRUE(r.read("flag", flag));
    EXPECT_TRUE(r.read("whole", whole));
    // 3.0 has a decimal point but no fraction, so it is accepted as a whole number.
    EXPECT_TRUE(r.read("written", written));
    EXPECT_TRUE(r.read("half", asFloat));
    EXPECT_TRUE(r.read("big", asDouble));
    EXPECT_TRUE(r.read("list", list));
    EXPECT_TRUE(r.object("obj"));
    // Nothing has failed up to here, so the errors compared at the end come only from the refusals
    // that follow.
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(text, "hi");
    EXPECT_TRUE(flag);
    EXPECT_EQ(whole, 7);
    EXPECT_EQ(written, 3);
    EXPECT_EQ(asFloat, 2.5f);
    EXPECT_EQ(asDouble, 1e300);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));

    EXPECT_FALSE(r.read("half", half));
    // 99999999999 is past 2147483647, the largest value of a 32-bit int.
    EXPECT_FALSE(r.read("huge", huge));
    // The same member was read into a double above; a float ends near 3.4e38, so 1e300 does not
    // fit.
    EXPECT_FALSE(r.read("big", big));
    // The first item is a proper text, yet the target must still hold "old" afterwards: a list is
    // taken whole or not at all.
    EXPECT_FALSE(r.read("mixed", mixed));
    // text holds "hi" from the read above, so that is the value a refused null has to leave in
    // place, not the initial "old".
    EXPECT_FALSE(r.read("nul", text));
    EXPECT_FALSE(r.read("flag", whole));
    EXPECT_FALSE(r.array("obj"));
    EXPECT_FALSE(r.read("absent", missingInt));  // optional: no error
    // Both reads of the absent member return false, so the return value alone does not tell
    // optional from required; only this one adds an error.
    EXPECT_FALSE(r.read("absent", missingInt, eb::JsonReader::Required));
    EXPECT_EQ(half, -1);
    EXPECT_EQ(huge, -1);
    EXPECT_EQ(big, -1.0f);
    EXPECT_EQ(mixed, std::vector<std::string>{"old"});
    EXPECT_EQ(text, "hi");
    EXPECT_EQ(whole, 7);
    EXPECT_EQ(missingInt, -1);
    const std::vector<std::string> expected{
        "member \"half\" is a number with a fraction, not a whole number",
        "member \"huge\" is a number too large for a whole number",
        "member \"big\" is a number out of range",
        "member \"mixed\" holds number, not only texts",
        "member \"nul\" is null, not a text",
        "member \"flag\" is boolean, not a whole number",
        "member \"obj\" is object, not a list",
        "member \"absent\" is missing",
    };
    // The errors stand in the order of the calls that caused them, one for each refusal, and
    // firstError gives the earliest.
    EXPECT_EQ(r.errors(), expected);
    EXPECT_EQ(r.firstError(), expected.front());
}

TEST(JsonTest, VectorsAreListsOfExactlyThatManyNumbers) {
    const eb::Json doc = eb::parseJson(R"({"at": [1, 2.5, -3], "short": [1, 2], "word": [1, "2", 3], "scale": [1, 1],
        "colour": [1, 0.5, 0, 1], "huge": [1, 1e300, 0]})").value;
    eb::JsonReader r(doc);
    // One number in the braces fills all the components, so an untouched vector still equals
    // vec3(9).
    glm::vec3 at{9}, shortOne{9}, word{9}, huge{9};
    glm::vec2 scale{9};
    glm::vec4 colour{9};
    EXPECT_TRUE(r.read("at", at));
    EXPECT_TRUE(r.read("scale", scale));
    EXPECT_TRUE(r.read("colour", colour));
    EXPECT_EQ(at, glm::vec3(1, 2.5f, -3));
    EXPECT_EQ(scale, glm::vec2(1, 1));
    EXPECT_EQ(colour, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_FALSE(r.read("short", shortOne));
    EXPECT_FALSE(r.read("word", word));
    // The first item, 1, is good and the fault comes at the second, so no component may be written
    // before all three have passed.
    EXPECT_FALSE(r.read("huge", huge));
    EXPECT_EQ(shortOne, glm::vec3(9));
    EXPECT_EQ(word, glm::vec3(9));
    EXPECT_EQ(huge, glm::vec3(9));
    // Items are counted from 1 in the messages: the text "2" at index 1 is item 2. A wrong length
    // is reported as a count, without naming an item.
    const std::vector<std::string> expected{"member \"short\" has 2 items, not 3 numbers",
                                            "member \"word\" item 2 is string, not a number",
                                            "member \"huge\" item 2 is a number out of range"};
    EXPECT_EQ(r.errors(), expected);
}

TEST(JsonTest, UnknownMembersAreTheOnesNobodyAskedFor) {
    const eb::Json doc = eb::parseJson(R"({"known": 1, "typo": 2, "checked": 3})").value;
    eb::JsonReader r(doc);
    int known = 0;
    // Asking is what makes a member known: read does it here and has does it below without taking
    // the value, which leaves "typo" as the only one.
    r.read("known", known);
    EXPECT_TRUE(r.has("checked"));
    EXPECT_EQ(r.unknownMembers(), std::vector<std::string>{"typo"});
}

TEST(JsonTest, ANonObjectReadsAsEmptyWithOneError) {
    for (const char* text : {"[1]", "\"s\"", "null", "4"}) {
        SCOPED_TRACE(text);
        const eb::Json doc = eb::parseJson(text).value;
        eb::JsonReader r(doc);
        int n = 5;
        EXPECT_FALSE(r.read("a", n, eb::JsonReader::Required));
        EXPECT_EQ(n, 5);
        // The required member is absent as well, but it adds no line of its own, so a wrong top
        // level gives one error and not one for each read.
        ASSERT_EQ(r.errors().size(), 1u);
        EXPECT_NE(r.firstError().find("not an object"), std::string::npos);
        EXPECT_TRUE(r.unknownMembers().empty());
    }
}
