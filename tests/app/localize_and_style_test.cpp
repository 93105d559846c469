/*
 * Checks how a label's text is looked up, filled with arguments, respelled for Hebrew and wrapped
 * in a style tag. The fixture writes small text tables and puts their folder first before it
 * builds the root object that starts localization. Labelled() makes a label that gets its text
 * from the tables on waking, and ChangeLanguage() makes it look the text up again. In Hebrew the
 * Latin letters and digits are reversed in place and the label's right-to-left flag is set.
 */
#include "app/localization/localize_and_style.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "core/localization/localization_manager.h"
#include "core/root/kivo_root_object.h"
#include "core/settings/resources_manager.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using App::LocalizeAndStyle;
using Style = App::Extensions::TextStyle;

// One Hebrew letter, written as a macro so that it joins the string literals beside it. Keep the
// space after it: without one, R and the quote would begin a raw string. The real raw strings in
// Table() are untouched, as their prefix is not a separate token.
#define R "\u05D0"

/// The in-house localization, offline on an English device, with small text tables of the test's own in front of
/// the packaged ones.
class LocalizeAndStyleTest : public EngineTest {
protected:
    LocalizeAndStyleTest() {
        Table("en_US",
              {{"Scan", "Scan the $$0$$ catalogue"}, {"Many", "$$0$$$$1$$ $$10$$ $$11$$"}, {"Mixed", "Kivo 3D"}});
        Table("he_IL", {{"Scan", R " $$0$$ abc"}, {"Mixed", R R " Kivo"}});
        Resources().folders.insert(Resources().folders.begin(), tables.Path());
        host.bridge.deviceLocale = "en_US";
        Core::BuildKivoRootObject([](Core::ResourcesManager& resources) {
            Core::CoreConfiguration& core = resources.GetCoreConfiguration();
            core._offlineMode = true;
            core._supportedLocales.push_back({"he_il", "", true, nullptr});
        });
        Step();
    }

    // The JSON is put together without escaping, so keys and texts must hold no quotes or
    // backslashes. The pair Scan and abc gives {"items": [{"key": "Scan", "value": "abc"}]}.
    void Table(const std::string& locale, std::initializer_list<std::pair<const char*, const char*>> texts) {
        std::string items;
        for (const auto& [key, value] : texts)
            items +=
                (items.empty() ? "" : ",") + std::string(R"({"key": ")") + key + R"(", "value": ")" + value + "\"}";
        const auto file = tables / "core" / "localization" / ("Localization_" + locale + ".json");
        std::filesystem::create_directories(file.parent_path());
        WriteFileAtomically(file, "{\"items\": [" + items + "]}");
    }

    /// A label with the component, woken as a scene wakes it: term and arguments set first.
    LocalizeAndStyle& Labelled(const std::string& term, std::vector<std::string> args = {}, bool restyle = true) {
        // The scope ends at the return, so the component wakes with term, arguments and restyle
        // set; outside a scope it would wake on being added.
        const BuildScope scope;
        SceneObject& object = SceneObject::Create("Label");
        object.AddComponent<UI::Label>();
        auto& localize = object.AddComponent<LocalizeAndStyle>();
        localize._term = term;
        localize.SetArgs(args);
        localize.SetRestyle(restyle);
        return localize;
    }

    static std::string TextOf(LocalizeAndStyle& localize) {
        return localize.Object().GetComponent<UI::Label>()->Text();
    }
    static void ChangeLanguage(const char* locale) {
        Core::LocalizationManager::Instance()->ChangeLanguage(Core::Locale(locale, locale));
    }

    TempFolder tables;
};

TEST_F(LocalizeAndStyleTest, PutsTheArgumentsInAndWrapsTheTextInItsStyle) {
    LocalizeAndStyle& scan = Labelled("Scan", {"2020"});
    EXPECT_EQ(TextOf(scan), "<style=\"H1\">Scan the 2020 catalogue</style>");
    EXPECT_EQ(scan.localizedText, TextOf(scan));
    EXPECT_EQ(scan.localeCurrentlyStyled, "en_US");
    EXPECT_FALSE(scan.Object().GetComponent<UI::Label>()->options.rightToLeft);

    // Without arguments the placeholder stays; an empty list keeps the earlier arguments.
    EXPECT_EQ(TextOf(Labelled("Scan")), "<style=\"H1\">Scan the $$0$$ catalogue</style>");
    scan.SetArgs({});
    scan.SetArgs({"2031"});
    scan.SetArgs({});
    // Setting the term fetches the text afresh with the kept argument and, unlike waking, leaves
    // it without the tag.
    scan.SetTerm("Scan");
    EXPECT_EQ(TextOf(scan), "Scan the 2031 catalogue");
    EXPECT_FALSE(log.Contains("MORE THAN 9 ARGS"));
}

TEST_F(LocalizeAndStyleTest, MoreThanNineArgumentsAreLoggedAndStillPutIn) {
    std::vector<std::string> eleven;
    for (int i = 0; i < 11; ++i) eleven.push_back("<" + std::to_string(i) + ">");
    LocalizeAndStyle& many = Labelled("Many", eleven, false);
    // The arguments are numbered 0 to 10. $$10$$ is not mistaken for $$1$$, and $$11$$ has no
    // argument and stays as it is.
    EXPECT_EQ(TextOf(many), "<0><1> <10> $$11$$");
    EXPECT_EQ(log.Count("DUDE !!! WE DON'T SUPPORT MORE THAN 9 ARGS DUE TO SYMETRY"), 1);
    log.Clear();
}

TEST_F(LocalizeAndStyleTest, InHebrewTheTextIsRespelledRightToLeftAndRestyledOnEachLanguageChange) {
    LocalizeAndStyle& scan = Labelled("Scan", {"2020"});
    LocalizeAndStyle& plain = Labelled("Mixed", {}, false);
    ChangeLanguage("he_IL");
    // The table gives the letter, then 2020 abc. The Latin letters and digits turn round as one
    // run, to cba 0202.
    EXPECT_EQ(TextOf(scan), "<style=\"H1\">" R " cba 0202</style>");
    EXPECT_EQ(scan.localeCurrentlyStyled, "he_IL");
    EXPECT_TRUE(scan.Object().GetComponent<UI::Label>()->options.rightToLeft);
    EXPECT_EQ(TextOf(plain), R R " oviK");

    // Shown again, neither text is styled a second time: the wrapped one has its tag, the plain one is known.
    for (LocalizeAndStyle* localize : {&scan, &plain}) {
        // Reversing twice would undo itself and give 2020 abc again, so a second styling would
        // show in the checks below.
        localize->Object().SetActive(false);
        localize->Object().SetActive(true);
    }
    EXPECT_EQ(TextOf(scan), "<style=\"H1\">" R " cba 0202</style>");
    EXPECT_EQ(TextOf(plain), R R " oviK");

    ChangeLanguage("en_US");
    EXPECT_EQ(TextOf(plain), "Kivo 3D");
    EXPECT_FALSE(plain.Object().GetComponent<UI::Label>()->options.rightToLeft);
    EXPECT_EQ(TextOf(scan), "<style=\"H1\">Scan the 2020 catalogue</style>");
}

TEST_F(LocalizeAndStyleTest, ATextThatTheCallerWritesIsStyledOnceAndAStyledOneIsLeftAlone) {
    ChangeLanguage("he_IL");
    SceneObject& bubble = SceneObject::Create("Bubble");
    auto& label = bubble.AddComponent<UI::Label>();
    auto& name = bubble.AddComponent<LocalizeAndStyle>();  // no term: it leaves the label to its caller
    label.SetText("Fire engine 2");
    name.style = Style::BubbleProdName;
    name.SetStyle();
    EXPECT_EQ(label.Text(), "<style=\"BubbleProdName\">2 enigne eriF</style>");
    name.SetStyle();
    EXPECT_EQ(label.Text(), "<style=\"BubbleProdName\">2 enigne eriF</style>");

    label.SetText("<style=\"H4\">abc</style>");
    // Cleared by hand: the language is Hebrew, so styling would set it again.
    label.options.rightToLeft = false;
    name.SetStyle();
    EXPECT_EQ(label.Text(), "<style=\"H4\">abc</style>");
    EXPECT_FALSE(label.options.rightToLeft) << "a styled text keeps its flag";
}

TEST_F(LocalizeAndStyleTest, ADisabledLabelFollowsTheLanguageButIsStyledOnlyWhenShownAgain) {
    LocalizeAndStyle& scan = Labelled("Scan", {"2020"});
    scan.Object().SetActive(false);
    // The switch replaces the disabled label's text with the plain table text, unreversed and
    // without a tag; both come when it is enabled.
    ChangeLanguage("he_IL");
    EXPECT_EQ(TextOf(scan), R " 2020 abc");
    scan.Object().SetActive(true);
    EXPECT_EQ(TextOf(scan), "<style=\"H1\">" R " cba 0202</style>");
}

}  // namespace
}  // namespace KIVO::Testing
