#include <regex>

#include <httplib.h>

#include "base/files.h"
#include "base/json_record.h"
#include "community/account/authentication_provider.h"
#include "community/account/editor_kivoid_service.h"
#include "community/account/native_kivoid_service.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/web/web_request.h"
#include "services/account_provider.h"
#include "support/engine/engine_test.h"
#include "test_http_service.h"

namespace KIVO::Testing {
namespace {

using namespace KIVOID;

class MemorySettings final : public Core::IO::ISettingsStorage {
public:
    void DeleteAll() override { values.clear(); }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    float GetFloat(const std::string& key, float fallback) override {
        return values.contains(key) ? std::stof(values[key]) : fallback;
    }
    int GetInt(const std::string& key, int fallback) override {
        return values.contains(key) ? std::stoi(values[key]) : fallback;
    }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        return values.contains(key) ? values[key] : fallback;
    }
    bool HasKey(const std::string& key) override { return values.contains(key); }
    void Save() override {}
    void SetFloat(const std::string& key, float value) override { values[key] = std::to_string(value); }
    void SetInt(const std::string& key, int value) override { values[key] = std::to_string(value); }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    std::map<std::string, std::string> values;
};

/// The query of an address, after its "?" and before its "#".
std::string QueryOf(const std::string& url) {
    const size_t start = url.find('?');
    if (start == std::string::npos) return "";
    return url.substr(start + 1, url.find('#') == std::string::npos ? std::string::npos : url.find('#') - start - 1);
}

/// The app's whole account stack against the demo provider over HTTPS, with a browser played by plain requests.
struct LoginTest : EngineTest {
    LoginTest() {
        Services::AddAvatarPictures(server);
        WebDefaults().extraCaFile = server.CertificateFile();
        browser.set_ca_cert_path(server.CertificateFile().string());
        const std::string discovery = browser.Get("/account/.well-known/openid-configuration")->body;
        configurations.openIDConfiguration = std::make_shared<Core::Configuration::OpenIDConfiguration>(
            FromJsonText<Core::Configuration::OpenIDConfiguration>(discovery, JsonMatch::IgnoreCase));
        configurations.jWKSConfiguration = std::make_shared<Core::Configuration::JWKSConfiguration>(
            FromJsonText<Core::Configuration::JWKSConfiguration>(browser.Get("/account/jwks")->body));
        configurations.urlConfiguration = std::make_shared<Core::Configuration::UrlConfiguration>(
            FromJsonText<Core::Configuration::UrlConfiguration>(browser.Get("/account/urls")->body));
        configurations.applicationConfiguration = std::make_shared<Core::Configuration::ApplicationConfiguration>(
            Json::Object({{"configuration",
                           Json::Object({{"@name", "Kivo"},
                                         {"@contentlanguage", "en"},
                                         {"@version", "1.0.0"},
                                         {"experience", "catalog"},
                                         {"minimumversion", ""},
                                         {"customvalues", Json::Object({{"kivoidclientid", options.clientId}})},
                                         {"endpoints", Json::Object({{"avatarservice", server.Url("/avatar/")}})}})}})
                .ToString());
        kivoidSettings._scope = "openid profile offline_access";
        kivoidSettings._urlSchemePrefixIdentifier = "kivo";
        sessionSettings._authDataStorageKey = "kivo.session";
        editorLogin.supportedPorts = options.loopbackPorts;
        asyncProcessor = &SceneObject::Create("AsyncProcessor").AddComponent<Core::Utilities::AsyncProcessor>();
        StartServices();
    }

    ~LoginTest() override {
        if (HasFailure()) {
            for (const LogLine& line : log.Lines()) std::cerr << "log: " << line.text << "\n";
        }
    }

    void StartServices() {
        account.reset();
        session =
            std::make_unique<Session>(http, sessionSettings, configurations, kivoidSettings, settings, host.Secrets());
        provider = std::make_unique<AuthenticationProvider>(*session, settings);
        http.SetAuthentificationProvider(provider.get());
        avatars = std::make_unique<AvatarService>(http, configurations);
        profiles = std::make_unique<ProfileService>(http, configurations, profileSettings, *avatars);
        KIVOIDServiceOptions serviceOptions{options.guestClientId,
                                            options.guestClientSecret,
                                            server.Url("/identity"),
                                            {},
                                            [this](auto&&...) {
                                                ++dialogs;
                                                return Promise<bool>::Resolved(answerUpgrade);
                                            },
                                            {}};
        if (editor) {
            account = std::make_unique<EditorKIVOIDService>(http, *session, *profiles, configurations, kivoidSettings,
                                                            *provider, core, services, serviceOptions, *asyncProcessor,
                                                            editorLogin, server.Url("/probe"));
        } else {
            account = std::make_unique<NativeKIVOIDService>(http, *session, *profiles, configurations, kivoidSettings,
                                                            *provider, core, services, serviceOptions, *asyncProcessor);
        }
    }

    /// Waits for the app to open the browser, and signs in as `user` on the page it opened.
    void SignInInBrowser(const std::string& user, bool signUp = false) {
        ASSERT_TRUE(StepUntil([&] { return host.openedUrls.size() > browsed; }));
        const std::string url = host.openedUrls[browsed++];
        const std::string path = url.substr(server.Url().size());
        ASSERT_EQ(browser.Get(path)->status, 200);
        const auto answer =
            browser.Post("/account/signin", QueryOf(url) + (signUp ? "&new_username=" : "&username=") + user,
                         "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer);
        if (const auto cookie = answer->get_header_value("Set-Cookie"); !cookie.empty()) {
            browser.set_default_headers({{"Cookie", cookie.substr(0, cookie.find(';'))}});
        }
        ReturnToApp(*answer);
    }

    /// Follows the provider's answer back to the app: a redirect to the app's scheme, or the form post to loopback.
    void ReturnToApp(const httplib::Response& answer) {
        if (answer.status == 302) {
            const std::string location = answer.get_header_value("Location");
            if (location.starts_with("http://127.0.0.1:")) {
                const size_t slash = location.find('/', 17);
                httplib::Client loopback(location.substr(0, slash));
                ASSERT_EQ(loopback.Get(slash == std::string::npos ? "/" : location.substr(slash))->status, 200);
            } else {
                SendMessage("AsyncProcessor", "OnAuthReply", QueryOf(location));
            }
            return;
        }
        ASSERT_EQ(answer.status, 200);
        const std::regex action(R"re(action="(http://127\.0\.0\.1:\d+)")re"),
            field("name=\"(\\w+)\" value=\"([^\"]*)\"");
        std::smatch target;
        ASSERT_TRUE(std::regex_search(answer.body, target, action));
        std::string form;
        for (auto it = std::sregex_iterator(answer.body.begin(), answer.body.end(), field);
             it != std::sregex_iterator(); ++it) {
            form += (form.empty() ? "" : "&") + (*it)[1].str() + "=" + (*it)[2].str();
        }
        httplib::Client loopback(target[1].str());
        const auto page = loopback.Post("/", form, "application/x-www-form-urlencoded");
        ASSERT_TRUE(page);
        EXPECT_THAT(page->body, testing::HasSubstr("User now authorized"));
    }

    template <class T>
    bool Settles(const Promise<T>& promise) {
        return StepUntil([&] { return promise.IsDone(); });
    }

    /// Every secret that went over the wire: codes, verifiers, tokens and the guest client's credentials.
    std::vector<std::string> SecretsSent() const {
        std::vector<std::string> secrets = {options.guestClientSecret};
        for (const Services::Request& request : server.Requests()) {
            for (const char* name : {"code", "code_verifier", "refresh_token", "ott"}) {
                if (const auto value = request.Parameter(name)) secrets.push_back(*value);
            }
            const std::string authorization = request.Header("Authorization").value_or("");
            if (const size_t space = authorization.find(' '); space != std::string::npos) {
                secrets.push_back(authorization.substr(space + 1));
            }
        }
        for (const auto& [key, secret] : host.secureStore.secrets) secrets.push_back(secret);
        for (const std::string& secret : seenTokens) secrets.push_back(secret);
        return secrets;
    }

    /// After every flow: no secret in the log, in the settings or in any file of the data folder.
    void TearDown() override {
        std::string everything;
        for (const LogLine& line : log.Lines()) everything += line.text + "\n";
        for (const auto& [key, value] : settings.values) everything += key + "=" + value + "\n";
        for (const auto& file : std::filesystem::recursive_directory_iterator(dataFolder.Path())) {
            if (file.is_regular_file()) everything += ReadFile(file.path());
        }
        for (const std::string& secret : SecretsSent()) {
            if (secret.size() >= 8) EXPECT_EQ(everything.find(secret), std::string::npos) << "a secret was left out";
        }
    }

    AuthenticationModel Stored() {
        const auto model = AuthenticationModel::Parse(host.secureStore.secrets.at(sessionSettings._authDataStorageKey));
        seenTokens.insert(seenTokens.end(), {model.AccessToken, model.RefreshToken, model.IDToken});
        return model;
    }
    std::vector<std::string> seenTokens;

    Services::AccountProviderOptions options;
    TempFolder serverFolder;
    Services::Server server{serverFolder.Path()};
    std::shared_ptr<Services::AccountProvider> accounts = Services::AddAccountProvider(server, options);
    httplib::SSLClient browser{"127.0.0.1", server.Port()};
    size_t browsed = 0;

    Core::Configuration::ConfigurationManager configurations;
    Core::KivoIdSettings kivoidSettings;
    Core::SessionSettings sessionSettings;
    Core::ProfileSettings profileSettings;
    Core::EditorLoginSettings editorLogin;
    Core::CoreConfiguration core;
    Core::ServicesConfiguration services;
    MemorySettings settings;
    TestHTTPService http;
    Core::Utilities::AsyncProcessor* asyncProcessor = nullptr;
    bool editor = false, answerUpgrade = false;
    int dialogs = 0;

    std::unique_ptr<Session> session;
    std::unique_ptr<AuthenticationProvider> provider;
    std::unique_ptr<AvatarService> avatars;
    std::unique_ptr<ProfileService> profiles;
    std::unique_ptr<KIVOIDService> account;
};

TEST_F(LoginTest, LoopbackLoginSignsInAndLogoutLeavesNothing) {
    editor = true;
    StartServices();
    const Promise<> login = account->Login(false);
    SignInInBrowser("ada");
    ASSERT_TRUE(Settles(login));
    login.Value();
    EXPECT_TRUE(account->IsAuthenticated());
    EXPECT_EQ(provider->AuthorizationLevel(), 20);
    EXPECT_EQ(profiles->UserProfile()->DisplayName(), "Ada");
    ASSERT_TRUE(profiles->UserProfile()->Avatar());
    Stored();
    EXPECT_THAT(host.openedUrls[0], testing::HasSubstr("redirect_uri=http%3a%2f%2f127.0.0.1%3a43871"));

    ASSERT_TRUE(Settles(account->Logout()));
    EXPECT_FALSE(account->IsAuthenticated());
    EXPECT_TRUE(host.secureStore.secrets.empty());
    EXPECT_EQ(provider->AuthorizationLevel(), 0);
}

TEST_F(LoginTest, DeviceLoginThroughTheNativeReplyAndARestartFromTheStoredSession) {
    const Promise<> login = account->Login(false);
    SignInInBrowser("kim");
    ASSERT_TRUE(Settles(login));
    login.Value();
    EXPECT_TRUE(account->IsAuthenticated());
    EXPECT_THAT(host.openedUrls[0], testing::HasSubstr("redirect_uri=kivocatalog%3a%2f%2fauthresponse"));

    StartServices();
    bool initialized = false;
    account->OnInitialized(Owner::Forever(), [&] { initialized = true; });
    ASSERT_TRUE(StepUntil([&] { return initialized; }));
    EXPECT_TRUE(account->IsAuthenticated());
    EXPECT_EQ(profiles->UserProfile()->DisplayName(), "Kim");
}

TEST_F(LoginTest, ARefusedLevelAsksForAnUpgradeAndItsLogoutDropsTheStoredSet) {
    const Promise<> login = account->Login(false);
    SignInInBrowser("tom");
    ASSERT_TRUE(Settles(login));
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(account->IsAuthenticated());
    EXPECT_TRUE(host.secureStore.secrets.empty());
}

TEST_F(LoginTest, UpgradeTurnsAPlayAccountIntoAVerifiedOne) {
    answerUpgrade = true;
    const Promise<> login = account->Login(false);
    SignInInBrowser("tom");
    ASSERT_TRUE(StepUntil([&] { return host.openedUrls.size() > 1; }));
    const std::string page = host.openedUrls[1];
    const std::string token = page.substr(page.find('#') + 1);
    const auto answer = browser.Post("/account/upgrade", "ott=" + token + "&returnUrl=kivocatalog%3A%2F%2Fauthresponse",
                                     "application/x-www-form-urlencoded");
    ReturnToApp(*answer);
    ASSERT_TRUE(Settles(login));
    login.Value();
    EXPECT_TRUE(account->IsAuthenticated());
    EXPECT_EQ(provider->AuthorizationLevel(), 20);
}

TEST_F(LoginTest, AnExpiredAccessTokenIsRenewedAndTheRefreshTokenKept) {
    const Promise<> login = account->Login(false);
    SignInInBrowser("ada");
    ASSERT_TRUE(Settles(login));
    const AuthenticationModel before = Stored();
    accounts->ExpireAccessTokens();
    const auto profile = profiles->Download();
    ASSERT_TRUE(Settles(profile));
    EXPECT_EQ(profile.Value()->DisplayName(), "Ada");
    EXPECT_NE(Stored().AccessToken, before.AccessToken);
    EXPECT_EQ(Stored().RefreshToken, before.RefreshToken);
}

TEST_F(LoginTest, ASecondUserNeverSeesTheFirstOnesProfile) {
    Promise<> login = account->Login(false);
    SignInInBrowser("ada");
    ASSERT_TRUE(Settles(login));
    ASSERT_TRUE(Settles(account->Logout()));
    login = account->Login(false);
    SignInInBrowser("kim");
    ASSERT_TRUE(Settles(login));
    EXPECT_EQ(profiles->UserProfile()->DisplayName(), "Kim");
}

TEST_F(LoginTest, SignUpEditProfileAndGuestAccount) {
    Promise<> step = account->Register(true);
    SignInInBrowser("newcomer", true);
    ASSERT_TRUE(Settles(step));
    step.Value();
    EXPECT_EQ(profiles->UserProfile()->Username(), "newcomer");

    step = account->EditProfile();
    ASSERT_TRUE(StepUntil([&] { return host.openedUrls.size() > browsed; }));
    const std::string url = host.openedUrls[browsed++];
    const auto answer =
        browser.Post("/account/edit", QueryOf(url) + "&nickname=Nova", "application/x-www-form-urlencoded");
    ReturnToApp(*answer);
    ASSERT_TRUE(Settles(step));
    EXPECT_EQ(profiles->UserProfile()->DisplayName(), "Nova");

    ASSERT_TRUE(Settles(account->Logout()));
    kivoidSettings.allowGuestAccount = true;
    ASSERT_TRUE(Settles(account->CreateGuestAccount()));
    EXPECT_TRUE(account->IsAuthenticated());
    EXPECT_EQ(profiles->UserProfile()->DisplayName(), "Guest");
}

TEST_F(LoginTest, AForgedIdTokenIsRefusedAndNothingStored) {
    server.Answer(
        "/account/token",
        Services::Response::Json(
            Json::Object({{"access_token", "a"},
                          {"id_token", accounts->Sign(R"({"alg":"RS256","kid":"kivo-demo-1"})", R"({"iss":"x"})")}})
                .ToString()),
        1);
    const Promise<> login = account->Login(false);
    SignInInBrowser("ada");
    ASSERT_TRUE(Settles(login));
    EXPECT_TRUE(login.IsRejected());
    EXPECT_TRUE(host.secureStore.secrets.empty());
    EXPECT_FALSE(profiles->UserProfile());
}

}  // namespace
}  // namespace KIVO::Testing

namespace KIVO::Testing {
namespace {

TEST_F(LoginTest, ALogoutDuringARefreshStaysALogout) {
    const Promise<> login = account->Login(false);
    SignInInBrowser("ada");
    ASSERT_TRUE(Settles(login));
    const Promise<> refresh = session->Refresh();
    ASSERT_TRUE(Settles(account->Logout()));
    ASSERT_TRUE(Settles(refresh));
    EXPECT_TRUE(refresh.IsRejected());
    EXPECT_FALSE(session->HasActiveSession());
    EXPECT_TRUE(host.secureStore.secrets.empty());
    // The refresh sent its values form-encoded.
    const Services::Request sent = server.Requests("/account/token").back();
    EXPECT_THAT(sent.body, testing::HasSubstr("&scope=openid+profile+offline_access"));
}

TEST_F(LoginTest, AStoredSetThatDoesNotParseIsDeleted) {
    host.secureStore.secrets[sessionSettings._authDataStorageKey] = "{not json";
    StartServices();
    EXPECT_FALSE(session->HasActiveSession());
    EXPECT_TRUE(host.secureStore.secrets.empty());
}

TEST_F(LoginTest, AnAvatarIdStaysOnePathSegment) {
    const auto picture = avatars->FetchAvatar("a/../b?c", AvatarImageType::BigHead);
    ASSERT_TRUE(Settles(picture));
    EXPECT_EQ(http.asked.back(), server.Url("/avatar/api/v3/avatar/a%2F..%2Fb%3Fc/BigHead"));
    EXPECT_EQ(picture.Value()->Width(), 128);
    const auto batch = avatars->FetchAvatarBatch({"x", "y"}, AvatarImageType::Large);
    ASSERT_TRUE(Settles(batch));
    EXPECT_EQ(batch.Value().size(), 2u);
}

}  // namespace
}  // namespace KIVO::Testing

namespace KIVO::Testing {
namespace {

TEST_F(LoginTest, TheLoopbackLoginTakesTheFirstFreePortAndRefusesWhenNoneIs) {
    editor = true;
    StartServices();
    {
        LoopbackListener taken(options.loopbackPorts[0], "https://home.example/");
        const Promise<> login = account->Login(false);
        SignInInBrowser("ada");
        ASSERT_TRUE(Settles(login));
        EXPECT_THAT(host.openedUrls.back(),
                    testing::HasSubstr("127.0.0.1%3a" + std::to_string(options.loopbackPorts[1])));
        ASSERT_TRUE(Settles(account->Logout()));
    }
    std::vector<std::unique_ptr<LoopbackListener>> taken;
    for (const int port : options.loopbackPorts)
        taken.push_back(std::make_unique<LoopbackListener>(port, "https://x/"));
    const size_t opened = host.openedUrls.size();
    const Promise<> refused = account->Login(false);
    ASSERT_TRUE(refused.IsRejected());
    EXPECT_EQ(MessageOf(refused.Error()), "All supported ports in use");
    EXPECT_EQ(host.openedUrls.size(), opened);
}

TEST_F(LoginTest, ANewerLoopbackStepEndsTheOlderOne) {
    editor = true;
    StartServices();
    const Promise<> older = account->Login(false);
    ASSERT_TRUE(StepUntil([&] { return host.openedUrls.size() == 1; }));
    ++browsed;  // the user never finishes the first page
    const Promise<> newer = account->Login(false);
    ASSERT_TRUE(Settles(older));
    EXPECT_TRUE(older.IsRejected());
    SignInInBrowser("ada");
    ASSERT_TRUE(Settles(newer));
    newer.Value();
    EXPECT_TRUE(account->IsAuthenticated());
}

}  // namespace
}  // namespace KIVO::Testing
