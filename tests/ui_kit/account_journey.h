#pragma once

#include <httplib.h>

#include "app_support/product_registration/product_registration_service.h"
#include "base/files.h"
#include "community/account/account_steps.h"
#include "community/account/kivoid_service.h"
#include "community/account/profile_service.h"
#include "community/common/community_install.h"
#include "community/provider_documents.h"
#include "core/configuration/configuration_manager.h"
#include "core/settings/resources_manager.h"
#include "services/account_provider.h"
#include "services/community_services.h"
#include "services/local_services.h"
#include "support/process/temp_folder.h"
#include "ui_kit/windows/login_window.h"
#include "windows_test.h"

namespace KIVO::Testing {

/// The windows scene with the login window on, the account services on the demo account provider, the community
/// and registration services on the test's server, and a browser played by plain requests.
class AccountJourney : public WindowsTest {
protected:
    void SetUp() override {
        Services::AddAvatarPictures(server);
        Services::AddFriendsService(server);
        Services::AddUserSearchService(server);
        Services::AddRewardsService(server);
        // One demo product that a box's code "KIVO-1001" registers.
        WriteFileAtomically(content.Path() / "search" / "products.json", R"([{"_id": "1001", "_source": {
            "title": "Lighthouse", "product_number": "1001", "primary_image": {"url": "{base}/p.png"}}}])");
        Services::AddProductRegistrationService(server, {.contentFolder = content.Path()});
        browser.set_ca_cert_path(server.CertificateFile().string());
        adjustSettings = [](Core::ResourcesManager& resources) {
            resources.GetUiConfiguration().useLoginElement = true;
        };
        StartAccountWindows();
    }

    /// What each engine needs anew: the services' addresses and installation steps, then the scene.
    void StartAccountWindows() {
        Core::ProductRegistration::ProductRegistrationHosts::Set(server.Url("/registration"),
                                                                 server.Url("/registration-regional"));
        Core::KivoRoot::InstallSteps().codeSharingRegistrationRewards = [](Core::KivoRoot& root) {
            Core::ProductRegistration::AddProductRegistrationServices(root);
        };
        Community::CommunitySettings community;
        community.rewardsServiceUrl = server.Url("/rewards/");
        Community::InstallCommunityServices(community);
        KIVOID::InstallAccountSteps(
            {options.guestClientId, options.guestClientSecret, server.Url("/identity"), server.Url("/probe")});
        StartWindows();
        // The packaged account documents carry the demo's fixed port; these are the test server's.
        auto& manager = *Core::KivoRoot::Instance()->configurationManager;
        Testing::AdoptProviderDocuments(manager, [&](const char* path) { return browser.Get(path)->body; });
    }

    KIVOID::IKIVOIDService& Account() { return *Core::KivoRoot::Instance()->kivoidService; }
    Core::Authentication::IUserProfile* Profile() {
        return Core::KivoRoot::Instance()->profileService->UserProfile().get();
    }
    Core::LoginWindow& Window() { return *Manager().GetLoginWindow(); }
    bool Shown(std::string_view name) {
        SceneObject* found = FindObject(name);
        return found && found->ActiveInHierarchy();
    }

    /// Waits for the app to open the browser, signs in as `user` there, and hands the provider's reply to the app.
    void SignInInBrowser(const std::string& user) {
        ASSERT_TRUE(StepUntil([&] { return host.openedUrls.size() > browsed; }));
        const std::string url = host.openedUrls[browsed++];
        ASSERT_EQ(browser.Get(url.substr(server.Url().size()))->status, 200);
        const auto answer =
            browser.Post("/kivoid/signin", QueryOf(url) + "&username=" + user, "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 302);
        if (const auto cookie = answer->get_header_value("Set-Cookie"); !cookie.empty()) {
            browser.set_default_headers({{"Cookie", cookie.substr(0, cookie.find(';'))}});
        }
        SendMessage("AsyncProcessor", "OnAuthReply", QueryOf(answer->get_header_value("Location")));
    }

    /// Signs in from the window's button and waits for the signed-in views with the picture.
    void SignInFromWindow(const std::string& user) {
        Tap("LoginButton");
        SignInInBrowser(user);
        ASSERT_TRUE(StepUntil([&] { return Shown("LoggedInPanel") && Shown("AvatarImage"); }));
    }

    /// Signs in behind the windows' back, as another screen of the app would.
    void SignInDirectly(const std::string& user) {
        const Promise<> login = Account().Login(false);
        SignInInBrowser(user);
        ASSERT_TRUE(StepUntil([&] { return login.IsDone() && Profile() && Profile()->Avatar(); }));
    }

    static std::string QueryOf(const std::string& url) {
        const size_t start = url.find('?');
        return start == std::string::npos ? "" : url.substr(start + 1, url.find('#') - start - 1);
    }

    TempFolder content;
    Services::AccountProviderOptions options;
    std::shared_ptr<Services::AccountProvider> accounts = Services::AddAccountProvider(server, options);
    httplib::SSLClient browser{"127.0.0.1", server.Port()};
    size_t browsed = 0;
};

}  // namespace KIVO::Testing
