#include "standard_provider.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "community/account/account_steps.h"
#include "community/account/authentication_model.h"
#include "community/account/kivoid_service.h"
#include "community/account/profile_service.h"
#include "community/free_ports.h"
#include "core/authentication/authentication_provider.h"
#include "core/io/application_paths.h"
#include "core/ui/dialog_panel.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "services/account_provider.h"
#include "services/http/certificate.h"
#include "support/process/temp_folder.h"
#include "ui_kit/windows/login_window.h"
#include "ui_kit/windows_test.h"

namespace KIVO::Testing {
namespace {

/// The windows scene with the login window, its account on the standard provider through the loopback login, and
/// the avatars and configuration on the test's own server.
class StandardProviderJourney : public WindowsTest {
protected:
    void SetUp() override {
        Services::AddAvatarPictures(server);
        host.developmentHost = true;
        adjustSettings = [this](Core::ResourcesManager& resources) {
            Core::UiConfiguration& ui = resources.GetUiConfiguration();
            ui.useLoginElement = true;
            ui.useFriendsListElement = ui.useRewardsElement = false;
            resources.KivoSettings().editorLoginSettings.supportedPorts = ports;
        };
    }

    /// Starts the provider and the windows on it. A first start knows the account documents' addresses only from the
    /// packaged copies, so the provider's discovery document and key set are put where the manager keeps its downloads.
    void StartOn(const StandardProvider::Options& chosen) {
        if (!provider.Start(chosen)) GTEST_SKIP() << "Node.js or the installed provider is missing";
        KIVOID::InstallAccountSteps({"guest", "guest-secret", server.Url("/identity"), server.Url("/probe")});
        StartWindows();
        auto& manager = *Core::KivoRoot::Instance()->configurationManager;
        const auto adopt = [&](const char* path, const Core::ConfigurationSettings& settings) {
            const std::string text = browser.Get(path);
            WriteFileAtomically(Core::Utilities::ApplicationPaths::GetCachedConfigsPaths() / settings.configurationName,
                                text);
            return text;
        };
        using namespace Core::Configuration;
        manager.openIDConfiguration =
            std::make_shared<OpenIDConfiguration>(ConfigurationManager::CreateConfig<OpenIDConfiguration>(
                adopt("/.well-known/openid-configuration", manager.openidConfigSettings)));
        manager.jWKSConfiguration = std::make_shared<JWKSConfiguration>(
            ConfigurationManager::CreateConfig<JWKSConfiguration>(adopt("/jwks", manager.jwksConfigSettings)));
        ASSERT_EQ(manager.openIDConfiguration->Issuer, provider.Issuer());
    }
    StandardProvider::Options Options(std::string keyId = "first") {
        return {.keyFile = keys / (keyId + std::to_string(++keyFiles)), .keyId = keyId};
    }

    KIVOID::IKIVOIDService& Account() { return *Core::KivoRoot::Instance()->kivoidService; }
    Core::Authentication::IAuthenticationProvider& Level() {
        return *Core::KivoRoot::Instance()->authenticationProvider;
    }
    KIVOID::IProfileService& Profiles() { return *Core::KivoRoot::Instance()->profileService; }
    Core::DialogPanel& Dialog() { return Core::KivoRoot::Instance()->GetDialogPanel(); }
    bool Shown(std::string_view name) {
        SceneObject* found = FindObject(name);
        return found && found->ActiveInHierarchy();
    }
    KIVOID::AuthenticationModel Stored() {
        const auto& secrets = host.secureStore.secrets;
        const auto found = secrets.find("KIVOIDAuthData");
        if (found == secrets.end()) return {};
        return KIVOID::AuthenticationModel::Parse(found->second);
    }

    /// Waits for the app to open the provider's page and signs in there as `user`.
    void SignInInBrowser(const std::string& user) {
        ASSERT_TRUE(StepUntil([&] { return host.openedUrls.size() > browsed; }));
        const std::string url = host.openedUrls[browsed++];
        authorizationAddresses.push_back(url);
        EXPECT_THAT(ProviderBrowser(provider, certificate.file).SignIn(url, user),
                    testing::HasSubstr("User now authorized"));
    }
    /// Taps the window's login button and signs in as `user`.
    void SignInFromWindow(const std::string& user) {
        Tap("LoginButton");
        SignInInBrowser(user);
    }
    /// Waits until the error dialog is up and returns its texts.
    std::array<std::string, 4> Failure() {
        EXPECT_TRUE(StepUntil([&] { return Dialog().Object().ActiveSelf(); }));
        return Dialog().Texts();
    }

    /// After every journey: no secret that passed between the app and the provider is in the log or in a file of
    /// the data folder. With a "plain" PKCE server the challenge in the address is the verifier itself.
    void TearDown() override {
        provider.Stop();
        std::string everything;
        for (const LogLine& line : log.Lines()) everything += line.text + "\n";
        for (const auto& file : std::filesystem::recursive_directory_iterator(dataFolder.Path())) {
            if (file.is_regular_file()) everything += ReadFile(file.path());
        }
        std::vector<std::string> secrets = provider.Secrets();
        for (const auto& [key, secret] : host.secureStore.secrets) secrets.push_back(secret);
        for (const std::string& url : authorizationAddresses) {
            if (url.find("code_challenge_method=plain") == std::string::npos) continue;
            const size_t at = url.find("code_challenge=") + 15;
            secrets.push_back(url.substr(at, url.find('&', at) - at));
        }
        for (const std::string& secret : secrets) {
            if (secret.size() >= 8) EXPECT_EQ(everything.find(secret), std::string::npos) << "a secret was logged";
        }
        if (HasFailure()) {
            for (const LogLine& line : log.Lines()) std::cerr << "log: " << line.text << "\n";
        }
    }

    TempFolder keys;
    int keyFiles = 0;
    Services::Certificate certificate = Services::Certificate::In(serverFolder.Path());
    StandardProvider provider{certificate.file, certificate.keyFile, keys / "secrets-passed"};
    ProviderBrowser browser{provider, certificate.file};
    std::vector<int> ports = FreePorts(2);
    size_t browsed = 0;
    std::vector<std::string> authorizationAddresses;
};

TEST_F(StandardProviderJourney, SignsInAtLevelTwentyRenewsTwiceAndTheWindowFollowsTheEndOfTheSession) {
    const StandardProvider::Options chosen = Options();
    StartOn(chosen);
    Tap("StartButton");
    SignInFromWindow("ada");
    ASSERT_TRUE(StepUntil([&] { return Shown("LoggedInPanel") && Shown("AvatarImage"); }));
    EXPECT_TRUE(Account().IsAuthenticated());
    EXPECT_EQ(Level().AuthorizationLevel(), 20) << "the e-mail scope releases email_verified";
    EXPECT_EQ(Find("AvatarName").RequireComponent<UI::Label>().Text(), "Ada");
    EXPECT_FALSE(Dialog().Object().ActiveSelf());
    Screenshot("standard-provider-signed-in");

    // Two renewals, each without a scope, so that the provider, which granted no offline access, does not refuse
    // them for asking more than it granted; each brings a new access token that the provider takes.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const KIVOID::AuthenticationModel before = Stored();
        ASSERT_FALSE(before.RefreshToken.empty());
        const Promise<> renewed = Core::KivoRoot::Instance()->session->Refresh();
        ASSERT_TRUE(StepUntil([&] { return renewed.IsDone(); }));
        renewed.Value();
        EXPECT_NE(Stored().AccessToken, before.AccessToken);
        const auto profile = Profiles().Download();
        ASSERT_TRUE(StepUntil([&] { return profile.IsDone(); }));
        EXPECT_EQ(profile.Value()->DisplayName(), "Ada");
        EXPECT_TRUE(Account().IsAuthenticated());
    }

    // A restarted provider has forgotten the grant: the next renewal fails, and the window shows the user out.
    ASSERT_TRUE(provider.Start(chosen));
    const auto refused = Profiles().Download();
    ASSERT_TRUE(StepUntil([&] { return refused.IsDone(); }));
    EXPECT_TRUE(refused.IsRejected());
    EXPECT_FALSE(Account().IsAuthenticated());
    EXPECT_TRUE(host.secureStore.secrets.empty());
    EXPECT_TRUE(Shown("NotLoggedInPanel"));
    EXPECT_FALSE(Shown("LoggedInPanel"));
}

TEST_F(StandardProviderJourney, ARotatedKeyIsFetchedOnceAndATokenForgedUnderAHeldKeyIdIsRefused) {
    StartOn(Options("first"));
    Tap("StartButton");
    SignInFromWindow("ada");
    ASSERT_TRUE(StepUntil([&] { return Account().IsAuthenticated(); }));
    ASSERT_TRUE(StepUntil([&, done = Account().Logout()] { return done.IsDone(); }));

    // The provider signs with a new key now; the app's held set knows only the first.
    ASSERT_TRUE(provider.Start(Options("second")));
    SignInFromWindow("ada");
    ASSERT_TRUE(StepUntil([&] { return Account().IsAuthenticated(); }));
    EXPECT_EQ(Core::KivoRoot::Instance()->configurationManager->jWKSConfiguration->keys.at(0).kid, "second");
    ASSERT_TRUE(StepUntil([&, done = Account().Logout()] { return done.IsDone(); }));

    // Another key under the key id that the app holds: the signature check refuses it, and nothing is kept.
    ASSERT_TRUE(provider.Start(Options("second")));
    SignInFromWindow("ada");
    const auto texts = Failure();
    EXPECT_EQ(texts[0], "Sign-in failed");
    EXPECT_THAT(texts[1], testing::HasSubstr("Could not verify signature of JWT"));
    EXPECT_FALSE(Account().IsAuthenticated());
    EXPECT_TRUE(host.secureStore.secrets.empty());
    EXPECT_THAT(log.Texts(LogLevel::Warning), testing::Contains("Login failed: Could not verify signature of JWT"));

    // A key id that even a fresh set lacks is refused after one fetch: here the key set's address serves a set
    // without the provider's new key.
    server.Answer("/kivoid/jwks", Services::Response::Json(browser.Get("/jwks")));
    ASSERT_TRUE(provider.Start(Options("third")));
    Dialog().OnCancelPressed();
    Step();
    auto& manager = *Core::KivoRoot::Instance()->configurationManager;
    auto document = *manager.openIDConfiguration;
    document.JWKSEndpoint = server.Url("/kivoid/jwks");
    manager.openIDConfiguration = std::make_shared<Core::Configuration::OpenIDConfiguration>(document);
    const int fetches = server.Count("/kivoid/jwks");
    const Promise<> login = Account().Login(false);
    SignInInBrowser("ada");
    ASSERT_TRUE(StepUntil([&] { return login.IsDone(); }));
    EXPECT_EQ(MessageOf(login.Error()), "The key set holds no key of the ID token's key id");
    EXPECT_EQ(server.Count("/kivoid/jwks"), fetches + 1);
}

TEST_F(StandardProviderJourney, WithItsDefaultPolicyTheProviderRefusesTheAccountChoiceAndTheWindowSaysSo) {
    StandardProvider::Options chosen = Options();
    chosen.selectAccount = false;
    StartOn(chosen);
    Tap("StartButton");
    SignInFromWindow("ada");
    const auto texts = Failure();
    EXPECT_EQ(texts[0], "Sign-in failed");
    EXPECT_THAT(texts[1], testing::HasSubstr("invalid_request (unsupported prompt value requested)"));
    EXPECT_THAT(texts[1], testing::HasSubstr("prompt=select_account"));
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                testing::Contains(testing::HasSubstr("Login failed: The account service refused the sign-in")));
    EXPECT_TRUE(Shown("NotLoggedInPanel"));
    Screenshot("standard-provider-refusal");

    // "Try again" asks once more, and the provider refuses once more.
    Tap("OkButton");
    ASSERT_TRUE(StepUntil([&] { return host.openedUrls.size() > browsed; }));
    SignInInBrowser("ada");
    EXPECT_THAT(Failure()[1], testing::HasSubstr("unsupported prompt value"));
    Tap("CancelButton");
    EXPECT_FALSE(Dialog().Object().ActiveSelf());
}

TEST_F(StandardProviderJourney, APlainPkceProviderAndAHostWithoutABrowserLogNoVerifier) {
    StandardProvider::Options chosen = Options();
    chosen.pkce = "plain";
    host.browserMissing = true;
    StartOn(chosen);
    Tap("StartButton");
    SignInFromWindow("kim");
    ASSERT_TRUE(StepUntil([&] { return Account().IsAuthenticated(); }));
    EXPECT_THAT(authorizationAddresses.at(0), testing::HasSubstr("code_challenge_method=plain&"));
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                testing::Contains("No browser could be started for " + provider.Issuer() + "/auth"));
}

}  // namespace
}  // namespace KIVO::Testing
