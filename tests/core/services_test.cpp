/*
 * Starts the root with its services and checks them through it, from the order in which they are
 * made to connectivity, offline requests, app state, search, pictures, sound, the dialog panel and
 * turns of the screen. Settings are changed through adjustSettings before StartRoot, and the
 * server's answers are set route by route. Tests wait for network work with StepUntil and for work
 * of the scene with Step, so an expectation that follows a call directly also checks that the
 * effect was immediate. Restart gives a test a second root over the same stored settings.
 */
#include <gtest/gtest.h>

#include "core/app_state/app_state_service.h"
#include "core/configuration/configuration_manager.h"
#include "core/game_events/game_events_service.h"
#include "core/localization/localization_manager.h"
#include "core/network/network_manager.h"
#include "core/network/network_service_utils.h"
#include "core/root/kivo_root.h"
#include "core/root/kivo_root_object.h"
#include "core/settings/resources_manager.h"
#include "core/sound/sound_service.h"
#include "core/ui/dialog_panel.h"
#include "core/utilities/screen_service.h"
#include "core/utilities/sprite_cache.h"
#include "core_test.h"
#include "engine/audio/audio_source.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/label.h"

namespace KIVO::Testing {
namespace {

using Core::KivoRoot;

TEST_F(CoreTest, TheRootMakesItsServicesOnceAndASecondRootRemovesItself) {
    KivoRoot& root = StartRoot();
    EXPECT_TRUE(root.initialized);
    EXPECT_TRUE(root.networkManager && root.configurationManager && root.settingsStorage && root.nativeAPI &&
                root.soundService && root.screenService && root.asyncProcessor && root.applicationConfigurationGuard &&
                root.appStateService && root.gameEventService && root.networkServiceUtils && root.trackingService);
    EXPECT_TRUE(FindObject("AsyncProcessor"));
    EXPECT_TRUE(FindObject("LifeCycleManager"));
    EXPECT_FALSE(root.session);  // the account layer adds its own

    // Kept for comparison: the second root must neither replace this manager nor take it down when
    // it removes itself.
    Core::LocalizationManager* localization = Core::LocalizationManager::Instance().Get();
    Core::BuildKivoRootObject().SetName("Second root");
    // The second root is gone after one frame, not at the moment it is built.
    Step();
    EXPECT_FALSE(FindObject("Second root"));
    EXPECT_EQ(KivoRoot::Instance().Get(), &root);
    EXPECT_EQ(Core::LocalizationManager::Instance().Get(), localization);
    EXPECT_EQ(localization->GetText("common.ok"), "OK");
}

TEST_F(CoreTest, EachStepOfTheRootSeesTheServicesMadeBeforeItAndNoneAfter) {
    // The layers above hang their services in at these steps; what a step finds made is the order of the start-up.
    const auto made = [](const KivoRoot& root) {
        const std::pair<const char*, bool> fields[] = {
            {"resources", bool(root.resourcesManager)},
            {"network", bool(root.networkManager)},
            {"storage", bool(root.settingsStorage)},
            {"native", bool(root.nativeAPI && root.nativeApiFactory)},
            {"configuration", bool(root.configurationManager)},
            {"sound", bool(root.soundService)},
            {"tracking", bool(root.omniWrapper && root.lifeCycleService && root.trackingService &&
                              root.navigationTracking && root.gameStatsTracking)},
            {"screen", bool(root.screenService)},
            {"async", bool(root.asyncProcessor)},
            {"guard", bool(root.applicationConfigurationGuard)},
            {"state", bool(root.appStateService && root.gameEventService)},
            {"utils", bool(root.networkServiceUtils)},
            {"initialized", root.initialized},
        };
        std::string names;
        for (const auto& [name, set] : fields)
            if (set) names += names.empty() ? name : std::string(" ") + name;
        return names;
    };
    std::vector<std::string> seen;
    const auto record = [&](const char* step) {
        // The step's name is copied, since the parameter ends with this call. The list and the
        // helper are held by reference and live until the end of the test, past the start that
        // uses them.
        return [&seen, &made, step](KivoRoot& root) { seen.push_back(std::string(step) + ": " + made(root)); };
    };
    // The steps have to be filled in before StartRoot, which runs them.
    KivoRoot::Steps& steps = KivoRoot::InstallSteps();
    steps.brickloaderManager = record("brick loader");
    steps.uiService = record("ui");
    steps.session = record("session");
    steps.authenticationProvider = record("authentication");
    steps.avatarAndProfile = record("profile");
    // Both account steps get the same recorder, yet one "account" line is expected, so just one of
    // the two may run in a start.
    steps.editorAccountService = steps.deviceAccountService = record("account");
    steps.friendsLeaderboardsGallery = record("friends");
    steps.codeSharingRegistrationRewards = record("code sharing");
    steps.proximityAndAvatarInventory = record("proximity");

    const KivoRoot& root = StartRoot();
    const std::string core = "resources network storage native configuration sound";
    // A service that is made earlier or later moves a word between these lines. For example,
    // "tracking" is missing at the authentication step and there at the profile step, so it has to
    // be made between the two.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "brick loader: resources",
                        "ui: " + core,
                        "session: " + core,
                        "authentication: " + core,
                        "profile: " + core + " tracking",
                        "account: " + core + " tracking screen async",
                        "friends: " + core + " tracking screen async",
                        "code sharing: " + core + " tracking screen async guard state",
                        "proximity: " + core + " tracking screen async guard state utils",
                    }));
    // "initialized" is in none of the steps' lines: the flag is set after the last of them.
    EXPECT_EQ(made(root), core + " tracking screen async guard state utils initialized");
}

TEST_F(CoreTest, ConnectivityChangesAreToldOncePerChange) {
    StartRoot();
    auto& connectivity = KivoRoot::Instance()->networkManager->ConnectivityService();
    auto settled = connectivity.CheckConnectivity();  // answered after the probe of the start, which it follows
    // Both probes have to be over before the subscription, or a change during the start would be
    // counted among those below.
    ASSERT_TRUE(StepUntil([&] { return settled.IsDone() && server.Count("/probe") == 2; }));
    std::vector<bool> told;
    connectivity.ConnectivityChanged.Subscribe(Owner::Forever(), [&](bool connected) { told.push_back(connected); });
    EXPECT_TRUE(connectivity.IsConnected());
    // From connected, 404 tells false, 500 stays silent because nothing changes, 200 tells true
    // and 304 is silent again. That makes two messages for four probes, while each probe still
    // answers for itself.
    for (const int status : {404, 500, 200, 304}) {
        server.Answer("/probe", Services::Response::Status(status), 1);
        auto probe = connectivity.CheckConnectivity();
        ASSERT_TRUE(StepUntil([&] { return probe.IsDone(); }));
        EXPECT_EQ(probe.Value(), status < 400) << status;
    }
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(CoreTest, OfflineEveryRequestFailsAtOnceWithAnEmptyOk) {
    adjustSettings = [](Core::ResourcesManager& resources) { resources.GetCoreConfiguration()._offlineMode = true; };
    KivoRoot& root = StartRoot();
    // The request asks for level 20 and still does not fail with a 401, so being offline is
    // decided before the account is looked at.
    const auto promise = root.networkManager->HTTPService().Get(server.Url("/x"), nullptr, nullptr, true, 20, false);
    ASSERT_TRUE(promise.IsRejected());
    try {
        promise.Value();
    } catch (const Core::Network::CoreNetworkException& error) {
        // The failure carries a 200 with no text, so a caller must go by the rejection and not by
        // the status.
        EXPECT_EQ(error.Response().Status(), 200);
        EXPECT_EQ(error.Response().Text(), "");
    }
    EXPECT_FALSE(root.networkManager->ConnectivityService().IsConnected());
    EXPECT_EQ(server.Count("/x"), 0);
}

// Callers may leave these results unhandled: a refused update gives false, a refused download an
// empty value, and an upload resolves as if it had worked.
TEST_F(CoreTest, AppStateAndGameEventsNeedAPlayAccountAndNeverReject) {
    KivoRoot& root = StartRoot();
    auto update = root.appStateService->UpdateState("Progress", Json::Object({{"level", 3}}));
    auto download = root.appStateService->DownloadState("Progress");
    const Core::GameEvents::Models::GameEventModel event({}, "Exp", "Build", "a", "b", "c");
    auto upload = root.gameEventService->UploadGameEvent(&event);
    ASSERT_TRUE(StepUntil([&] { return update.IsDone() && download.IsDone() && upload->IsDone(); }));
    EXPECT_FALSE(update.Value());  // no account layer: level 0, refused before sending
    EXPECT_FALSE(download.Value());
    EXPECT_TRUE(upload->IsResolved());
    // Without an event there is no promise at all, so the result has to be checked before it is
    // used.
    EXPECT_FALSE(root.gameEventService->UploadGameEvent(nullptr));
    EXPECT_EQ(server.Count("/appstate/*") + server.Count("/gameevents/*"), 0);
    // The empty date is written as the start of 1970 with seven decimals, and the last three
    // arguments become the numbered properties in their order.
    EXPECT_EQ(event.ToJsonText(), R"({"EventDate":"1970-01-01T00:00:00.0000000Z","Experience":"Exp",)"
                                  R"("ActionName":"Build","Data":{"additionalProp1":"a","additionalProp2":"b",)"
                                  R"("additionalProp3":"c"}})");
}

TEST_F(CoreTest, TheSearchQueryGoesToTheSearchServiceWithItsKey) {
    KivoRoot& root = StartRoot();
    WaitForConfiguration();
    server.Post("/search/products", [](const Services::Request& request) {
        // The answer wraps the body that was received, so the expected text proves that the query
        // arrived unchanged and that the reply is passed on as raw text.
        return Services::Response::Json(R"({"hits":)" + request.body + "}");
    });
    auto answer = root.networkServiceUtils->GetResultsFromOstrixService(Json::Object({{"size", 2}}), "products");
    ASSERT_TRUE(StepUntil([&] { return answer.IsDone(); }));
    EXPECT_EQ(answer.Value(), R"({"hits":{"size":2}})");
    EXPECT_EQ(server.Requests("/search/products").back().Header("x-api-key"), "local-search-key");
}

// The server's counts tell the two rules apart: two requests for the good picture cost 1 transfer,
// two for the failing one cost 2.
TEST_F(CoreTest, PicturesAreDownloadedOnceAndFailuresAreNotKept) {
    KivoRoot& root = StartRoot();
    const std::string png = Image(2, 2, {0, 255, 0, 255}).EncodePng();
    server.Get("/pic.png", [png](const Services::Request&) { return Services::Response::Status(200, png); });
    server.Answer("/gone.png", Services::Response::Status(404), 2);
    Core::SpriteCache& sprites = root.GetSpriteCache();
    auto first = sprites.GetCachedSprite(server.Url("/pic.png"));
    ASSERT_TRUE(StepUntil([&] { return first.IsDone(); }));
    ASSERT_TRUE(first.Value());
    EXPECT_EQ(first.Value()->pivot, Vec2(0.5f));
    // No frame is stepped here, so the second request is answered at once, and with the very same
    // sprite.
    EXPECT_EQ(sprites.GetCachedSprite(server.Url("/pic.png")).Value(), first.Value());
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto gone = sprites.GetCachedSprite(server.Url("/gone.png"));
        ASSERT_TRUE(StepUntil([&] { return gone.IsDone(); }));
        // A failed download resolves to an empty sprite rather than rejecting, so the caller has
        // to check the value.
        EXPECT_FALSE(gone.Value());
    }
    EXPECT_EQ(server.Count("/pic.png"), 1);
    EXPECT_EQ(server.Count("/gone.png"), 2);
    EXPECT_TRUE(log.Contains("Failed to download texture from : " + server.Url("/gone.png")));
}

TEST_F(CoreTest, TheSoundSwitchesStartOffAndAreStoredAsBits) {
    KivoRoot& root = StartRoot();
    Core::Sound::ISoundService& sound = *root.soundService;
    EXPECT_FALSE(sound.MusicEnabled());
    EXPECT_FALSE(sound.SfxEnabled());
    int told = 0;
    sound.SfxEnabledChanged.Subscribe(Owner::Forever(), [&](bool) { ++told; });
    sound.SetSfxEnabled(true);
    // Setting the same value again is no change, which is why the count stays at 1.
    sound.SetSfxEnabled(true);
    EXPECT_EQ(told, 1);
    // With music off and effects on, the stored number is 2, so the effects have the second bit.
    EXPECT_EQ(SettingsStore::Current().GetInt(Core::Sound::SoundService::SoundStateKey), 2);
    Restart();
    // The new root reads the stored number back: the effects are on again and the music is still
    // off.
    KivoRoot& again = StartRoot();
    EXPECT_TRUE(again.soundService->SfxEnabled());
    EXPECT_FALSE(again.soundService->MusicEnabled());
}

TEST_F(CoreTest, RegisteredSourcesFollowTheirSwitch) {
    KivoRoot& root = StartRoot();
    SceneObject& speaker = SceneObject::Create("Speaker");
    // The source is added before the registrator, which looks after it from its start on.
    auto& music = speaker.AddComponent<AudioSource>();
    speaker.AddComponent<Core::Sound::SoundRegistrator>()._soundType = Core::Sound::SoundType::Music;
    Step();                   // registers at its start
    EXPECT_TRUE(music.mute);  // off until switched on
    root.soundService->SetMusicEnabled(true);
    EXPECT_FALSE(music.mute);
    Destroy(speaker);
    // The frame lets the destruction take effect before the switch is used again.
    Step();
    // Nothing is expected after this line. The test passes if going through the registered sources
    // does not touch the destroyed one.
    root.soundService->SetMusicEnabled(false);  // the destroyed source is gone from the list
    root.soundService->ProcessState();
}

TEST_F(CoreTest, TheDialogPanelAnswersItsPromiseAndHides) {
    KivoRoot& root = StartRoot();
    Core::DialogPanel& panel = root.GetDialogPanel();
    EXPECT_EQ(&root.GetDialogPanel(), &panel);
    // The second round uses the same panel, so it also shows that a hidden panel can be shown and
    // answered again.
    for (const bool ok : {true, false}) {
        auto answer = panel.Show("Upgrade required", "Your account needs to be upgraded.", "Upgrade", "Logout");
        EXPECT_TRUE(panel.Object().ActiveSelf());
        EXPECT_EQ(panel._okText->Text(), "Upgrade");
        Step();
        EXPECT_FALSE(answer.IsDone());  // an earlier answer does not answer this one
        ok ? panel.OnOkPressed() : panel.OnCancelPressed();
        // The promise is settled by the frames after the press, so its value is not read before
        // they have run.
        Step(2);
        ASSERT_TRUE(answer.IsDone());
        EXPECT_EQ(answer.Value(), ok);
        EXPECT_FALSE(panel.Object().ActiveSelf());
    }
}

TEST_F(CoreTest, TheScreenServiceToldOfEachTurnThatLastsAFrame) {
    KivoRoot& root = StartRoot();
    int turns = 0;
    root.screenService->OnOrientationChangedEvent.Subscribe(Owner::Forever(), [&] { ++turns; });
    Step();
    EXPECT_EQ(turns, 0);  // the first check ran during the root's first frame
    // The new size is wider than it is high, which makes it a landscape screen.
    host.SetScreen(1170, 540, 210);
    // Two frames, because a turn counts only once it has lasted, and then it is told a single
    // time.
    Step(2);
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(root.screenService->IsLandscape());
    // Has to come before the lock, which overwrites the rotation settings that the restore below
    // brings back.
    root.screenService->CacheScreenOrientation();
    root.screenService->LockOrientationTo(ScreenOrientation::Portrait);
    EXPECT_FALSE(host.Rotation().toLandscapeLeft);
    root.screenService->RestoreCachedScreenOrientation();
    EXPECT_TRUE(host.Rotation().toLandscapeLeft);
    EXPECT_EQ(host.Rotation().orientation, ScreenOrientation::AutoRotation);
}

}  // namespace
}  // namespace KIVO::Testing
