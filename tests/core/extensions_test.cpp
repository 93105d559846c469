/*
 * Pins down the edge cases of the small helpers for addresses, times, lists, enums and maps, and
 * of the dictionary that is stored as two lists. The tests are independent of each other, and
 * those that involve chance check only properties that hold for every order.
 */
#include "core/utilities/extensions.h"

#include <gtest/gtest.h>

#include "base/json_record.h"
#include "core/utilities/uri_extension.h"

namespace KIVO::Core {
namespace {

using namespace Extensions;

TEST(URIExtension, SetsOneQueryParameterAndKeepsTheRest) {
    const struct {
        // The new value goes to the end and replaces all earlier ones of that name. A piece
        // without "=", like the lone "a", is lost when the query is rebuilt.
        const char *uri, *result;
    } cases[] = {
        {"https://host/c", "https://host/c?format=json"},
        {"https://host/c?a=1&format=xml", "https://host/c?a=1&format=json"},
        {"https://host/c?a&b=2", "https://host/c?b=2&format=json"},
        {"https://host/c?format=1&x=y&format=2", "https://host/c?x=y&format=json"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(URIExtension::AddOrUpdateValueForQueryParameter(c.uri, "format", "json"), c.result);
    // Only pieces with exactly one "=" count: "y=a=b" has two and the gap in "&&" has none, so x
    // and z remain.
    EXPECT_EQ(URIExtension::GetQueryParameters("https://h/p?x=1&y=a=b&&z=3"),
              (std::vector<std::pair<std::string, std::string>>{{"x", "1"}, {"z", "3"}}));
    EXPECT_TRUE(URIExtension::IsSecure("https://h/"));
    EXPECT_FALSE(URIExtension::IsSecure("http://h/"));
    EXPECT_FALSE(URIExtension::IsValidNetworkURL("file:///etc/hosts"));
    EXPECT_FALSE(URIExtension::IsValidNetworkURL("file://server/share"));
    EXPECT_THROW(URIExtension::IsSecure("no uri at all"), UriFormatException);
}

TEST(Extensions, ToEpochRoundsHalvesToEven) {
    using namespace std::chrono;
    const system_clock::time_point epoch{};
    EXPECT_EQ(DateTimeExtensions::ToEpoch(epoch + hours(24)), 86400);
    // Half a second lies between 0 and 1 and goes to the even 0; 1.5 goes to 2. Rounding halves up
    // would give 1 for the first.
    EXPECT_EQ(DateTimeExtensions::ToEpoch(epoch + milliseconds(500)), 0);
    EXPECT_EQ(DateTimeExtensions::ToEpoch(epoch + milliseconds(1500)), 2);
}

TEST(Extensions, ShufflesInPlaceAndDrawsEnumsFromTheirList) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    ListExtensions::Shuffle(list);
    // Compares contents and not order, since a shuffle may well return the list as it was.
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}.begin()));
    std::vector<int> one{7};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});

    enum class Question { Add = 0, Multiply = 1 };
    const Question all[] = {Question::Add, Question::Multiply};
    std::set<Question> drawn;
    // With two equally likely values, the chance that 64 draws miss one is 2 in 2^64, so this
    // practically never fails by luck.
    for (int i = 0; i < 64; ++i) drawn.insert(EnumExtensions::RandomEnum(all));
    EXPECT_EQ(drawn.size(), 2u);

    const std::map<std::string, int> map{{"a", 1}};
    EXPECT_TRUE(DictionaryExtensions::ContainsKeyWithValue(map, "a", 1));
    EXPECT_FALSE(DictionaryExtensions::ContainsKeyWithValue(map, "a", 2));
    EXPECT_FALSE(DictionaryExtensions::ContainsKeyWithValue(map, "b", 1));
}

TEST(SerializableDictionary, RefusesListsOfDifferentLengthsAndStaysEmpty) {
    Utilities::SerializableDictionary<std::string, int> stored;
    stored["a"] = 1;
    stored["b"] = 2;
    stored["c"] = 3;
    // Has to come before ToJson, which writes the entries as separate lists of keys and values.
    stored.OnBeforeSerialize();
    Json json = ToJson(stored);
    EXPECT_EQ(FromJson<decltype(stored)>(json).size(), 3u);

    // Leaves three keys with two values, so the last key has no partner.
    json.Set("values", Json::Array({1, 2}));
    Utilities::SerializableDictionary<std::string, int> read;
    try {
        ReadJson(json, read);
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("there are 3 keys and 2 values after deserialization."));
    }
    // The lengths are compared before any pair is inserted, so a refused document leaves no
    // half-filled map.
    EXPECT_TRUE(read.empty());
}

}  // namespace
}  // namespace KIVO::Core
