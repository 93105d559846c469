/*
 * Runs the configuration manager against a loopback server and follows a document from the
 * packaged copy through the download to the cache file and the next start. Most tests publish a
 * document, start the root, wait for the download to end, and then compare the current
 * configuration, the requests received and the cached bytes. Restart() stands for closing and
 * reopening the app: the data folder survives, so a second start sees what the first one stored.
 * The last test covers the platform word in the address, and a TV on which nothing is stored.
 */
#include "core/configuration/configuration_manager.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "core/io/device_prefs_adapter.h"
#include "core/io/settings_storage.h"
#include "core/localization/localization_manager.h"
#include "core/network/network_manager.h"
#include "core/root/kivo_root.h"
#include "core/settings/resources_manager.h"
#include "core_test.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"

namespace KIVO::Testing {
namespace {

using Core::KivoRoot;

class ConfigurationManagerTest : public CoreTest {
protected:
    // Counts en-US requests only; tests of another locale, or of an address without one, query the
    // server themselves.
    std::vector<Services::Request> ConfigurationRequests() const { return server.Requests("/en-US/configuration/*"); }
    // Empty in two cases: no request was made, or the latest one lacked the header.
    std::optional<std::string> LastIfModifiedSince() const {
        const auto requests = ConfigurationRequests();
        return requests.empty() ? std::nullopt : requests.back().Header("If-Modified-Since");
    }
    // Needs a started root, since it reads through the root's manager.
    const Core::Configuration::ApplicationConfiguration& Current() const {
        return *KivoRoot::Instance()->configurationManager->applicationConfiguration;
    }
};

TEST_F(ConfigurationManagerTest, FirstStartUsesThePackagedCopyAndCachesTheDownload) {
    // Published before the root starts, because the start itself sends the request.
    configuration->Publish("en-US", Document(R"({"@name": "Downloaded"})"));
    KivoRoot& root = StartRoot();
    EXPECT_EQ(Current().Name(), "KivoCatalog");  // the packaged copy, until the download ends
    int changes = 0;
    // The manager exists only once the root has started. Subscribing here is still early enough,
    // as the download ends during the steps of WaitForConfiguration().
    root.configurationManager->ApplicationConfigurationChanged.Subscribe(Owner::Forever(),
                                                                         [&](const auto&) { ++changes; });
    WaitForConfiguration();

    EXPECT_EQ(Current().Name(), "Downloaded");
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(ConfigurationRequests().size(), 1u);
    const Services::Request request = ConfigurationRequests()[0];
    // The locale goes in front of the configured path, and the platform word is appended to it.
    EXPECT_EQ(request.path, "/en-US/configuration/go/android");
    EXPECT_EQ(request.Parameter("format"), "json");
    EXPECT_FALSE(request.Header("If-Modified-Since"));
    // The cache holds the answer byte for byte, not a document written anew from the parsed
    // values.
    EXPECT_EQ(ReadFile(CacheFile()), Document(R"({"@name": "Downloaded"})"));
}

TEST_F(ConfigurationManagerTest, SecondStartReadsTheCacheAndKeepsItOn304) {
    configuration->Publish("en-US", Document(R"({"@name": "Downloaded"})"));
    StartRoot();
    WaitForConfiguration();
    Restart();

    KivoRoot& root = StartRoot();
    EXPECT_EQ(Current().Name(), "Downloaded");  // from the cache, before any answer
    int changes = 0;
    root.configurationManager->ApplicationConfigurationChanged.Subscribe(Owner::Forever(),
                                                                         [&](const auto&) { ++changes; });
    WaitForConfiguration();
    // The time sent back is the one the service gave with the cached document, which lets it
    // answer 304.
    EXPECT_EQ(LastIfModifiedSince(), configuration->LastModified("en-US"));
    EXPECT_EQ(changes, 1);  // raised after a 304 too
    EXPECT_EQ(Current().Name(), "Downloaded");
    EXPECT_TRUE(log.Contains("No new configuration was found on the remote"));
    EXPECT_EQ(ReadFile(CacheFile()), Document(R"({"@name": "Downloaded"})"));
}

TEST_F(ConfigurationManagerTest, ALocaleChangeAsksForTheWholeDocumentOfTheNewLocale) {
    // The third argument sets the language inside the document as well; Publish only chooses the
    // address that serves it.
    configuration->Publish("de-DE", Document(R"({"@name": "Deutsch"})", "de-DE"));
    StartRoot();
    WaitForConfiguration();
    // The choice has to outlive the restart, as the second start must ask for de-DE.
    Core::LocalizationManager::Instance()->ChangeLanguage(Core::Locale("de_DE", "Deutsch"));
    Restart();

    StartRoot();
    WaitForConfiguration();
    const auto requests = server.Requests("/de-DE/configuration/*");
    ASSERT_EQ(requests.size(), 1u);
    // The stored time belongs to the en-US document. Sent with the de-DE request, it could bring a
    // 304 for a document that was never downloaded.
    EXPECT_FALSE(requests[0].Header("If-Modified-Since"));
    EXPECT_EQ(Current().Name(), "Deutsch");
}

TEST_F(ConfigurationManagerTest, ACorruptCacheFallsBackToThePackageAndSendsNoIfModifiedSince) {
    StartRoot();
    WaitForConfiguration();
    Restart();
    // Written between the restart and the next start, so the new manager is the first to read the
    // damaged file.
    WriteFileAtomically(CacheFile(), "{\"configuration\": ");

    StartRoot();
    EXPECT_TRUE(log.Contains("Cached application configuration is corrupted"));
    EXPECT_EQ(Current().Name(), "KivoCatalog");
    WaitForConfiguration();
    EXPECT_FALSE(LastIfModifiedSince());  // a 304 would leave the corrupt file in place for good
    // The file parses again, so the download has replaced the damaged text.
    EXPECT_NO_THROW(Core::Configuration::ApplicationConfiguration(ReadFile(CacheFile())));
}

TEST_F(ConfigurationManagerTest, ABrokenDownloadKeepsTheCacheAndHidesNothingBehind304) {
    configuration->Publish("en-US", Document(R"({"@name": "Good"})"));
    StartRoot();
    WaitForConfiguration();
    Restart();

    // Three ways to fail: JSON that is cut off, a required member that is absent, and a switch
    // whose value is not a number. Each matches one of the log checks after the loop.
    const char* broken[] = {R"({"configuration": {"@name": "Half")", R"({"configuration": {"@name": "NoLanguage"}})",
                            R"({"configuration": {"@name": "x", "@contentlanguage": "en", "@version": "1",
                                 "experience": "e", "minimumversion": "", "killswitch": "yes"}})"};
    for (const char* document : broken) {
        configuration->Publish("en-US", document);
        StartRoot();
        WaitForConfiguration();
        // A broken answer changes neither the configuration in use nor the file, so every round
        // starts again from "Good".
        EXPECT_EQ(Current().Name(), "Good") << document;
        EXPECT_EQ(ReadFile(CacheFile()), Document(R"({"@name": "Good"})"));
        // Each round needs its own start to send a request, and the last restart leaves a new
        // engine for the "Fixed" document below.
        Restart();
    }
    EXPECT_TRUE(log.Contains("Received invalid JSON to application configuration"));
    EXPECT_TRUE(log.Contains("Failed to find or parse required field 'configuration.@contentlanguage'"));
    EXPECT_TRUE(log.Contains("Failed to parse value in Application Configuration: yes"));

    // The Last-Modified of a broken answer was never kept, so the next good document arrives whole.
    configuration->Publish("en-US", Document(R"({"@name": "Fixed"})"));
    StartRoot();
    WaitForConfiguration();
    EXPECT_EQ(Current().Name(), "Fixed");
}

TEST_F(ConfigurationManagerTest, AnAnswerThatNeverCompletesLeavesEverythingAndStillEndsTheDownload) {
    server.CutBody("/en-US/configuration/*");
    StartRoot();
    // The wait ends although the body never arrives in full: a failed download also counts as
    // ended, or the app would hang at start-up.
    WaitForConfiguration();
    EXPECT_EQ(Current().Name(), "KivoCatalog");
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
    EXPECT_TRUE(log.Contains("Failed to download a configuration with status code"));
}

TEST_F(ConfigurationManagerTest, RefusesAPlainHttpAddressBeforeSendingAnything) {
    // StartRoot() calls this after filling in the server's addresses, so the plain HTTP address
    // replaces the HTTPS one.
    adjustSettings = [](Core::ResourcesManager& resources) {
        resources.GetCoreConfiguration()._applicationConfigurationUrl = "http://127.0.0.1/configuration/go/";
    };
    StartRoot();
    EXPECT_TRUE(log.Contains("The configuration URL can only be used with the HTTPS protocol."));
    // Both path forms are counted, with and without the locale, so a request in either form would
    // fail the test.
    EXPECT_EQ(server.Count("/en-US/configuration/*") + server.Count("/configuration/*"), 0);
    log.Clear();
}

TEST_F(ConfigurationManagerTest, AHandlerAddedAfterTheDownloadRunsAtOnce) {
    KivoRoot& root = StartRoot();
    int early = 0, late = 0;
    root.configurationManager->FinalApplicationConfigurationLoaded(Owner::Forever(), [&](const auto&) { ++early; });
    WaitForConfiguration();
    // No step follows this call before the checks, so the handler must run inside the call itself.
    // The early one ran once, when the download ended.
    root.configurationManager->FinalApplicationConfigurationLoaded(Owner::Forever(), [&](const auto&) { ++late; });
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace KIVO::Testing

namespace KIVO::Testing {
namespace {

TEST_F(CoreTest, ThePlatformWordFollowsTheGoAddressAndTheTvKeepsNoCache) {
    // The TV has no native API of its own, so its manager is made by hand here.
    host.platform = Platform::TvOS;
    SceneObject& object = SceneObject::Create("Settings");
    auto& resources = object.AddComponent<Core::ResourcesManager>();
    resources.LoadPackaged();
    resources.GetCoreConfiguration()._applicationConfigurationUrl = server.Url("/configuration/go/");
    resources.GetServicesConfiguration().useLoginService = false;
    {
        Core::Network::NetworkManager network(false, server.Url("/probe"));
        Core::IO::DevicePrefsAdapter storage;
        Core::Configuration::ConfigurationManager manager(network, resources, storage);
        manager.UpdateConfigurations();
        ASSERT_TRUE(StepUntil([&] { return manager.IsAppConfigDownloaded(); }));
        ASSERT_EQ(server.Count("/configuration/*"), 1);
        // This address has no locale in front, unlike those of the tests that start a whole root.
        EXPECT_EQ(server.Requests("/configuration/*").back().path, "/configuration/go/tvos");
        // Neither the document nor its locale may be left behind on the TV, so its next start
        // would have nothing to read.
        EXPECT_FALSE(std::filesystem::exists(CacheFile()));
        EXPECT_FALSE(storage.HasKey(manager.appConfigSettings.localeKey));
    }
    Restart();

    host.platform = Platform::WindowsEditor;
    StartRoot();
    WaitForConfiguration();
    // The TV request went to a path without a locale, so it isn't part of this count.
    ASSERT_EQ(server.Count("/en-US/configuration/*"), 1);
    // The editor can't tell its build target, so it falls back to the android word and logs that.
    EXPECT_EQ(server.Requests("/en-US/configuration/*").back().path, "/en-US/configuration/go/android");
    EXPECT_TRUE(log.Contains("We're in Windows Editor, but we can't know the editor build target"));
}

}  // namespace
}  // namespace KIVO::Testing
