/*
 * Walks through the settings window and the panels reached from it: the sound switches, the
 * question for grown-ups, the policy list, the choice of language and the safe area. Most tests
 * tap objects by name and then look at what is shown, what is selected and how deep the window
 * stack is; the TV test does the same with keys alone. Sound and language live in app-wide
 * services, so the tests also check those directly. The scene must be started before anything else
 * is touched, and sound sources have to be registered again after a restart.
 */
#include "core/localization/localization_manager.h"
#include "core/sound/sound_service.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui_kit/controller_navigation.h"
#include "ui_kit/controls/custom_toggle.h"
#include "ui_kit/safe_area.h"
#include "ui_kit/windows/detailed_policy_panel.h"
#include "ui_kit/windows/language_selection_panel.h"
#include "ui_kit/windows/policy_panel.h"
#include "ui_kit/windows/settings_window.h"
#include "windows_test.h"

namespace KIVO::Testing {
namespace {

using Core::Sound::SoundType;

/// The windows scene with the login window switched off, so that the start button opens the settings.
class SettingsJourney : public WindowsTest {
protected:
    SettingsJourney() {
        // Set in the constructor so that it is in place before SetUp starts the windows.
        adjustSettings = [](Core::ResourcesManager& resources) {
            resources.GetUiConfiguration().useLoginElement = false;
        };
    }
    void SetUp() override { StartWindows(); }

    bool Shown(std::string_view name) {
        // Gives false for an object that does not exist as well as for a hidden one, so a panel
        // that has not been created yet counts as not shown.
        SceneObject* found = FindObject(name);
        return found && found->ActiveInHierarchy();
    }
    Core::CustomToggle& Toggle(std::string_view name) { return Find(name).RequireComponent<Core::CustomToggle>(); }
    std::string TextOf(std::string_view name) {
        // The named object must have a descendant called Title with a label, as the result is used
        // without a check.
        return Find(name).FindDescendant("Title")->RequireComponent<UI::Label>().Text();
    }

    /// Two sources, one of each kind, registered as the app's sounds register themselves.
    void RegisterSources() {
        // Call it after StartWindows, since it needs the root's sound service. A second call
        // points both fields at new sources.
        effect = &SceneObject::Create("Effect").AddComponent<AudioSource>();
        music = &SceneObject::Create("Music").AddComponent<AudioSource>();
        Core::Sound::ISoundService& sound = *Core::KivoRoot::Instance()->soundService;
        sound.RegisterSource(*effect, SoundType::Sfx);
        sound.RegisterSource(*music, SoundType::Music);
    }

    Ref<AudioSource> effect, music;
};

TEST_F(SettingsJourney, TheSoundSwitchesMuteTheRegisteredSourcesAndSurviveARestart) {
    RegisterSources();
    Tap("StartButton");
    ASSERT_TRUE(Shown("SettingsPanel"));
    EXPECT_FALSE(Shown("LogoutButton")) << "nobody is signed in";
    EXPECT_FALSE(Toggle("SoundToggle").IsOn());
    EXPECT_TRUE(effect->mute && music->mute) << "both switches start off";

    // The taps go through on/off, on/on and off/on for sound and music, and both sources are
    // checked each time to show that neither switch touches the other's. The last state differs
    // from the start, where both are off, so the restart below can tell a kept setting from a
    // default.
    Tap("SoundToggle");
    EXPECT_TRUE(Toggle("SoundToggle").IsOn());
    EXPECT_FALSE(effect->mute);
    EXPECT_TRUE(music->mute);
    Tap("MusicToggle");
    EXPECT_FALSE(music->mute);
    Tap("SoundToggle");
    EXPECT_TRUE(effect->mute);
    EXPECT_FALSE(music->mute);
    Screenshot("settings");

    Press(Key::Escape);
    EXPECT_FALSE(Shown("SettingsPanel"));
    EXPECT_FALSE(Manager().Object().ActiveSelf()) << "the manager hides with its last window";

    Restart();
    StartWindows();
    // These are new sources, so their mute state can only come from the settings kept over the
    // restart.
    RegisterSources();
    Tap("StartButton");
    EXPECT_FALSE(Toggle("SoundToggle").IsOn());
    EXPECT_TRUE(Toggle("MusicToggle").IsOn());
    EXPECT_TRUE(effect->mute);
    EXPECT_FALSE(music->mute);
}

TEST_F(SettingsJourney, AChildAtTheGateLeavesTheSettingsOnTopAndAGrownUpGetsThePoliciesAboveThem) {
    Tap("StartButton");
    Tap("ForGrownUpsButton");
    PoseQuestion(2, 3);
    // Wrong on purpose: 2 times 3 is 6. The time stepped afterwards lets the gate deal with the
    // answer before the panels are checked.
    Answer("1");
    StepFor(1.1f);
    EXPECT_TRUE(Shown("SettingsPanel"));
    EXPECT_FALSE(Shown("PolicyPanel"));

    Tap("ForGrownUpsButton");
    // A division is built backwards from its answer: 9 and 7 give 9 * 7 = 63, shown as "63 / 7",
    // so the right answer is the first number, 9.
    PoseQuestion(9, 7, Core::QuestionType::Division);
    EXPECT_EQ(Find("Problem").RequireComponent<UI::Label>().Text(), "63 / 7");
    Answer("9");
    StepFor(1.1f);
    EXPECT_TRUE(Shown("PolicyPanel"));
    EXPECT_EQ(StackSize(), 2u);
    Tap("PolicyBackButton");
    EXPECT_TRUE(Shown("SettingsPanel"));
    EXPECT_EQ(StackSize(), 1u);
}

TEST_F(SettingsJourney, ALanguageChosenInThePanelChangesTheTitlesAtOnce) {
    // Opens the policies straight through the service, with no question to answer first.
    Service().OpenPolicyPanel();
    Step();
    EXPECT_EQ(TextOf("PolicyRow0"), "Terms of use");
    Tap("LanguageRow");
    ASSERT_TRUE(Shown("LanguageSelectionPanel"));
    // Taken from the localization manager, so the test needs no change when a language is added.
    const size_t offered = Core::LocalizationManager::Instance()->SupportedLocales().size();
    EXPECT_EQ(Manager().GetSettingsWindow()->GetPolicyPanel()._languageSelectionPanel->Rows().size(), offered);
    Screenshot("language-list");

    Tap("Language_en_US");
    EXPECT_TRUE(Shown("LanguageSelectionPanel")) << "the language already chosen changes nothing";
    Tap("Language_de_DE");
    EXPECT_FALSE(Shown("LanguageSelectionPanel"));
    EXPECT_EQ(Core::LocalizationManager::Instance()->CurrentLocale().FullLocale(), "de_DE");
    EXPECT_EQ(TextOf("PolicyRow0"), "Nutzungsbedingungen");
    EXPECT_EQ(Find("PolicyPanel").FindDescendant("Title")->RequireComponent<UI::Label>().Text(), "Für Erwachsene");
    Screenshot("policy-list-german");

    Tap("LanguageRow");
    EXPECT_EQ(Manager().GetSettingsWindow()->GetPolicyPanel()._languageSelectionPanel->Rows().size(), offered)
        << "rows are reused, not added";
    Tap("Language_ar_AE");
    Screenshot("policy-list-arabic");
    // Going back without choosing must keep the language picked just before.
    Tap("LanguageRow");
    Tap("LanguageBackButton");
    EXPECT_EQ(Core::LocalizationManager::Instance()->CurrentLocale().FullLocale(), "ar_AE");
}

TEST_F(SettingsJourney, PanelsStayInTheSafeAreaAsTheDeviceTurns) {
    host.screen.safeArea = {0, 40, 540, 1090};  // a notch above and a bar below, in pixels
    Tap("StartButton");
    Step();
    const UI::RectTransform& frame = UI::RectOf(*Find("SettingsPanel").FindDescendant("SafeFrame"));
    // Anchors are fractions of the screen. The area starts at 40 and is 1090 high, so it ends at
    // 1130: 40 / 1170 is about 0.034 and 1130 / 1170 about 0.966.
    EXPECT_NEAR(frame.anchorMin.y, 40.0f / 1170, 1e-4);
    EXPECT_NEAR(frame.anchorMax.y, 1130.0f / 1170, 1e-4);
    Screenshot("settings-safe-area");

    host.SetScreen(1170, 540, 210);
    host.screen.safeArea = {60, 0, 1050, 540};  // turned: the notch is at the side
    Step(2);
    EXPECT_TRUE(Core::CanvasSafeAreaHelper::isLandscape());
    // The same frame must follow the turn, now along x: 60 / 1170 is about 0.051 and (60 + 1050) /
    // 1170 about 0.949.
    EXPECT_NEAR(frame.anchorMin.x, 60.0f / 1170, 1e-4);
    EXPECT_NEAR(frame.anchorMax.x, 1110.0f / 1170, 1e-4);
    Screenshot("settings-turned");
    Tap("SoundToggle");
    EXPECT_TRUE(Toggle("SoundToggle").IsOn()) << "the turned panel still takes taps";
}

// Runs the settings scene as on a TV, where one object at a time is selected and the arrow keys
// move that selection.
class TvJourney : public SettingsJourney {
protected:
    /// The root picks its device bridge for Android; the kit and the scene then see a TV.
    void SetUp() override {
        StartWindows();
        host.platform = Platform::TvOS;
        Step();
    }
    std::string Selected() {
        SceneObject* selected = UI::EventSystem::Current().Selected();
        // An empty name stands for no selection, so a check fails with a readable message instead
        // of following a null pointer.
        return selected ? selected->Name() : "";
    }
};

TEST_F(TvJourney, TheWindowsAreWalkedWithKeysAlone) {
    EXPECT_EQ(Selected(), "StartButton");
    Press(Key::Return);
    ASSERT_TRUE(Shown("SettingsPanel"));
    EXPECT_EQ(Selected(), "SettingsBackButton");
    Press(Key::Down);
    EXPECT_EQ(Selected(), "SoundToggle");
    Press(Key::Right);
    EXPECT_EQ(Selected(), "MusicToggle");
    Press(Key::Return);
    EXPECT_TRUE(Toggle("MusicToggle").IsOn());
    Press(Key::Down);
    EXPECT_EQ(Selected(), "ForGrownUpsButton");
    Press(Key::Down);
    EXPECT_EQ(Selected(), "ForGrownUpsButton") << "the hidden log-out button is skipped, and nothing lies below";
    Screenshot("tv-settings");

    Press(Key::Return);
    ASSERT_TRUE(Shown("GateCard"));
    EXPECT_EQ(Selected(), "GateBackButton");
    // Posed before typing so that the answer is known: 4 * 5 = 20. Return opens the field, the
    // digits go in one at a time, and no further key is needed to send them.
    PoseQuestion(4, 5);
    Press(Key::Down);
    EXPECT_EQ(Selected(), "AnswerField");
    Press(Key::Return);
    Type("2");
    Type("0");
    StepFor(1.1f);
    ASSERT_TRUE(Shown("PolicyPanel"));
    EXPECT_EQ(Selected(), "PolicyBackButton");
    // Six presses lead from the back button over PolicyRow0 to PolicyRow4 and on to LanguageRow.
    for (int row = 0; row < 6; ++row) Press(Key::Down);
    EXPECT_EQ(Selected(), "LanguageRow");
    Press(Key::Up);
    EXPECT_EQ(Selected(), "PolicyRow4");
    Screenshot("tv-policy-list");
    Press(Key::Return);
    ASSERT_TRUE(Shown("DetailedPolicyPanel"));
    StepFor(0.5f);
    for (int frame = 0; frame < 30; ++frame) {
        // Posts the key as down in every frame with no release between, as a held remote button
        // would; the release comes after the loop, so the key is no longer down for the next
        // presses.
        host.Post(KeyEvent{Key::Down, true});
        Step();
    }
    host.Post(KeyEvent{Key::Down, false});
    Step();
    EXPECT_LT(Manager().GetSettingsWindow()->GetPolicyPanel()._detailedPolicyPanel->_scrollRect->NormalizedPosition().y,
              0.9f)
        << "the remote scrolls the text";
    // One press closes the text and the next the policy list. The gate does not come back, and the
    // selection returns to the settings' back button.
    Press(Key::Escape);
    Press(Key::Escape);
    EXPECT_TRUE(Shown("SettingsPanel"));
    EXPECT_EQ(Selected(), "SettingsBackButton");
    Press(Key::Escape);
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_EQ(Selected(), "StartButton");
}

}  // namespace
}  // namespace KIVO::Testing
