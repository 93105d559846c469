/*
 * Sends the calls of two registration services through a real network manager to a local server,
 * and checks both the object that comes back and the request the server recorded. Each call
 * returns a promise, which Settle drives to its end by stepping the engine. Both services talk to
 * one server under different path prefixes, so their requests can be told apart. Replies come from
 * the product file in the content folder, or from answers and faults scripted for a path before
 * the call.
 */
#include <gmock/gmock.h>

#include "app_support/product_registration/product_registration_service.h"
#include "base/files.h"
#include "base/json.h"
#include "core/authentication/authentication_provider.h"
#include "core/network/http_request_config.h"
#include "core/network/network_manager.h"
#include "engine/web/web_request.h"
#include "services/local_services.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using namespace Core::ProductRegistration;

/// Signs with a fixed token for a user of `level`.
class Provider final : public Core::Authentication::IAuthenticationProvider {
public:
    int AuthorizationLevel() const override { return level; }
    void UpdateAuthentication(const Core::Authentication::IUserProfile*) override {}
    // The request may arrive without a header map, so one is made before the token is set.
    void AddAuthentication(Core::Network::HTTPRequestConfig& config) override {
        if (!config.Headers) config.Headers = std::make_shared<HeaderMap>();
        config.Headers->Set("Authorization", "Bearer token");
    }
    Promise<> ValidateAuthenticationResponse(const Core::Network::HTTPResponse&) override {
        return Promise<>::Resolved();
    }
    // At 0 the global service refuses to redeem; the test raises it to 10 to count as signed in.
    int level = 0;
};

struct ProductRegistrationTest : EngineTest {
    // The server is already built on the content folder when this body runs, so the product file
    // only has to exist before the first request.
    ProductRegistrationTest() {
        WriteFileAtomically(content / "search" / "products.json", R"([{"_id": "1001", "_source": {
            "title": "Lighthouse", "product_number": "1001", "primary_image": {"url": "{base}/p.png"}}}])");
        // The server presents its own certificate, which web requests accept only once it is among
        // the trusted authorities.
        WebDefaults().extraCaFile = services.CertificateFile();
        ProductRegistrationHosts::Set(services.Url("/registration"), services.Url("/registration-regional"));
        network.HTTPService().SetAuthentificationProvider(&provider);
    }

    // Steps the engine until the promise is done and hands out its value. Null is also the
    // ordinary result of a fault, so the check for a resolved promise is what tells a rejection
    // apart from it; a rejected promise then gives null instead of throwing from Value.
    template <class T>
    std::shared_ptr<T> Settle(Promise<std::shared_ptr<T>> promise) {
        EXPECT_TRUE(StepUntil([&] { return promise.IsDone(); }));
        EXPECT_TRUE(promise.IsResolved());  // never rejects
        return promise.IsResolved() ? promise.Value() : nullptr;
    }

    // The folders stand before `services` because its initializer takes their paths, and members
    // are destroyed in reverse, so the server goes before its folders do.
    TempFolder content, state;
    Services::LocalServices services{{.stateFolder = state.Path(), .contentFolder = content.Path()}};
    Core::Network::NetworkManager network{false, ""};
    Provider provider;
};

TEST_F(ProductRegistrationTest, BothDeploymentsValidateAndRedeem) {
    ProductRegistrationService global(network, nullptr);
    ProductRegistrationChinaService regional(network, nullptr);

    const auto byNumber = Settle(global.ValidateProductNumber("1001"));
    ASSERT_NE(byNumber, nullptr);
    ASSERT_NE(byNumber->ProductInfo, nullptr);
    EXPECT_EQ(byNumber->ProductInfo->Title, "Lighthouse");
    EXPECT_EQ(byNumber->ProductInfo->status, Status::Ok);
    // The server keeps what it received; the last match is the call just made.
    const auto request = services.Requests("/registration/*").back();
    EXPECT_EQ(request.path, "/registration/api/v1/registrations/validateProductNumber");
    EXPECT_EQ(request.Parameter("ProductNumber"), "1001");
    EXPECT_TRUE(request.Parameter("Culture").has_value());
    EXPECT_EQ(request.Header("accept"), "application/json");
    // Validation goes out unsigned, even though a provider that would add the header is installed.
    EXPECT_FALSE(request.Header("Authorization").has_value());

    // The regional service returns the product itself, while the global one wraps it in
    // ProductInfo beside the verdict.
    const auto regionalCode = Settle(regional.ValidateCode("KIVO-1001"));
    ASSERT_NE(regionalCode, nullptr);
    EXPECT_EQ(regionalCode->ProductNumber, "1001");
    EXPECT_EQ(Settle(regional.ValidateProductNumber("1001"))->Title, "Lighthouse");
    EXPECT_EQ(services.Requests("/registration-regional/*").back().path,
              "/registration-regional/api/v1/registrations/validate/byProductNumber");

    // Redeeming: the global one needs a signed-in user and is refused at once without one; the regional one names
    // the installation.
    EXPECT_EQ(Settle(global.RedeemCode("KIVO-1001")), nullptr);
    // The count shows that the refusal came before anything was sent, not from the server.
    EXPECT_EQ(services.Count("/registration/api/v1/registrations/redeem"), 0);
    provider.level = 10;
    const auto redeemed = Settle(global.RedeemCode("KIVO-1001"));
    ASSERT_NE(redeemed, nullptr);
    EXPECT_TRUE(redeemed->IsRegistered);
    // Members are compared by position, so the order in which the body is written is fixed too:
    // the code first, then the culture.
    const auto body = Json::Parse(services.Requests("/registration/api/v1/registrations/redeem").back().body);
    EXPECT_EQ(body.Members().at(0).first, "Code");
    EXPECT_EQ(body.Members().at(1).first, "Culture");
    // The regional call takes the installation's name as an argument and carries it in a header,
    // not in the body.
    const auto installed = Settle(regional.RedeemCode("KIVO-1001", "install-1"));
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(services.Requests("/registration-regional/*").back().Header("kivo-app-install-id"), "install-1");
    log.Clear();
}

TEST_F(ProductRegistrationTest, RepliesAreReadWithKeysInAnyCase) {
    ProductRegistrationService global(network, nullptr);
    ProductRegistrationChinaService regional(network, nullptr);
    // One text serves both services: the global one reads the nested productInfo, the regional one
    // the fields at the top level. The keys differ in case from the members they fill, and
    // "Rocket" is not in the product file, so it can only come from this reply.
    const char* reply = R"({"isValid": true, "productInfo": {"title": "Rocket", "brickCount": 120,
        "boxShot": {"url": "b.png", "width": 64}}, "title": "Rocket", "BRICKCOUNT": 120})";
    services.Answer("/registration/api/v1/registrations/validate", Services::Response::Json(reply), 1);
    services.Answer("/registration-regional/api/v1/registrations/validate", Services::Response::Json(reply), 1);

    const auto validation = Settle(global.ValidateCode("KIVO-2002"));
    ASSERT_NE(validation, nullptr);
    EXPECT_TRUE(validation->IsValid);
    ASSERT_NE(validation->ProductInfo, nullptr);
    EXPECT_EQ(validation->ProductInfo->Title, "Rocket");
    EXPECT_EQ(validation->ProductInfo->BrickCount, 120);
    EXPECT_EQ(validation->ProductInfo->BoxShot.Width, 64);
    const auto info = Settle(regional.ValidateCode("KIVO-2002"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Title, "Rocket");
    EXPECT_EQ(info->BrickCount, 120);
}

TEST_F(ProductRegistrationTest, FaultsResolveWithNullOrAnInvalidProduct) {
    ProductRegistrationService global(network, nullptr);
    const std::string path = "/registration/api/v1/registrations/validate";
    // Each row prepares one fault just before the call. The first prepares nothing and leaves the
    // server to turn the code down itself; "wrong kinds" is valid JSON with a number where an
    // object belongs. Only 204, a success without a body, gives an object, marked as invalid.
    const struct {
        const char* fault;
        std::function<void()> script;
        bool invalid;  ///< an invalid product rather than null
    } faults[] = {
        {"unknown code", [] {}, false},
        {"500", [&] { services.Fail(path, 500, 1); }, false},
        {"cut body", [&] { services.CutBody(path, 1); }, false},
        {"html", [&] { services.Answer(path, Services::Response::Html("<p>Sign in"), 1); }, false},
        {"wrong kinds", [&] { services.Answer(path, Services::Response::Json(R"({"ProductInfo": 5})"), 1); }, false},
        {"204", [&] { services.Answer(path, Services::Response::Status(204), 1); }, true},
    };
    for (const auto& [fault, script, invalid] : faults) {
        script();
        // The code is the same in every row, so only the script makes the difference.
        const auto result = Settle(global.ValidateCode("NOT-A-CODE"));
        if (invalid) {
            ASSERT_NE(result, nullptr) << fault;
            EXPECT_EQ(result->ProductInfo->status, Status::InvalidCodeOrNumber) << fault;
        } else {
            EXPECT_EQ(result, nullptr) << fault;
        }
        // Clears the row's script, so that it cannot answer the next row's request.
        services.ClearScripts();
    }
    // A scanned code cannot add a parameter of its own.
    Settle(global.ValidateCode("X&Culture=zz"));
    // Had the ampersand gone out unescaped, the server would have split the query there and read
    // the code as "X".
    EXPECT_EQ(services.Requests(path).back().Parameter("code"), "X&Culture=zz");
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing
