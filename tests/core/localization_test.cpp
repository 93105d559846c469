/*
 * Starts the root offline on a device of a chosen locale and checks which language the app picks,
 * how a change is stored and announced, and how texts and labels follow. The locale is chosen
 * during start-up, so Start sets the device and the settings before it makes the root, and a test
 * that needs a second choice calls Restart in between. Smaller tests cover the policy texts, keys
 * listed twice in a language table and the names that the device bridge gives to locales.
 */
#include <gtest/gtest.h>

#include "core/io/settings_storage.h"
#include "core/localization/language_item.h"
#include "core/localization/localization_manager.h"
#include "core/localization/localize.h"
#include "core/native/native_api.h"
#include "core/root/kivo_root.h"
#include "core/settings/resources_manager.h"
#include "core_test.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/label.h"

namespace KIVO::Testing {
namespace {

using Core::LocalizationManager;

class LocalizationTest : public CoreTest {
protected:
    /// The root, offline, on a device of `deviceLocale`, with `extra` among the supported locales.
    LocalizationManager& Start(const std::string& deviceLocale, const std::string& extra = "",
                               const std::string& override = "") {
        host.bridge.deviceLocale = deviceLocale;
        // Set before StartRoot, which makes the choice of the language. The lambda holds copies,
        // so it does not depend on the arguments of this call.
        adjustSettings = [=](Core::ResourcesManager& resources) {
            Core::CoreConfiguration& core = resources.GetCoreConfiguration();
            core._offlineMode = true;
            if (!extra.empty()) core._supportedLocales.push_back({extra, "", true, nullptr});
            // An empty override counts as none and leaves the choice to the stored or the device's
            // locale.
            core._overrideLocale.Locale = override;
        };
        StartRoot();
        return *LocalizationManager::Instance();
    }
};

// The cases go down the order of choice: a supported locale that matches the device, one of the
// same region, Chinese for a Chinese device, then the fallback. "nonsense" does not even parse as
// a locale and still ends at en_US instead of an exception.
TEST_F(LocalizationTest, ChoosesTheDeviceLocaleTheRegionTheChineseOneOrTheFallback) {
    const struct {
        const char *device, *extra, *current;
    } cases[] = {
        {"pt_BR", "pt_br", "pt_BR"}, {"de_DE", "", "de_DE"},
        {"fr_CA", "en_ca", "en_CA"},  // the first supported locale of the region, whatever its language
        {"zh_SG", "", "zh_CN"},       // a language that turns the app Chinese
        {"xx_YY", "", "en_US"},       // the fallback
        {"nonsense", "", "en_US"},
    };
    for (const auto& c : cases) {
        Restart();
        EXPECT_EQ(Start(c.device, c.extra).CurrentLocale().FullLocale(), c.current) << c.device;
    }
}

// Three sources compete: the stored he_il beats the override ar_ae, which beats the device's
// de_DE. A stored text that cannot be parsed is logged and passed over, so damaged settings do not
// stop the start.
TEST_F(LocalizationTest, AStoredChoiceWinsOverTheOverrideAndAGarbledOneIsIgnored) {
    SettingsStore::Current().SetString(LocalizationManager::LOCALE_KEY, "he_il");
    EXPECT_EQ(Start("de_DE", "", "ar_ae").CurrentLocale().FullLocale(), "he_IL");
    Restart();
    // An empty stored text counts as no choice at all, so the override is next in line.
    SettingsStore::Current().SetString(LocalizationManager::LOCALE_KEY, "");
    EXPECT_EQ(Start("de_DE", "", "ar_ae").CurrentLocale().FullLocale(), "ar_AE");
    Restart();
    SettingsStore::Current().SetString(LocalizationManager::LOCALE_KEY, "not a locale");
    EXPECT_EQ(Start("de_DE").CurrentLocale().FullLocale(), "de_DE");
    EXPECT_TRUE(log.Contains("The stored language 'not a locale' is no locale and is ignored"));
}

TEST_F(LocalizationTest, ChangesLanguageStoresItAndTellsOnlyOnAChange) {
    LocalizationManager& manager = Start("en_US");
    EXPECT_EQ(manager.GetText("common.cancel"), "Cancel");
    std::vector<std::string> told;
    // The subscriber asks for a text inside the event, which proves that the new table is in place
    // before anyone is told.
    manager.OnLanguageChangedEvent.Subscribe(Owner::Forever(), [&](const Core::Locale& locale) {
        told.push_back(locale.FullLocale() + " " + LocalizationManager::Instance()->GetText("common.cancel"));
    });
    // Locales are equal by language and region, so another display name is no change and raises no
    // event.
    manager.ChangeLanguage(Core::Locale("en-US", "Another name"));
    EXPECT_TRUE(told.empty());
    manager.ChangeLanguage(Core::Locale("de_DE", "Deutsch"));
    EXPECT_EQ(told, std::vector<std::string>{"de_DE Abbrechen"});
    // Stored in lower case, unlike FullLocale. Parsing restores the case, as "he_il" gives he_IL
    // in the test above.
    EXPECT_EQ(SettingsStore::Current().GetString(LocalizationManager::LOCALE_KEY), "de_de");

    manager.ChangeLanguage(Core::Locale("en_GB", "British"));  // supported, but no table of its own
    EXPECT_EQ(manager.GetText("common.cancel"), "Cancel");
    EXPECT_TRUE(log.Contains("is not included in build, defaulting to fallback language"));
    // A term that the fallback table lacks as well gives an empty text and a log entry, not an
    // exception.
    EXPECT_EQ(manager.GetText("no.such.term"), "");
    EXPECT_TRUE(log.Contains("term not found in falback locale alsono.such.term"));
}

TEST_F(LocalizationTest, JoinsThePolicyTextsOfEachArray) {
    LocalizationManager& manager = Start("en_US");
    using Core::PolicyType;
    EXPECT_EQ(manager.GetPolicyTitle(PolicyType::Privacy), "Privacy");
    EXPECT_EQ(manager.GetPolicySections(PolicyType::Privacy).size(), 2u);
    const auto body = manager.GetPolicyBody(PolicyType::TermsOfUse);
    // Asserted first, because reading body[0] of an empty vector would be undefined.
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0],
              "This is a sample text for the terms of use of Kivo Catalog. Grown-ups decide how the app is "
              "used at home.");
}

// The order of the list decides: the first text of "a" stays, and the second is dropped with a log
// entry that names it. The capture is made before the table is built, so the entry is not missed.
TEST(LanguageItem, KeepsTheFirstOfAKeyListedTwice) {
    LogCapture log;
    Core::LanguageItem item;
    item._itemsList = {{"a", "first"}, {"a", "second"}, {"b", "other"}};
    item.BuildDictionary();
    EXPECT_EQ(item.texts.at("a"), "first");
    EXPECT_TRUE(log.Contains("Duplicate key in language dictionary,  key = a value = second"));
}

TEST_F(CoreTest, TheDeviceBridgeNamesLocalesInTheirOwnLanguage) {
    host.bridge.deviceLocale = "pt_BR";
    Core::Native::NativeAndroidAPI android;
    EXPECT_EQ(android.GetDeviceLocale(), "pt_BR");
    EXPECT_EQ(android.GetDisplayStringForLocale("de_de"), "de (de)");
    android.GetDisplayStringForLocale("zh_hant_tw");
    EXPECT_EQ(host.bridge.calls.back().name, "java.util.Locale.new");
    // The Java constructor takes language, country and variant, so the script "hant" moves from
    // the middle of the text to the end of the arguments.
    EXPECT_EQ(host.bridge.calls.back().arguments,
              (NativeArguments{std::string("zh"), std::string("tw"), std::string("hant")}));

    // The factory picks the implementation by platform. The editor's answers "USA" even for a
    // Japanese locale, and the two platforms after it have no implementation to give and throw,
    // each with an exception type of its own.
    host.platform = Platform::WindowsEditor;
    EXPECT_EQ(Core::Native::NativeApiFactory().GetNativeApi()->GetDisplayStringForLocale("ja_jp"), "USA");
    host.platform = Platform::IPhone;
    EXPECT_THROW(Core::Native::NativeApiFactory().GetNativeApi(), Core::Native::TypeLoadException);
    host.platform = Platform::Other;
    EXPECT_THROW(Core::Native::NativeApiFactory().GetNativeApi(), NotImplementedException);
}

}  // namespace
}  // namespace KIVO::Testing

namespace KIVO::Testing {
namespace {

TEST_F(LocalizationTest, LabelsFollowTheLanguageAlsoWhileInactive) {
    LocalizationManager& manager = Start("en_US");
    // The optional lets the scope end in the middle of the test: the objects are put together and
    // given their terms while it is open, and the texts are read after the reset.
    std::optional<BuildScope> scope(std::in_place);
    SceneObject& shown = SceneObject::Create("Shown");
    auto& shownLabel = shown.AddComponent<UI::Label>();
    SceneObject& hidden = SceneObject::Create("Hidden");
    auto& hiddenLabel = hidden.AddComponent<UI::Label>();
    for (SceneObject* object : {&shown, &hidden}) object->AddComponent<Core::Localize>()._term = "common.cancel";
    scope.reset();
    EXPECT_EQ(shownLabel.Text(), "Cancel");
    // A new term shows at once, without a change of language.
    shown.GetComponent<Core::Localize>()->SetTerm("common.close");
    EXPECT_EQ(shownLabel.Text(), "Close");
    // The label is hidden before the language changes. It has to follow all the same, or it would
    // show the old language when it is switched on again.
    hidden.SetActive(false);

    manager.ChangeLanguage(Core::Locale("de_DE", "Deutsch"));
    EXPECT_EQ(shownLabel.Text(), "Abbrechen");
    EXPECT_EQ(hiddenLabel.Text(), "Abbrechen");
}

}  // namespace
}  // namespace KIVO::Testing
