/*
 * Checks how records are mapped to JSON and back, and how the JSON value itself parses, copies and
 * follows paths. A record lists its members once, and that list serves both reading and writing.
 */
#include <gmock/gmock.h>

#include "base/json_record.h"
#include "base/ordered_map.h"

namespace KIVO {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Colour { Red, Green };

struct Block {
    std::string name = "unnamed";
    std::optional<uint8_t> studs;
    float weight = 0;
    Colour colour = Colour::Red;
    // The order of these calls is the order of the keys in the written text.
    void ListMembers(auto& member) {
        member("name", name);
        member("studs", studs);
        member("weight", weight);
        member("colour", colour);
    }
};

struct Box {
    std::vector<Block> blocks;
    StringMap labels;
    bool open = false;
    // Not listed as a member, so it is never written; AfterRead derives it once the blocks are in.
    size_t count = 0;
    void ListMembers(auto& member) {
        member("blocks", blocks);
        member("labels", labels);
        member("open", open);
    }
    void AfterRead() { count = blocks.size(); }
};

TEST(JsonRecord, IsWrittenInMemberOrderAndReadBack) {
    // The text must come back byte for byte: labels keep z before a, an empty optional is null, an
    // enum is its number, and the float 0.1 gains no extra digits.
    const std::string text = R"({"blocks":[{"name":"a","studs":null,"weight":0.1,"colour":1}],)"
                             R"("labels":{"z":"1","a":"2"},"open":true})";
    const auto box = FromJsonText<Box>(text);
    EXPECT_EQ(box.count, 1u);
    EXPECT_EQ(ToJsonText(box), text);
}

TEST(JsonRecord, MatchesKeysAndKindsAsAsked) {
    const char* text = R"({"NAME": 7, "studs": "4", "weight": null, "other": 1})";
    // By default "NAME" does not match `name`, which keeps its initial value, while "4" is
    // converted to a number and the unknown key is passed over.
    EXPECT_EQ(FromJsonText<Block>(text).name, "unnamed");
    EXPECT_EQ(FromJsonText<Block>(text).studs, 4);
    EXPECT_EQ(FromJsonText<Block>(text, JsonMatch::IgnoreCase).name, "7");

    // Strict also refuses unknown keys and converted kinds; Exact still refuses what cannot fit,
    // such as 256 in a uint8_t. The messages name the path down to the list index.
    const struct {
        const char *text, *message;
        JsonMatch match;
    } refused[] = {
        {R"({"blocks": [{}, {"nmae": ""}]})", "'blocks[1].nmae': Unknown key", JsonMatch::Strict},
        {R"({"open": "true"})", "'open'", JsonMatch::Strict},
        {R"({"labels": null})", "'labels'", JsonMatch::Strict},
        {R"({"blocks": [{"studs": 256}]})", "'blocks[0].studs'", JsonMatch::Exact},
        {R"({"blocks": [{"studs": 1e30}]})", "'blocks[0].studs'", JsonMatch::Exact},
        {R"({"blocks": {}})", "'blocks'", JsonMatch::Exact},
        {"null", "Expected an object", JsonMatch::Exact},
    };
    for (const auto& c : refused) {
        EXPECT_THAT([&] { FromJsonText<Box>(c.text, c.match); }, ThrowsMessage<JsonException>(HasSubstr(c.message)));
    }
}

TEST(Json, RefusesMalformedAndDeeplyNestedText) {
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    for (const std::string& text : std::vector<std::string>{"", "{", "{} x", "1e999", "\"\xff\"", deep}) {
        EXPECT_THROW(Json::Parse(text), JsonException);
    }
    // Brackets inside a string are mere characters and do not count as nesting.
    EXPECT_TRUE(Json::Parse("\"\\\"" + deep + "\"").IsString());
}

TEST(Json, ChangingACopyOrAPartLeavesTheOriginal) {
    const Json original = Json::Object({{"a", Json::Object({{"b", 1}})}});
    Json copy = original;
    copy.SetAtPath("a.c.d", true);
    // Indexing gives a part of its own, so this changes neither the original nor the copy.
    original["a"].Set("b", 2);
    EXPECT_EQ(original.ToString(), R"({"a":{"b":1}})");
    EXPECT_EQ(copy.ToString(), R"({"a":{"b":1,"c":{"d":true}}})");
    EXPECT_FALSE(original.AtPath("a.b.c").Exists());
}

}  // namespace
}  // namespace KIVO
