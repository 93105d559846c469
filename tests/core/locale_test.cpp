/*
 * Checks how a locale is read from text, which texts are refused and what makes two locales equal.
 */
#include "core/localization/locale.h"

#include <gtest/gtest.h>

#include "base/errors.h"

namespace KIVO::Core {

// Case and separator of the input do not matter. In "zh-Hant-TW" the script joins the language as
// "zh_hant" and the region stays "TW"; a calendar is kept apart and appears in neither of the
// joined forms.
TEST(Locale, ParsesLanguageScriptRegionAndCalendar) {
    const struct {
        const char *text, *language, *region, *full, *site, *calendar;
    } cases[] = {
        {"en_us", "en", "US", "en_US", "en-US", ""},
        {"pt-BR", "pt", "BR", "pt_BR", "pt-BR", ""},
        {"zh-Hant-TW", "zh_hant", "TW", "zh_hant_TW", "zh-hant-TW", ""},
        {"th_TH@calendar=buddhist", "th", "TH", "th_TH", "th-TH", "buddhist"},
        {"fil_PH", "fil", "PH", "fil_PH", "fil-PH", ""},
    };
    for (const auto& c : cases) {
        const Locale locale(c.text, "name");
        EXPECT_EQ(locale.Language(), c.language) << c.text;
        EXPECT_EQ(locale.Region(), c.region) << c.text;
        EXPECT_EQ(locale.FullLocale(), c.full) << c.text;
        EXPECT_EQ(locale.SiteCoreLocale(), c.site) << c.text;
        EXPECT_EQ(locale.Calendar(), c.calendar) << c.text;
    }
}

// A region of two letters is required, so "en" and "en_USA" both fail, and so does a calendar that
// is not known.
TEST(Locale, RefusesWhatIsNoLocale) {
    for (const char* text : {"english", "en", "en_", "e_US", "en_USA", "en US", "en_US@calendar=lunar"}) {
        EXPECT_THROW(Locale(text, ""), ArgumentException) << text;
    }
    try {
        [[maybe_unused]] const Locale empty("", "");
        FAIL();
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "The provided locale string was null or empty.");
    }
}

TEST(Locale, IsEqualByLanguageAndRegionOnly) {
    const Locale english("en_US", "english");
    EXPECT_EQ(english.DisplayName(), "English");
    EXPECT_EQ(english.ToString(), "English (en_US)");
    // The first letter is raised outside ASCII too, and by the rules of the language: the Turkish
    // "i" becomes "İ", the Italian one "I".
    EXPECT_EQ(Locale("ru_RU", "русский").DisplayName(), "Русский");
    EXPECT_EQ(Locale("cs_CZ", "čeština").DisplayName(), "Čeština");
    EXPECT_EQ(Locale("it_IT", "italiano").DisplayName(), "Italiano");
    EXPECT_EQ(Locale("tr_TR", "ingilizce").DisplayName(), "İngilizce");
    EXPECT_EQ(english, Locale("en-us", "Other name"));
    EXPECT_NE(english, Locale("en_GB", "english"));
    // Equal locales must have equal hashes, or a hashed container would keep both.
    EXPECT_EQ(std::hash<Locale>()(english), std::hash<Locale>()(Locale("EN_us", "")));
}

}  // namespace KIVO::Core
