/*
 * Exercises the country list of the catalog screen: how its rows are built and sorted, how a tap
 * is stored, and where leaving leads. The fixture registers the screen with a state manager and
 * starts on the scan screen. Enter then opens the list, Choose taps a row, and the exit handler
 * compares the country at entry with the present one to pick the next screen. The choice passes
 * through the settings store, which the tests read back directly.
 */
#include "app/screens/catalog_change_screen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/locale_tables.h"
#include "app/screens/catalog_change_screen_controller.h"
#include "app/screens/catalog_language_option.h"
#include "app/state_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using App::CatalogChangeScreenController;
using App::CatalogLanguageOption;
using State = App::StateManager::State;

/// The screen on its own, entered from the scan screen, with plain objects for the screens it leads to.
class CatalogChangeScreen : public EngineTest {
protected:
    CatalogChangeScreen() {
        states = SceneObject::Create("States").AddComponent<App::StateManager>();
        for (State state : {State::WELCOME, State::SCAN_CATALOG})
            states->SetScreen(state, SceneObject::Create("Screen" + std::to_string(static_cast<int>(state))));
        SceneObject& screen = App::BuildCatalogChangeScreen(*states);
        // Switched off before it is registered, so that the screen first runs when a test enters
        // it.
        screen.SetActive(false);
        states->SetScreen(State::CATALOG_CHANGE, screen);
        controller = screen.GetComponent<CatalogChangeScreenController>();
        // Gives the exit a state to return to; the plain returns below end here.
        states->ForceGoToState(State::SCAN_CATALOG);
    }

    // The extra frame lets the screen finish its entry work before a test looks at the rows.
    void Enter() {
        states->GoToCatalogChange();
        Step();
    }
    // Throws for an unknown locale, so a missing row fails the test by name instead of through an
    // empty reference.
    CatalogLanguageOption& Row(const std::string& locale) {
        for (const Ref<CatalogLanguageOption>& option : controller->Options())
            if (option->Language() == locale) return *option;
        throw std::runtime_error("no row for " + locale);
    }
    void Choose(const std::string& locale) {
        UI::PointerEventData tap;
        Row(locale).OnPointerClick(tap);
    }
    // Collects the ticks of all rows rather than stopping at the first, so a tick left behind on
    // the former choice shows up as a second entry.
    std::vector<std::string> Ticked() {
        std::vector<std::string> ticked;
        for (const Ref<CatalogLanguageOption>& option : controller->Options())
            if (option->checkmark->ActiveSelf()) ticked.push_back(option->Language());
        return ticked;
    }
    std::string Stored() { return CatalogChangeScreenController::GetCatalogLocaleFromStorage(); }

    Ref<App::StateManager> states;
    Ref<CatalogChangeScreenController> controller;
};

TEST_F(CatalogChangeScreen, ListsTheCountriesInDictionaryOrderWithFlagsAndTicksTheStoredOne) {
    CatalogChangeScreenController::SaveCatalogLocaleToStorage("de_AT");
    // Saving logs a line of its own; clearing the log afterwards leaves the count below to the
    // write made on entry.
    log.Clear();
    Enter();
    const auto& options = controller->Options();
    ASSERT_EQ(options.size(), App::CountriesMapper::Packaged().entries.size());
    std::vector<std::string> latin;
    for (const Ref<CatalogLanguageOption>& option : options) {
        // The top bit of the first byte marks a character beyond ASCII in UTF-8. Names starting
        // with one are passed over, except those with "Ö", so neither the order nor the flags of
        // the others are checked here.
        if (option->name->Text()[0] & 0x80 && option->name->Text().rfind("Ö", 0) != 0) continue;
        latin.push_back(option->name->Text());
        EXPECT_TRUE(option->flag->sprite) << option->Language() << " has its flag";
    }
    // "Österreich" sorts with the O, not after every plain letter as its bytes would.
    EXPECT_EQ(latin, (std::vector<std::string>{"Deutschland", "Ireland", "Österreich", "Schweiz", "United Kingdom",
                                               "United States"}));
    EXPECT_EQ(log.Count("Saving catalog locale to storage: de_AT"), 1) << "entering writes the choice again";
    EXPECT_EQ(Ticked(), std::vector<std::string>{"de_AT"});
    EXPECT_EQ(controller->headerOption->Language(), "de_AT");
    EXPECT_EQ(controller->headerOption->name->Text(), "Österreich");
    EXPECT_EQ(controller->headerOption->flag->sprite, Row("de_AT").flag->sprite);
}

// What counts is the country at entry against the one at exit, not whether a row was tapped: en_GB
// to he_IL and back to en_GB is no change, while en_GB to de_CH is one.
TEST_F(CatalogChangeScreen, LeavingWithAnotherCountryRestartsAtTheWelcomeScreenAndWithTheSameOneGoesBack) {
    CatalogChangeScreenController::SaveCatalogLocaleToStorage("en_GB");
    Enter();
    Choose("he_IL");
    EXPECT_EQ(Stored(), "he_IL") << "a tap stores the choice at once";
    EXPECT_EQ(Ticked(), std::vector<std::string>{"he_IL"});
    EXPECT_EQ(controller->headerOption->Language(), "he_IL");
    log.Clear();
    Choose("en_GB");
    EXPECT_TRUE(log.Contains("Saving catalog locale to storage: en_GB"));
    controller->OnExitScreenButtonPressed();
    EXPECT_EQ(states->Current(), State::SCAN_CATALOG) << "the same country as on entry: a plain return";

    // The second visit must take en_GB as its new starting country and reuse the rows of the first
    // instead of adding another set.
    Enter();
    EXPECT_EQ(controller->Options().size(), App::CountriesMapper::Packaged().entries.size()) << "rows are built once";
    Choose("de_CH");
    controller->OnExitScreenButtonPressed();
    EXPECT_EQ(states->Current(), State::WELCOME);
    EXPECT_EQ(Stored(), "de_CH");
}

// Entering and leaving must not replace a stored locale the table lacks. It equals itself on exit,
// so this counts as no change and leads back to the scan screen.
TEST_F(CatalogChangeScreen, AStoredChoiceOfNoRowTicksNothingAndLeavesTheHeader) {
    CatalogChangeScreenController::SaveCatalogLocaleToStorage("fr_FR");
    Enter();
    EXPECT_TRUE(Ticked().empty());
    EXPECT_EQ(controller->headerOption->Language(), "");
    EXPECT_EQ(Stored(), "fr_FR");
    controller->OnExitScreenButtonPressed();
    EXPECT_EQ(states->Current(), State::SCAN_CATALOG);
}

TEST_F(CatalogChangeScreen, WithoutACountryTableItSaysSoListsNothingAndStillLeaves) {
    // Must come before Enter, since the rows are built on the first entry.
    controller->countriesMapper = nullptr;
    Enter();
    EXPECT_TRUE(controller->Options().empty());
    EXPECT_TRUE(log.Contains("Please assign a CountriesMapper scriptable object"));
    controller->OnExitScreenButtonPressed();
    EXPECT_EQ(states->Current(), State::SCAN_CATALOG);
    log.Clear();
}

TEST_F(CatalogChangeScreen, CountriesOfOneNameKeepTheOrderOfTheListSort) {
    App::CountriesMapper table;
    // Traced by position: "Zed, Alpha, Zed" swaps 0 and 1 to give "Alpha, Zed, Zed"; the pairs (0,
    // 2) and (1, 2) then need no swap, so xx_B stays ahead of xx_C.
    table.entries = {{"xx_B", "Zed", "gb"}, {"xx_A", "Alpha", "no such flag"}, {"xx_C", "Zed", "de"}};
    controller->countriesMapper = &table;
    Enter();
    std::vector<std::string> order;
    for (const Ref<CatalogLanguageOption>& option : controller->Options()) order.push_back(option->Language());
    // Size 3: compare-swaps (0, 1), (0, 2), (1, 2) move only greater keys, so the two "Zed" stay as given.
    EXPECT_EQ(order, (std::vector<std::string>{"xx_A", "xx_B", "xx_C"}));
    EXPECT_FALSE(Row("xx_A").flag->sprite) << "a code that is not one leaves the flag empty";
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing
