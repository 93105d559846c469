/*
 * Runs the whole catalogue app to check how the parental gate and the policy windows work together
 * with the app's own screens. SetUp installs the kit, starts the root, loads the app's scene and
 * taps through to the scan screen, where the test begins. From there a wrong answer, a cancel and
 * a right answer are tried in turn. The state manager tells whether the app came back to scanning,
 * once for each visit.
 */
#include "app/catalog_app.h"
#include "app/for_grownups/for_grownups_screen_controller.h"
#include "app/state_manager.h"
#include "core/io/settings_storage.h"
#include "core/localization/localization_manager.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "ui_kit/ui_kit_install.h"
#include "vision/ar/arvo_runtime.h"
#include "windows_test.h"

namespace KIVO::Testing {
namespace {

using State = App::StateManager::State;

/// The catalogue app from its scan screen, with no camera picture and no catalogue.
class ForGrownupsJourney : public WindowsTest {
protected:
    // Set in the constructor, and so before SetUp starts the app.
    ForGrownupsJourney() { Vision::ArvoRuntime::Instance().SetInStep(true); }

    void SetUp() override {
        Core::InstallUiKit();
        // The login window comes with the account screens; until then the kit opens without it.
        adjustSettings = [](Core::ResourcesManager& resources) {
            resources.GetUiConfiguration().useLoginElement = false;
        };
        StartRoot();
        App::RegisterCatalogAppScene();
        Resources().Load<Template>(App::CATALOG_APP_SCENE)->Instantiate();
        states = FindComponents<App::StateManager>(true).front();
        // The app reaches its screens by itself over many frames, so the button is awaited, for at
        // most 900 frames. Two more frames pass before the tap.
        ASSERT_TRUE(StepUntilFrames([] { return FindObject("OkButton") != nullptr; }, 900));
        Step(2);
        Tap("OkButton");
        ASSERT_TRUE(StepUntilFrames([] { return FindObject("ScanMessage") != nullptr; }, 900));
        Step(2);
    }

    std::string Language() { return Core::LocalizationManager::Instance()->CurrentLocale().FullLocale(); }

    Ref<App::StateManager> states;
};

TEST_F(ForGrownupsJourney, FromTheScanScreenThroughTheGateToThePoliciesAndBackEachTimeOnce) {
    Tap("ForGrownupsButton");
    EXPECT_EQ(states->Current(), State::FOR_GROWNUPS);
    // The question is fixed so that the answer is known: 8 times 7 is 56, which makes 54 wrong
    // here and 56 right further down.
    PoseQuestion(8, 7);
    Answer("54");
    // The gate shows its verdict for about a second before it closes, so the state is read only
    // after that.
    StepFor(1.1f);
    EXPECT_EQ(states->Current(), State::SCAN_CATALOG) << "a wrong answer goes back";

    Tap("ForGrownupsButton");
    Screenshot("grownups-gate-from-scan");
    Press(Key::Escape);
    EXPECT_EQ(states->Current(), State::SCAN_CATALOG) << "a cancel goes back";
    EXPECT_FALSE(Engine::Current().QuitRequested()) << "the back key stepped the screens back a second time";

    Tap("ForGrownupsButton");
    PoseQuestion(8, 7);
    Answer("56");
    StepFor(1.1f);
    ASSERT_NE(FindObject("PolicyPanel"), nullptr) << "a second visit works as the first";
    Screenshot("grownups-policy-list");

    Tap("LanguageRow");
    Tap("Language_de_DE");
    EXPECT_EQ(Language(), "de_DE");
    Tap("PolicyBackButton");
    EXPECT_EQ(states->Current(), State::SCAN_CATALOG);
    EXPECT_EQ(Language(), "en_US") << "the language chosen in the windows is undone on leaving";
    // The fallback "-" tells a missing key from an empty one: the setting must be there and hold
    // an empty string.
    EXPECT_EQ(Core::KivoRoot::Instance()->settingsStorage->GetString("SavedDeviceLanguage", "-"), "");

    Tap("ForGrownupsButton");
    EXPECT_NE(FindObject("GateCard"), nullptr) << "each opening asks again";
}

}  // namespace
}  // namespace KIVO::Testing
