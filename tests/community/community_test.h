#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../core/core_test.h"
#include "core/authentication/authentication_provider.h"
#include "core/network/http_request_config.h"
#include "core/network/network_manager.h"

namespace KIVO::Testing {

/// Signs with "Bearer " + the token at `level`; a signed-out user has level 0 and no token.
class CommunityAccount final : public Core::Authentication::IAuthenticationProvider,
                               public Core::Authentication::ISession {
public:
    int AuthorizationLevel() const override { return signedIn ? 10 : 0; }
    void UpdateAuthentication(const Core::Authentication::IUserProfile*) override {}
    void AddAuthentication(Core::Network::HTTPRequestConfig& config) override {
        if (!config.Headers) config.Headers = std::make_shared<HeaderMap>();
        config.Headers->Set("Authorization", "Bearer " + token);
    }
    Promise<> ValidateAuthenticationResponse(const Core::Network::HTTPResponse&) override {
        return Promise<>::Rejected(std::runtime_error("Request was unsuccessful"));
    }
    Promise<> Refresh() override { return Promise<>::Resolved(); }
    bool HasActiveSession() const override { return signedIn; }
    void Clear() override { signedIn = false; }
    std::optional<std::string> AccessToken() const override {
        return signedIn ? std::optional<std::string>(token) : std::nullopt;
    }

    bool signedIn = true;
    std::string token = "tok-1";
};

/// One operation of a client as the table of its requests sees it.
struct ClientCase {
    std::string name;
    /// Starts the operation; its outcome in words ("ok …", "failed 404", "error …").
    std::function<Promise<std::string>()> call;
    std::string method;
    /// Path and query as sent.
    std::string target;
    /// The headers that the client sets, in their order, with their values.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// The service's answer for the success row.
    std::string reply;
    std::string onSuccess, on404, on500, onUnreadable, signedOut;
    /// Whether a signed-out call still reaches the server (never, for the level check stops it first).
    bool sentSignedOut = false;
};

/// The community clients on the root's network and configuration, against the loopback server.
class CommunityTest : public CoreTest {
protected:
    void SetUp() override {
        root = &StartRoot();
        WaitForConfiguration();
        root->networkManager->HTTPService().SetAuthentificationProvider(&account);
    }

    /// The outcome of `promise` in words, with `describe` for a value.
    template <class T>
    static Promise<std::string> Describe(Promise<T> promise, std::function<std::string(const T&)> describe) {
        return promise.Then(Owner::Forever(), [describe](const T& value) { return "ok " + describe(value); })
            .template Catch<std::exception>(Owner::Forever(), [](const std::exception& error) -> std::string {
                if (const auto* failure = dynamic_cast<const Core::Network::CoreNetworkException*>(&error)) {
                    return "failed " + std::to_string(failure->Response().Status());
                }
                if (dynamic_cast<const JsonException*>(&error)) return "unreadable";
                return std::string("error ") + error.what();
            });
    }
    static Promise<std::string> Describe(Promise<> promise) {
        return Describe<std::monostate>(promise.Then(Owner::Forever(), [] { return std::monostate(); }),
                                        [](const std::monostate&) { return std::string(); });
    }

    std::string Settle(const Promise<std::string>& promise) {
        EXPECT_TRUE(StepUntil([&] { return promise.IsDone(); }));
        return promise.IsResolved() ? promise.Value() : "unsettled";
    }

    /// Runs every row of `cases` five times: answered, with 404, with 500, with an unreadable body, signed out.
    void RunTable(const std::vector<ClientCase>& cases);

    Core::KivoRoot* root = nullptr;
    CommunityAccount account;
};

}  // namespace KIVO::Testing
