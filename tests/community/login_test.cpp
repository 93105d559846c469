/*
 * Whole account flows run here, from login to logout, against a demo provider on a local HTTPS
 * server, with a plain HTTP client playing the browser. A test starts the services, calls an
 * account method that returns a promise, and lets the helpers answer the page the app opened; the
 * reply goes back through a loopback port or a message to the app, and stepping the loop settles
 * the promise. The host's secure store, the list of opened addresses and the server's request
 * record are the shared state that tests check. After each test, the secrets gathered on the way
 * are searched for in the log and the data folder.
 */
#include <regex>

#include <httplib.h>

#include "base/files.h"
#include "base/json_record.h"
#include "community/account/account_steps.h"
#include "community/account/authentication_provider.h"
#include "community/account/editor_kivoid_service.h"
#include "community/account/native_kivoid_service.h"
#include "community/provider_documents.h"
#include "core/core_test.h"
#include "core/io/application_paths.h"
#include "core/settings/resources_manager.h"
#include "core/ui/dialog_panel.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/web/web_request.h"
#include "free_ports.h"
#include "services/account_provider.h"

namespace KIVO::Testing {
namespace {

using namespace KIVOID;
using Core::KivoRoot;

/// The query of an address, after its "?" and before its "#".
std::string QueryOf(const std::string& url) {
    const size_t start = url.find('?');
    if (start == std::string::npos) return "";
    return url.substr(start + 1, url.find('#') == std::string::npos ? std::string::npos : url.find('#') - start - 1);
}

/// The library's root with the account steps, its configuration service and the demo account provider on one
/// loopback HTTPS server, and a browser played by plain requests.
struct LoginTest : CoreTest {
    // The settings hook is set here so that it is in place before a test starts the root. It
    // replaces the supported ports with the ones picked for this test, which are also the ones in
    // the provider's options.
    LoginTest() {
        Services::AddAvatarPictures(server);
        browser.set_ca_cert_path(server.CertificateFile().string());
        adjustSettings = [this](Core::ResourcesManager& resources) {
            resources.KivoSettings().editorLoginSettings.supportedPorts = options.loopbackPorts;
        };
    }

    // The log is printed here and not in TearDown, so that failures found by the secret search
    // there are covered too.
    ~LoginTest() override {
        if (HasFailure()) {
            for (const LogLine& line : log.Lines()) std::cerr << "log: " << line.text << "\n";
        }
    }

    /// Wakes the root in the variant asked for. The account documents are then the provider's: a first start has
    /// only the packaged copies, whose addresses are those of the demo's fixed port, and the manager takes a download
    /// only from the addresses it knew at start.
    void StartServices() {
        // This picks the variant of the account service, so it must be set before the root starts:
        // with true the reply comes to a loopback port, with false to the app's own scheme. A test
        // therefore sets editor before it calls StartServices.
        host.developmentHost = editor;
        // The steps belong to the running engine, so every start installs them again.
        InstallAccountSteps(
            {options.guestClientId, options.guestClientSecret, server.Url("/identity"), server.Url("/probe")});
        StartRoot();
        WaitForConfiguration();
        auto& manager = *Root().configurationManager;
        Testing::AdoptProviderDocuments(manager, [&](const char* path) { return browser.Get(path)->body; });
    }
    // The host and its secure store outlive the restart, which is how a test can find its session
    // again.
    void RestartServices() {
        Restart();
        StartServices();
    }

    // The root is looked up on each call, so the accessors below follow the one that is running
    // after a restart. The casts to a reference throw if the root holds another type.
    KivoRoot& Root() { return *KivoRoot::Instance(); }
    KIVOIDService& Account() { return dynamic_cast<KIVOIDService&>(*Root().kivoidService); }
    Session& CurrentSession() { return dynamic_cast<Session&>(*Root().session); }
    Core::Authentication::IAuthenticationProvider& Provider() { return *Root().authenticationProvider; }
    IProfileService& Profiles() { return *Root().profileService; }
    IAvatarService& Avatars() { return *Root().avatarService; }
    // The pointer is borrowed from the profile service and is null while nobody is signed in.
    Core::Authentication::IUserProfile* Profile() { return Profiles().UserProfile().get(); }
    const std::string& StorageKey() {
        return Root().resourcesManager->KivoSettings().sessionSettings._authDataStorageKey;
    }

    /// Waits for the app to open the browser, and signs in as `user` on the page it opened.
    void SignInInBrowser(const std::string& user, bool signUp = false) {
        // browsed counts the pages already dealt with, so this waits for one that is new. A test
        // that abandons a page raises browsed itself, and the next sign-in then takes the page
        // after it.
        ASSERT_TRUE(StepUntil([&] { return host.openedUrls.size() > browsed; }));
        const std::string url = host.openedUrls[browsed++];
        // The client is already bound to the server, so the origin is cut off and the path with
        // its query is left.
        const std::string path = url.substr(server.Url().size());
        ASSERT_EQ(browser.Get(path)->status, 200);
        // The page's own query goes back as form fields with the user name added, so the provider
        // gets the login request's parameters again. The field name decides between an existing
        // user and a new one.
        const auto answer =
            browser.Post("/kivoid/signin", QueryOf(url) + (signUp ? "&new_username=" : "&username=") + user,
                         "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer);
        // Only the part before the first ";" is sent back: "sid=1; Path=/" gives "sid=1". Later
        // posts, such as the profile edit, carry this cookie, and a new sign-in replaces it.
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
                // On a device the system would hand the app its redirect address; here the query
                // alone is sent as the message, without the "?".
                SendMessage("AsyncProcessor", "OnAuthReply", QueryOf(location));
            }
            return;
        }
        ASSERT_EQ(answer.status, 200);
        // The form post answer is a page whose form targets the loopback port. No script runs
        // here, so the target and the fields are read from the markup and posted by hand.
        const std::regex action(R"re(action="(http://127\.0\.0\.1:\d+)")re"),
            field("name=\"(\\w+)\" value=\"([^\"]*)\"");
        std::smatch target;
        ASSERT_TRUE(std::regex_search(answer.body, target, action));
        std::string form;
        // The iterator refers to both the body and the regex while it runs, so the regex is a
        // named variable that outlives the loop.
        for (auto it = std::sregex_iterator(answer.body.begin(), answer.body.end(), field);
             it != std::sregex_iterator(); ++it) {
            // Two fields code and state with the values a and b become "code=a&state=b".
            form += (form.empty() ? "" : "&") + (*it)[1].str() + "=" + (*it)[2].str();
        }
        httplib::Client loopback(target[1].str());
        const auto page = loopback.Post("/", form, "application/x-www-form-urlencoded");
        ASSERT_TRUE(page);
        EXPECT_THAT(page->body, testing::HasSubstr("User now authorized"));
    }

    // True means settled, whether resolved or rejected, so tests go on to check the value, the
    // rejection or the resulting state.
    template <class T>
    bool Settles(const Promise<T>& promise) {
        return StepUntil([&] { return promise.IsDone(); });
    }

    /// Every secret that went over the wire: codes, verifiers, tokens and the guest client's credentials.
    std::vector<std::string> SecretsSent() const {
        // The guest secret is listed from the start, so it is searched for even when a test never
        // uses it.
        std::vector<std::string> secrets = {options.guestClientSecret};
        for (const Services::Request& request : server.Requests()) {
            for (const char* name : {"code", "code_verifier", "refresh_token", "ott"}) {
                if (const auto value = request.Parameter(name)) secrets.push_back(*value);
            }
            const std::string authorization = request.Header("Authorization").value_or("");
            // What follows the first space is the credential: "Bearer abc" adds "abc". A header
            // without a space adds nothing.
            if (const size_t space = authorization.find(' '); space != std::string::npos) {
                secrets.push_back(authorization.substr(space + 1));
            }
        }
        for (const auto& [key, secret] : host.secureStore.secrets) secrets.push_back(secret);
        // Tokens that were renewed or deleted are no longer in the store, so those noted earlier
        // by Stored() are added.
        for (const std::string& secret : seenTokens) secrets.push_back(secret);
        return secrets;
    }

    /// After every flow: no secret in the log, in the settings or in any file of the data folder.
    void TearDown() override {
        std::string everything;
        for (const LogLine& line : log.Lines()) everything += line.text + "\n";
        for (const auto& file : std::filesystem::recursive_directory_iterator(dataFolder.Path())) {
            if (file.is_regular_file()) everything += ReadFile(file.path());
        }
        for (const std::string& secret : SecretsSent()) {
            // Short values could occur in the text by chance, and an empty one, such as a token
            // missing from a set, would be found in any text. Values under 8 characters are
            // therefore passed over.
            if (secret.size() >= 8) EXPECT_EQ(everything.find(secret), std::string::npos) << "a secret was left out";
        }
    }

    // Besides returning the stored set, this notes its tokens for the search in TearDown, which is
    // why tests call it without using the result. It must be called while a set is stored, so
    // before a logout: at() throws when the key is missing.
    AuthenticationModel Stored() {
        const auto model = AuthenticationModel::Parse(host.secureStore.secrets.at(StorageKey()));
        seenTokens.insert(seenTokens.end(), {model.AccessToken, model.RefreshToken, model.IDToken});
        return model;
    }
    std::vector<std::string> seenTokens;

    // The ports are picked while the fixture is built. The members below depend on this order: the
    // provider is given these options when it is initialised.
    Services::AccountProviderOptions options = [] {
        Services::AccountProviderOptions chosen;
        chosen.loopbackPorts = FreePorts(3);
        return chosen;
    }();
    std::shared_ptr<Services::AccountProvider> accounts = Services::AddAccountProvider(server, options);
    httplib::SSLClient browser{"127.0.0.1", server.Port()};
    size_t browsed = 0;
    bool editor = false;
};

TEST_F(LoginTest, LoopbackLoginSignsInAndLogoutLeavesNothing) {
    editor = true;
    StartServices();
    const Promise<> login = Account().Login(false);
    SignInInBrowser("ada");
    ASSERT_TRUE(Settles(login));
    login.Value();
    EXPECT_TRUE(Account().IsAuthenticated());
    EXPECT_EQ(Provider().AuthorizationLevel(), 20);
    EXPECT_EQ(Profile()->DisplayName(), "Ada");
    ASSERT_TRUE(Profile()->Avatar());
    Stored();
    // The first supported port is expected, in escaped form. The closing "&" keeps a longer number
    // that begins with the same digits from matching.
    EXPECT_THAT(host.openedUrls[0], testing::HasSubstr("redirect_uri=http%3a%2f%2f127.0.0.1%3a" +
                                                       std::to_string(options.loopbackPorts[0]) + "&"));

    // A logout has to clear all four places: the signed-in state, the secure store, the
    // authorization level and the profile.
    ASSERT_TRUE(Settles(Account().Logout()));
    EXPECT_FALSE(Account().IsAuthenticated());
    EXPECT_TRUE(host.secureStore.secrets.empty());
    EXPECT_EQ(Provider().AuthorizationLevel(), 0);
    EXPECT_FALSE(Profile());
}

TEST_F(LoginTest, DeviceLoginThroughTheNativeReplyAndARestartFromTheStoredSession) {
    StartServices();
    const Promise<> login = Account().Login(false);
    SignInInBrowser("kim");
    ASSERT_TRUE(Settles(login));
    login.Value();
    EXPECT_TRUE(Account().IsAuthenticated());
    EXPECT_THAT(host.openedUrls[0], testing::HasSubstr("redirect_uri=kivocatalogKivoCatalog%3a%2f%2fauthresponse&"));
    Stored();

    // Nobody signs in after the restart, so the state and profile checked below can come only from
    // the stored session.
    RestartServices();
    bool initialized = false;
    Account().OnInitialized(Owner::Forever(), [&] { initialized = true; });
    ASSERT_TRUE(StepUntil([&] { return initialized; }));
    EXPECT_TRUE(Account().IsAuthenticated());
    EXPECT_EQ(Profile()->DisplayName(), "Kim");
}

TEST_F(LoginTest, ARefusedLevelShowsItsDialogAndItsLogoutDropsTheStoredSet) {
    StartServices();
    const Promise<> login = Account().Login(false);
    SignInInBrowser("tom");
    Core::DialogPanel& dialog = Root().GetDialogPanel();
    // Login hasn't settled yet: Tom has level 10, and the upgrade dialog waits for an answer
    // first.
    ASSERT_TRUE(StepUntil([&] { return dialog.Object().ActiveSelf(); }));
    EXPECT_THAT(dialog.Texts(),
                testing::ElementsAre("Upgrade required", "Your account needs to be upgraded.", "Upgrade", "Logout"));
    EXPECT_EQ(Provider().AuthorizationLevel(), 10);
    Stored();
    // Cancel is the dialog's "Logout" button. The login then resolves instead of being rejected,
    // but leaves nobody signed in.
    dialog.OnCancelPressed();
    ASSERT_TRUE(Settles(login));
    login.Value();
    EXPECT_FALSE(Account().IsAuthenticated());
    EXPECT_TRUE(host.secureStore.secrets.empty());
    EXPECT_EQ(Provider().AuthorizationLevel(), 0);
}

TEST_F(LoginTest, UpgradeFromTheDialogTurnsAPlayAccountIntoAVerifiedOne) {
    StartServices();
    const Promise<> login = Account().Login(false);
    SignInInBrowser("tom");
    Core::DialogPanel& dialog = Root().GetDialogPanel();
    ASSERT_TRUE(StepUntil([&] { return dialog.Object().ActiveSelf(); }));
    dialog.OnOkPressed();
    ASSERT_TRUE(StepUntil([&] { return host.openedUrls.size() > 1; }));
    const std::string page = host.openedUrls[1];
    // A browser doesn't send the part after "#" to the server, so the path is cut there. That part
    // is the token, which the page would post as ott; the code below does it in its place.
    ASSERT_EQ(browser.Get(page.substr(server.Url().size(), page.find('#') - server.Url().size()))->status, 200);
    const std::string token = page.substr(page.find('#') + 1);
    const auto answer =
        browser.Post("/kivoid/upgrade", QueryOf(page) + "&ott=" + token, "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    ReturnToApp(*answer);
    ASSERT_TRUE(Settles(login));
    login.Value();
    EXPECT_TRUE(Account().IsAuthenticated());
    EXPECT_EQ(Provider().AuthorizationLevel(), 20);
    Stored();
}

TEST_F(LoginTest, AnExpiredAccessTokenIsRenewedAndTheRefreshTokenKept) {
    StartServices();
    const Promise<> login = Account().Login(false);
    SignInInBrowser("ada");
    ASSERT_TRUE(Settles(login));
    const AuthenticationModel before = Stored();
    // The provider now refuses the stored access token, so the download can succeed only after a
    // refresh. The set from before is read first, to compare the two.
    accounts->ExpireAccessTokens();
    const auto profile = Profiles().Download();
    ASSERT_TRUE(Settles(profile));
    EXPECT_EQ(profile.Value()->DisplayName(), "Ada");
    EXPECT_NE(Stored().AccessToken, before.AccessToken);
    EXPECT_EQ(Stored().RefreshToken, before.RefreshToken);
}

TEST_F(LoginTest, TwoRequestsRefusedTogetherMakeOneRefreshAndAFailedRefreshEndsTheSession) {
    StartServices();
    const Promise<> login = Account().Login(false);
    SignInInBrowser("ada");
    ASSERT_TRUE(Settles(login));
    Stored();
    accounts->ExpireAccessTokens();
    // The login itself has already used the token endpoint, so the refreshes are counted from
    // here.
    const int refreshes = server.Count("/kivoid/token");
    // Both downloads start before the loop is stepped, so both go out with the expired token.
    const auto first = Profiles().Download(), second = Profiles().Download();
    ASSERT_TRUE(Settles(first) && Settles(second));
    EXPECT_TRUE(first.IsResolved() != second.IsResolved());  // one was resent, the other refused at once
    EXPECT_EQ(server.Count("/kivoid/token"), refreshes + 1);

    int unauthorized = 0;
    Provider().ReceivedUnauthorized.Subscribe(Owner::Forever(), [&] { ++unauthorized; });
    accounts->ExpireAccessTokens();
    // With the refresh refused as well, the session can't be saved: the download is rejected, the
    // event is raised once and the stored set is deleted.
    server.Fail("/kivoid/token", 400, 1);
    const auto refused = Profiles().Download();
    ASSERT_TRUE(Settles(refused));
    EXPECT_TRUE(refused.IsRejected());
    EXPECT_EQ(unauthorized, 1);
    EXPECT_FALSE(CurrentSession().HasActiveSession());
    EXPECT_TRUE(host.secureStore.secrets.empty());
}

TEST_F(LoginTest, ASecondUserNeverSeesTheFirstOnesProfile) {
    StartServices();
    Promise<> login = Account().Login(false);
    SignInInBrowser("ada");
    ASSERT_TRUE(Settles(login));
    // The first user's tokens are noted now, because the logout removes them from the store.
    Stored();
    ASSERT_TRUE(Settles(Account().Logout()));
    login = Account().Login(false);
    SignInInBrowser("kim");
    ASSERT_TRUE(Settles(login));
    EXPECT_EQ(Profile()->DisplayName(), "Kim");
    // The profile is downloaded once more, so that both the one kept after login and a fresh one
    // are shown to be the second user's.
    const auto again = Profiles().Download();
    ASSERT_TRUE(Settles(again));
    EXPECT_EQ(again.Value()->DisplayName(), "Kim");
}

TEST_F(LoginTest, SignUpEditProfileAndGuestAccount) {
    StartServices();
    Promise<> step = Account().Register(true);
    SignInInBrowser("newcomer", true);
    ASSERT_TRUE(Settles(step));
    step.Value();
    EXPECT_EQ(Profile()->Username(), "newcomer");
    EXPECT_THAT(host.openedUrls[0], testing::HasSubstr("&acr_values=flow%3aregister&"));

    // The edit page has an endpoint of its own, so the sign-in helper isn't used. The page is
    // taken from the list by hand, and browsed moves on with it.
    step = Account().EditProfile();
    ASSERT_TRUE(StepUntil([&] { return host.openedUrls.size() > browsed; }));
    const std::string url = host.openedUrls[browsed++];
    const auto answer =
        browser.Post("/kivoid/edit", QueryOf(url) + "&nickname=Nova", "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    ReturnToApp(*answer);
    ASSERT_TRUE(Settles(step));
    EXPECT_EQ(Profile()->DisplayName(), "Nova");
    Stored();

    ASSERT_TRUE(Settles(Account().Logout()));
    // The guest account is allowed in the running settings, just before it is asked for. A guest
    // counts as signed in at level 10, the level at which Tom's login brings up the upgrade
    // dialog.
    Root().resourcesManager->KivoSettings().kivoidSettings.allowGuestAccount = true;
    ASSERT_TRUE(Settles(Account().CreateGuestAccount()));
    EXPECT_TRUE(Account().IsAuthenticated());
    EXPECT_EQ(Profile()->DisplayName(), "Guest");
    EXPECT_EQ(Provider().AuthorizationLevel(), 10);
    Stored();
}

TEST_F(LoginTest, AForgedIdTokenIsRefusedAndNothingStored) {
    StartServices();
    // The answer is scripted before the login, so that the code exchange receives it. The ID token
    // goes through the provider's own Sign, but names "somebody" as its issuer.
    server.Answer("/kivoid/token",
                  Services::Response::Json(
                      Json::Object({{"access_token", "forged-access-token"},
                                    {"id_token", accounts->Sign(R"({"alg":"RS256","kid":"kivo-demo-1"})",
                                                                R"({"iss":"somebody","aud":"kivo-catalog"})")}})
                          .ToString()),
                  1);
    const Promise<> login = Account().Login(false);
    SignInInBrowser("ada");
    ASSERT_TRUE(Settles(login));
    EXPECT_TRUE(login.IsRejected());
    EXPECT_TRUE(host.secureStore.secrets.empty());
    EXPECT_FALSE(Profile());
    // The login stopped at the ID token: the access token that came with it was never used to ask
    // for a profile.
    EXPECT_EQ(server.Count("/kivoid/userinfo"), 0);
}

TEST_F(LoginTest, ALogoutDuringARefreshStaysALogout) {
    StartServices();
    const Promise<> login = Account().Login(false);
    SignInInBrowser("ada");
    ASSERT_TRUE(Settles(login));
    Stored();
    // The refresh is left running while the logout is done. When its answer comes, it must be
    // rejected and not put a new set into the emptied store.
    const Promise<> refresh = CurrentSession().Refresh();
    ASSERT_TRUE(Settles(Account().Logout()));
    ASSERT_TRUE(Settles(refresh));
    EXPECT_TRUE(refresh.IsRejected());
    EXPECT_FALSE(CurrentSession().HasActiveSession());
    EXPECT_TRUE(host.secureStore.secrets.empty());
    // The refresh asks for what was granted: it names no scope.
    const Services::Request sent = server.Requests("/kivoid/token").back();
    EXPECT_EQ(sent.Parameter("grant_type"), "refresh_token");
    EXPECT_FALSE(sent.Parameter("scope"));
}

TEST_F(LoginTest, AStoredSetThatDoesNotParseIsDeleted) {
    // The broken set has to be there before the start, which reads it. StorageKey() needs a
    // running root, so the key is written out here and compared with the configured one
    // afterwards.
    host.secureStore.secrets["KIVOIDAuthData"] = "{not json";
    StartServices();
    EXPECT_EQ(StorageKey(), "KIVOIDAuthData");
    EXPECT_FALSE(CurrentSession().HasActiveSession());
    EXPECT_TRUE(host.secureStore.secrets.empty());
}

TEST_F(LoginTest, AnAvatarIdStaysOnePathSegment) {
    StartServices();
    // Sent as it stands, this id would climb a folder and begin a query. Each "/" becomes %2F and
    // the "?" becomes %3F, while the dots stay.
    const auto picture = Avatars().FetchAvatar("a/../b?c", AvatarImageType::BigHead);
    ASSERT_TRUE(Settles(picture));
    EXPECT_EQ(server.Requests("/avatar/*").back().target, "/avatar/api/v3/avatar/a%2F..%2Fb%3Fc/BigHead");
    EXPECT_EQ(picture.Value()->Width(), 128);
    const auto batch = Avatars().FetchAvatarBatch({"x", "y"}, AvatarImageType::Large);
    ASSERT_TRUE(Settles(batch));
    EXPECT_EQ(batch.Value().size(), 2u);
}

TEST_F(LoginTest, TheLoopbackLoginTakesTheFirstFreePortAndRefusesWhenNoneIs) {
    editor = true;
    StartServices();
    {
        // This listener holds the first port, so the login has to move on to the second. It gives
        // the port up at the end of the block, and the loop below can then take all three.
        LoopbackListener taken(options.loopbackPorts[0], "https://home.example/");
        const Promise<> login = Account().Login(false);
        SignInInBrowser("ada");
        ASSERT_TRUE(Settles(login));
        EXPECT_THAT(host.openedUrls.back(),
                    testing::HasSubstr("127.0.0.1%3a" + std::to_string(options.loopbackPorts[1])));
        Stored();
        ASSERT_TRUE(Settles(Account().Logout()));
    }
    std::vector<std::unique_ptr<LoopbackListener>> taken;
    for (const int port : options.loopbackPorts) {
        taken.push_back(std::make_unique<LoopbackListener>(port, "https://x/"));
    }
    const size_t opened = host.openedUrls.size();
    const Promise<> refused = Account().Login(false);
    // With no port left the login is rejected before the loop is stepped, and no page is opened
    // that could never reply.
    ASSERT_TRUE(refused.IsRejected());
    EXPECT_EQ(MessageOf(refused.Error()), "All supported ports in use");
    EXPECT_EQ(host.openedUrls.size(), opened);
}

TEST_F(LoginTest, ANewerLoopbackStepEndsTheOlderOne) {
    editor = true;
    StartServices();
    const Promise<> older = Account().Login(false);
    ASSERT_TRUE(StepUntil([&] { return host.openedUrls.size() == 1; }));
    ++browsed;  // the user never finishes the first page
    const Promise<> newer = Account().Login(false);
    // The older login ends as soon as the newer one starts, before anyone has signed in on the
    // second page.
    ASSERT_TRUE(Settles(older));
    EXPECT_TRUE(older.IsRejected());
    SignInInBrowser("ada");
    ASSERT_TRUE(Settles(newer));
    newer.Value();
    EXPECT_TRUE(Account().IsAuthenticated());
    Stored();
}

TEST_F(LoginTest, OnADeviceTheOneReplyEndsTheOlderStepAsWellAsTheNewer) {
    StartServices();
    const Promise<> older = Account().Login(false);
    ASSERT_TRUE(StepUntil([&] { return host.openedUrls.size() == 1; }));
    ++browsed;  // the user never finishes the first page
    const Promise<> newer = Account().Login(false);
    SignInInBrowser("kim");
    // On a device the reply is one message to the app and not a request to a listener, so it
    // reaches both waiting logins and both have to be awaited.
    ASSERT_TRUE(StepUntil([&] { return older.IsDone() && newer.IsDone(); }));
    // One of the two exchanges the code; the other finds it taken and asks for nothing.
    EXPECT_NE(older.IsRejected(), newer.IsRejected());
    EXPECT_EQ(server.Count("/kivoid/token"), 1);
    EXPECT_TRUE(Account().IsAuthenticated());
    Stored();
}

TEST_F(LoginTest, ABrowserLeftWithoutAReplyEndsTheLoginWithoutATokenRequest) {
    StartServices();
    const Promise<> login = Account().Login(false);
    ASSERT_TRUE(StepUntil([&] { return host.openedUrls.size() == 1; }));
    EXPECT_TRUE(Root().asyncProcessor->nativeBrowserViewOpened);
    // The app learns that the browser view was closed. With no code received, the login is
    // rejected and there is nothing to exchange at the token endpoint.
    SendMessage("AsyncProcessor", "OnNativeViewClosed", "");
    ASSERT_TRUE(Settles(login));
    EXPECT_TRUE(login.IsRejected());
    EXPECT_EQ(server.Count("/kivoid/token"), 0);
    // A reply that comes after the close finds nobody listening.
    SendMessage("AsyncProcessor", "OnAuthReply", "code=late");
    EXPECT_TRUE(Account().AuthDictionary().empty());
}

TEST_F(LoginTest, AGuestAccountOnADevelopersMachineBindsNoPort) {
    editor = true;
    StartServices();
    Root().resourcesManager->KivoSettings().kivoidSettings.allowGuestAccount = true;
    ASSERT_TRUE(Settles(Account().CreateGuestAccount()));
    EXPECT_TRUE(Account().IsAuthenticated());
    Stored();
    // Each port is tested while the services are still running, so a listener opened for the guest
    // account and left behind would show.
    for (const int port : options.loopbackPorts) EXPECT_FALSE(EditorKIVOIDService::PortInUse(port));
}

TEST_F(LoginTest, OfflineRefusesEveryBrowserStep) {
    // This replaces the hook from the constructor, so the supported ports aren't set here; no step
    // gets as far as needing one.
    adjustSettings = [](Core::ResourcesManager& resources) {
        resources.GetServicesConfiguration().useLoginService = false;
    };
    InstallAccountSteps({});
    StartRoot();
    // All five calls are made while the list is built, before the first check. Each promise is
    // already rejected then, without a step of the loop, and no page has been opened.
    for (const Promise<>& refused : {Account().Login(false), Account().Register(false), Account().Logout(),
                                     Account().Upgrade(false), Account().EditProfile()}) {
        ASSERT_TRUE(refused.IsRejected());
        EXPECT_EQ(MessageOf(refused.Error()), "KIVOID is not configured");
    }
    EXPECT_TRUE(host.openedUrls.empty());
}

}  // namespace
}  // namespace KIVO::Testing
