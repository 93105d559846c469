/*
 * Checks the conversions between numbers and the texts of a model file, in both directions. The
 * first two tests compare writers with tables of expected texts, and the next two feed lists to
 * the array parsers, which either return all entries in order or throw. The locale test repeats a
 * few of these calls while the process uses decimal commas, so it changes global state and has to
 * put it back. The last test takes the general parsers as the reference and demands the same
 * answer from the entry parsers for random and hand-picked texts.
 */
#include <bit>
#include <clocale>
#include <locale>
#include <random>

#include <fmt/format.h>

#include "model_format/number_lists.h"
#include "model_format/utilities.h"
#include "support/engine/engine_test.h"

namespace KIVO::PIXOM {
namespace {

using testing::ElementsAreArray;

// Seven significant digits survive in the first and third forms: 12345678 becomes 12345680 in one
// and 1.234568E+07 in the other. The two fixed forms drop the minus sign once nothing but zeros is
// left, so -1e-12 gives "0" and "0.00000", while the general form keeps it as "-1E-12".
TEST(NumberTexts, WriteTheFormsOfTheFormat) {
    const struct {
        float value;
        const char *truncated, *fiveDecimals, *general;
    } cases[] = {
        {1.0f / 3, "0.3333333", "0.33333", "0.3333333"},
        {1.5f, "1.5", "1.50000", "1.5"},
        {2, "2", "2.00000", "2"},
        {-0.25f, "-0.25", "-0.25000", "-0.25"},
        {1234.5f, "1234.5", "1234.50000", "1234.5"},
        {1e-12f, "0", "0.00000", "1E-12"},
        {-1e-12f, "0", "0.00000", "-1E-12"},
        {0, "0", "0.00000", "0"},
        {-0.0f, "0", "0.00000", "0"},
        {1234567.5f, "1234568", "1234568.00000", "1234568"},  // halves go away from zero
        {1234568.5f, "1234569", "1234569.00000", "1234569"},
        {-1234568.5f, "-1234569", "-1234569.00000", "-1234569"},
        {12345678, "12345680", "12345680.00000", "1.234568E+07"},
        {1e7f, "10000000", "10000000.00000", "1E+07"},
        {1e6f, "1000000", "1000000.00000", "1000000"},
        {1e-5f, "0.00001", "0.00001", "1E-05"},
        {1e-4f, "0.0001", "0.00010", "0.0001"},
        {0.1f, "0.1", "0.10000", "0.1"},
        {-0.000001f, "-0.000001", "0.00000", "-1E-06"},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the streamed value tells which row
    // failed.
    for (const auto& c : cases) {
        EXPECT_EQ(Utilities::TruncateDecimalFloat(c.value), c.truncated) << c.value;
        EXPECT_EQ(Utilities::FiveDecimalText(c.value), c.fiveDecimals) << c.value;
        EXPECT_EQ(Utilities::GeneralText(c.value), c.general) << c.value;
    }
}

// Zeros are cut only behind a decimal point, and a point left bare goes with them: "10.0" becomes
// "10", not "1". "000" has no point and stays whole.
TEST(NumberTexts, TruncateTrailingZerosOfDecimalTexts) {
    const struct {
        const char *text, *truncated;
    } cases[] = {{"1.500", "1.5"}, {"2.000", "2"}, {"10.0", "10"},      {"0.0", "0"},
                 {"000", "000"},   {"", ""},       {"-3.0100", "-3.01"}};
    for (const auto& c : cases) EXPECT_EQ(Utilities::TruncateDecimalString(c.text), c.truncated) << c.text;
}

// Blanks around an entry and a leading plus sign are accepted, and both ends of the 32-bit range
// must still fit.
TEST(NumberTexts, ReadListsSplitAtEveryComma) {
    const struct {
        const char* text;
        std::vector<int> integers;
    } integers[] = {{"1,2,3", {1, 2, 3}},
                    {" 1 , -2,+3", {1, -2, 3}},
                    {"0, 0, 12", {0, 0, 12}},
                    {"-2147483648,2147483647", {INT32_MIN, INT32_MAX}}};
    for (const auto& c : integers) EXPECT_THAT(Utilities::StringToIntArray(c.text), ElementsAreArray(c.integers));

    const struct {
        const char* text;
        std::vector<float> floats;
    } floats[] = {{"1.5, -2e3, .5", {1.5f, -2000, 0.5f}}, {"\t7 ", {7}}, {"1E-05,3.25e+2", {1e-5f, 325}}};
    for (const auto& c : floats) EXPECT_THAT(Utilities::StringToFloatArray(c.text), ElementsAreArray(c.floats));
}

// One bad entry rejects the whole list, and an empty text counts as a bad entry, not as a list of
// none. 2147483648 is one more than INT32_MAX, and 1e39 exceeds the largest float, about 3.4e38.
TEST(NumberTexts, RejectListsWithAnyBadEntry) {
    for (const char* text : {"", "1,,2", "1,", ",1", "1.5", "0x10", "2147483648", "1 2", "1;2", "one", "1e2"}) {
        EXPECT_THROW(Utilities::StringToIntArray(text), FormatException) << text;
    }
    for (const char* text : {"", "1,,2", "2,", "1,5;", "inf", "nan", "1e39", "1 .5", "1'000.5", "0x1p3", "--1"}) {
        EXPECT_THROW(Utilities::StringToFloatArray(text), FormatException) << text;
    }
}

/// A process locale that writes and reads decimal commas and groups thousands.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character's value is the group size, so this is the number 3 and not the digit. A stream
    // using this facet would write 1234.5 as "1.234,5".
    std::string do_grouping() const override { return "\3"; }
};

// C++ streams follow the global std::locale and C functions such as strtof follow setlocale, so
// both are switched. The checks are EXPECT and not ASSERT because a failing ASSERT would return
// before the old locales are restored.
TEST(NumberTexts, DoNotDependOnTheProcessLocale) {
    // The new locale takes ownership of the facet, so nothing here deletes it.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    // Where the German locale isn't installed, setlocale returns null and changes nothing; the
    // checks then still cover the C++ half.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(Utilities::TruncateDecimalFloat(1234.5f), "1234.5");
    EXPECT_EQ(Utilities::FiveDecimalText(1234.5f), "1234.50000");
    EXPECT_EQ(Utilities::GeneralText(1e7f), "1E+07");
    EXPECT_THAT(Utilities::StringToFloatArray("1234.5, 2"), ElementsAreArray({1234.5f, 2.0f}));
    // A comma separates entries even where the locale reads it as a decimal point, so this is 1234
    // and 5 and not 1234.5.
    EXPECT_THAT(Utilities::StringToFloatArray("1234,5"), ElementsAreArray({1234.0f, 5.0f}));
    std::setlocale(LC_ALL, cBefore.c_str());
    std::locale::global(before);
    if (!german) GTEST_LOG_(INFO) << "No German C locale here: only the C++ locale was changed";
}

}  // namespace
}  // namespace KIVO::PIXOM

namespace KIVO::PIXOM {
namespace {

// The fixed seed gives the same numbers on each run, so a text that fails can be met again.
TEST(NumberTexts, ReadShortNumbersExactlyAsTheGeneralParserDoes) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_int_distribution<int> scale(-12, 9);
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        // The exponent runs from -12 to 9, which yields tiny values that the fixed forms write as
        // zero as well as ones with nine digits before the point.
        const float value = unit(random) * std::pow(10.0f, static_cast<float>(scale(random)));
        for (const std::string& text : {Utilities::TruncateDecimalFloat(value), Utilities::FiveDecimalText(value),
                                        fmt::format(" {:.9g} ", value), fmt::format("{:.3f}", value)}) {
            const std::optional<float> general = ParseFloat(text);
            const std::optional<float> read = Detail::ParseEntry<float>(text);
            // Both parsers must agree on rejection first; only then may the values be
            // dereferenced.
            ASSERT_EQ(read.has_value(), general.has_value()) << text;
            // Comparing bits also tells -0 from 0, which == would treat as equal.
            if (general) ASSERT_EQ(std::bit_cast<uint32_t>(*read), std::bit_cast<uint32_t>(*general)) << text;
            ++compared;
        }
    }
    // 16777217 is 2^24 + 1, the first whole number a float can't hold, so it has to be rounded the
    // same way by both parsers. Two empty optionals compare equal, so the blank text is covered
    // too.
    for (const char* text :
         {"16777217", "0.16777217", "-0", "+5", "5.", ".5", " \t7\n", "00000000001.5", "1.00000000001"}) {
        ASSERT_EQ(Detail::ParseEntry<float>(text), ParseFloat(text)) << text;
    }
    // The texts sit around the change from nine to ten digits and the ends of the 32-bit range.
    // The last one is long but small: its leading zeros must not count as an overflow.
    for (const char* text : {"999999999", "1000000000", "-2147483648", "2147483648", "+12", " 0 ", "0012", "\t-5\n", "",
                             " ", "-", "+-1", "12 3", "1,2", "0x10", "1.0", "0000000000012"}) {
        ASSERT_EQ(Detail::ParseEntry<int>(text), ParseInt(text)) << text;
        ASSERT_EQ(Detail::ParseIntegerText(text), ParseInt(text)) << text;
    }
    // 200000 values times four texts each; a loop that covered less would show here.
    EXPECT_EQ(compared, 800000);
}

}  // namespace
}  // namespace KIVO::PIXOM
