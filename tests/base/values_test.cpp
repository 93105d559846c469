/*
 * Checks small value types that are read from text and written back: versions, GUIDs, and dates in
 * HTTP, ISO 8601 and culture forms. Each parser is also given near misses, which it must refuse
 * with a FormatException.
 */
#include <gmock/gmock.h>

#include "base/dates.h"
#include "base/guid.h"
#include "base/unicode.h"
#include "base/version.h"

namespace KIVO {
namespace {

using namespace std::chrono;

TEST(Version, ComparesPartByPartWithAMissingPartBelowZero) {
    EXPECT_LT(Version::Parse("1.2"), Version::Parse("1.2.0"));
    // Parts compare as numbers, so 10 is above 9.
    EXPECT_LT(Version::Parse("1.2.9"), Version::Parse("1.10"));
    EXPECT_EQ(Version::Parse(" 2.1.0.3 "), Version(2, 1, 0, 3));
    EXPECT_GT(Version::Parse("2.0.0.1"), Version::Parse("2.0.0"));
    EXPECT_EQ(Version::Parse("1.02").ToString(), "1.2");
    // Two to four parts of plain digits are accepted; the last text fails because its number does
    // not fit an int.
    for (const char* text : {"", "2", "1.2.3.4.5", "1..2", "1.-2", "1.2a", "v1.2", "1.+2", "1.99999999999"}) {
        EXPECT_THROW(Version::Parse(text), FormatException) << text;
    }
}

TEST(Guid, IsRandomAndReadsItsOwnText) {
    const Guid guid = Guid::New();
    const std::string text = guid.ToString();
    // The fixed 4 is the version of a random GUID, and the digit from 8 to b marks its variant.
    EXPECT_THAT(text, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(Guid::New(), guid);
    EXPECT_EQ(Guid::Parse(text), guid);
    // Braces and capitals are accepted when reading, though never written.
    EXPECT_EQ(Guid::Parse("{" + ToUpperInvariant(text) + "}"), guid);
    EXPECT_TRUE(Guid().IsEmpty());
    for (const char* bad : {"", "1234", "0123456789abcdef0123456789abcdeg", "01234567-89ab-cdef-0123-456789abcdef0",
                            "0123456789ab-cdef-0123-456789abcdef-", " 01234567-89ab-cdef-0123-456789abcdef"}) {
        EXPECT_THROW(Guid::Parse(bad), FormatException) << bad;
    }
}

TEST(Dates, ReadsAndWritesTheThreeFormsOfHttpDates) {
    const Timestamp expected = FromUnixSeconds(784111777);
    // The same moment in the RFC 1123, RFC 850 and asctime forms; the second has a two-digit year.
    for (const char* text :
         {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994"}) {
        EXPECT_EQ(ParseHttpDate(text), expected) << text;
    }
    EXPECT_EQ(FormatHttpDate(expected), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(ParseHttpDate("Tue, 01 Jan 2030 00:00:00 GMT"), FromUnixSeconds(1893456000));
    for (const char* text : {"", "Sun, 31 Feb 1994 08:49:37 GMT", "Sun, 06 Nov 1994 25:49:37 GMT",
                             "Sun, 06 Nov 1994 08:49:37 CET", "Sun, 06 Foo 1994 08:49:37 GMT", "1994-11-06"}) {
        EXPECT_THROW(ParseHttpDate(text), FormatException) << text;
    }
}

TEST(Dates, ReadsAndWritesIso8601) {
    // Offsets are taken off to reach UTC: 09:49:37 at +01:00 and 03:19:37 at -0530 are both
    // 08:49:37. Missing seconds count as zero, 784111777 - 37 = 784111740, a date alone means
    // midnight, and a text without a zone is read as UTC.
    const struct {
        const char* text;
        double unixSeconds;
    } cases[] = {
        {"1994-11-06T08:49:37Z", 784111777},      {"1994-11-06T08:49:37.25Z", 784111777.25},
        {"1994-11-06T09:49:37+01:00", 784111777}, {"1994-11-06T03:19:37-0530", 784111777},
        {"1994-11-06 08:49", 784111740},          {"1994-11-06", 784080000},
        {"1969-12-31T23:59:59.5Z", -0.5},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseIso8601(c.text), FromUnixSeconds(c.unixSeconds)) << c.text;
    EXPECT_EQ(FormatIso8601(FromUnixSeconds(784111777.25)), "1994-11-06T08:49:37.25Z");
    // The offset is given in minutes: 90 moves 08:49:37 to 10:19:37 and is written as +01:30.
    EXPECT_EQ(FormatIso8601(FromUnixSeconds(784111777), 90), "1994-11-06T10:19:37+01:30");
    // Half a second before the epoch must round down to the previous second with a positive
    // fraction.
    EXPECT_EQ(FormatIso8601(FromUnixSeconds(-0.5)), "1969-12-31T23:59:59.5Z");
    for (const char* text : {"", "1994-13-01", "1994-11-06T", "1994-11-06T08:49:37.Z", "1994-11-06T08:49+25:00",
                             "94-11-06", "1994-11-06T08:49:37Zjunk"}) {
        EXPECT_THROW(ParseIso8601(text), FormatException) << text;
    }
}

TEST(Dates, WritesTheFormsOfACulture) {
    const Timestamp time = FromUnixSeconds(0);
    // The character before AM is a narrow no-break space, so an ordinary space would not match.
    EXPECT_EQ(FormatCultureDateTime(time, "en_US", "UTC"), "1/1/70, 12:00:00\u202fAM");
    EXPECT_EQ(FormatCultureDateTime(time, "de_DE", "Europe/Berlin"), "01.01.70, 01:00:00");
    EXPECT_EQ(FormatCultureDate(time, "en_GB", "UTC"), "01/01/1970");
    const std::string before = CurrentCultureName();
    SetCurrentCulture("de_DE");
    // An empty culture name stands for the current culture, which is shared state and therefore
    // put back afterwards.
    EXPECT_EQ(FormatCultureTime(time, "", "UTC"), "00:00:00");
    SetCurrentCulture(before);
}

}  // namespace
}  // namespace KIVO
