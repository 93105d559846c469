/*
 * Checks text handling that depends on language or on Unicode rules: case mapping, characters as a
 * reader counts them, sorting and regular expressions. Strings are UTF-8 throughout, so lengths
 * and positions in bytes differ from counts of characters.
 */
#include "base/unicode.h"

#include <algorithm>

#include <gmock/gmock.h>

namespace KIVO {
namespace {

TEST(Unicode, MapsCaseByTheRulesOfTheLocale) {
    const struct {
        const char *lower, *locale, *upper;
    } cases[] = {
        {"istanbul", "tr_TR", "İSTANBUL"},
        {"istanbul", "en_US", "ISTANBUL"},
        {"οδος", "el_GR", "ΟΔΟΣ"},
        {"ünïcödé", "", "ÜNÏCÖDÉ"},
    };
    // Each row is mapped both ways, so it may only hold pairs that survive the round trip;
    // "straße" does not, as its capitals are "STRASSE".
    for (const auto& c : cases) {
        EXPECT_EQ(ToUpperText(c.lower, c.locale), c.upper) << c.lower << " in " << c.locale;
        EXPECT_EQ(ToLowerText(c.upper, c.locale), c.lower) << c.upper << " in " << c.locale;
    }
    EXPECT_EQ(ToUpperText("straße", "de_DE"), "STRASSE");
    // The sigma takes its final form at the end of each word, also before a full stop.
    EXPECT_EQ(ToLowerText("ΟΔΟΣ ΟΔΟΣ.", "el_GR"), "οδος οδος.") << "a final sigma";
    EXPECT_EQ(ToUpperInvariant("istanbul"), "ISTANBUL");
    EXPECT_EQ(ToLowerInvariant("TITLE"), "title");
    EXPECT_EQ(FoldCase("Straße"), FoldCase("STRASSE"));
    EXPECT_EQ(UpperFirst("éclair"), "Éclair");
    EXPECT_EQ(UpperFirst(""), "");
}

TEST(Unicode, CountsWhatAReaderSeesAsOneCharacter) {
    const std::string accented = "e\xCC\x81";                     // e and a combining acute
    const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";  // two regional indicators
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    // The accented letter, the flag, the family and the plain letter count one each, whatever
    // their length in bytes.
    EXPECT_EQ(CountGraphemes(accented + flag + family + "a"), 4u);
    EXPECT_THAT(Graphemes("a" + accented), testing::ElementsAre("a", accented));
    // The limit counts characters as read: a, b and the family make three, and the family is not
    // cut apart.
    EXPECT_EQ(TruncateGraphemes("ab" + family + "c", 3), "ab" + family);
    EXPECT_EQ(TruncateGraphemes("ab", 5), "ab");
    EXPECT_EQ(CountGraphemes(""), 0u);
    EXPECT_EQ(NormalizeText(accented), "\xC3\xA9");
}

TEST(Unicode, SortsByTheLocalesDictionaryOrder) {
    std::vector<std::string> words = {"zebra", "Äpfel", "apple", "Zoo", "ähnlich"};
    std::ranges::sort(words, Collator("de_DE"));
    // German sorts ä with a, so "Äpfel" comes before "apple" by its third letter, f before p.
    // Swedish puts ö after z.
    EXPECT_THAT(words, testing::ElementsAre("ähnlich", "Äpfel", "apple", "zebra", "Zoo"));

    std::vector<std::string> swedish = {"ö", "z", "a"};
    std::ranges::sort(swedish, Collator("sv_SE"));
    EXPECT_THAT(swedish, testing::ElementsAre("a", "z", "ö"));

    // IgnoreCase still tells a from ä; BaseLetters ignores both case and accent.
    EXPECT_EQ(Collator("en_US", Collator::Strength::IgnoreCase).Compare("Apple", "apple"), 0);
    EXPECT_NE(Collator("en_US", Collator::Strength::IgnoreCase).Compare("apple", "äpple"), 0);
    EXPECT_EQ(Collator("en_US", Collator::Strength::BaseLetters).Compare("apple", "Äpple"), 0);
}

TEST(Unicode, MatchesRegularExpressionsOnLongTextWithoutExhaustingTheStack) {
    const Regex locale("^([a-zA-Z]{2,3})[-_](.*[-_])?([a-zA-Z]{2})(@calendar=(buddhist|japanese|gregorian))?$");
    const auto match = locale.Find("th_TH@calendar=buddhist");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->Group(1), "th");
    // A group that took no part in the match is empty, not an empty string.
    EXPECT_FALSE(match->groups[2].has_value());
    EXPECT_EQ(match->Group(5), "buddhist");
    EXPECT_FALSE(locale.IsMatch("english"));

    const Regex word("(\\w+)");
    const std::string text = "größe 7 ü";
    const auto all = word.FindAll(text);
    ASSERT_EQ(all.size(), 3u);
    // Positions are byte offsets: "größe" takes 7 bytes, so ü stands at 10, not at 8.
    EXPECT_EQ(all[2].position, text.find("ü"));
    EXPECT_EQ(word.ReplaceAll("a b", "<$1>"), "<a> <b>");
    EXPECT_TRUE(Regex("ABC", Regex::IgnoreCase).IsFullMatch("abc"));

    const std::string longText(2'000'000, 'a');
    // A repeated character class copes with two million letters; the repeated group needs state
    // for each round and must end in an exception, not a crash.
    EXPECT_TRUE(Regex("[ab]*").IsFullMatch(longText));
    EXPECT_THROW(Regex("(a|b)*").IsFullMatch(longText), FormatException) << "past the backtracking limit";
    EXPECT_THROW(Regex("(unclosed"), FormatException);
}

}  // namespace
}  // namespace KIVO
