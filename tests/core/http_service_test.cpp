/*
 * Runs the HTTP service against a local test server and checks what is sent, resent, cached,
 * redirected and rejected. The fixture joins one service to one cache and one scripted
 * authentication provider, so a test steers signing through the provider's fields and the answers
 * through the server's routes. A request that reaches the server gives a promise that settles
 * while frames are stepped, so such calls pass through Settle before their value or failure is
 * read. The last test needs no server: it builds request configurations and compares the full
 * address they yield.
 */
#include "core/network/http_service.h"

#include <gtest/gtest.h>

#include "core/authentication/authentication_provider.h"
#include "core/network/http_cache.h"
#include "core/network/http_request_config.h"
#include "core_test.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace KIVO::Testing {
namespace {

using namespace Core::Network;

/// Signs with "Bearer " + token; on a 401 it renews the token when `refreshes` says so.
class TestProvider final : public Core::Authentication::IAuthenticationProvider {
public:
    // The service compares this with the level a request asks for: at the default of 10 a request
    // for 20 is refused, while the fixture's Get, which asks for 10, passes.
    int AuthorizationLevel() const override { return level; }
    void UpdateAuthentication(const Core::Authentication::IUserProfile*) override {}
    void AddAuthentication(HTTPRequestConfig& config) override {
        ++signatures;
        // A request made without headers carries a null map, so one is made before the token is
        // written into it.
        if (!config.Headers) config.Headers = std::make_shared<HeaderMap>();
        config.Headers->Set("Authorization", "Bearer " + token);
    }
    // Resolving after a 401 tells the service that a new token is ready and the request is worth
    // another try. A rejection lets the answer stand.
    Promise<> ValidateAuthenticationResponse(const HTTPResponse& response) override {
        ++validations;
        // With refreshes off, a 401 falls through to the rejection below, since 401 is also at
        // least 400.
        if (response.Status() == 401 && refreshes) {
            token = "renewed";
            return Promise<>::Resolved();
        }
        return response.Status() >= 400 ? Promise<>::Rejected(std::runtime_error("Request was unsuccessful"))
                                        : Promise<>::Resolved();
    }

    int level = 10;
    std::string token = "first";
    bool refreshes = true;
    // These count up until a test assigns a fresh provider, which also brings back the token
    // "first".
    int signatures = 0, validations = 0;
};

class HTTPServiceTest : public CoreTest {
protected:
    // The body runs once the members are built, so the service is handed the address of a live
    // provider. Tests later assign to that same object, which changes its state and leaves the
    // address valid.
    HTTPServiceTest() { service.SetAuthentificationProvider(&provider); }

    /// The outcome once settled.
    Promise<HTTPResponse> Settle(Promise<HTTPResponse> promise) {
        // A promise that does not settle in time fails the expectation but is still returned, so a
        // test that reads it must expect it to be pending.
        EXPECT_TRUE(StepUntil([&] { return promise.IsDone(); }));
        return promise;
    }
    // Value() throws the reason of a rejected promise, and the response is taken out of that
    // exception. A resolved promise ends at ADD_FAILURE with an empty response, and an exception
    // of another type passes through to the test.
    static HTTPResponse FailureOf(const Promise<HTTPResponse>& promise) {
        try {
            promise.Value();
        } catch (const CoreNetworkException& error) {
            return error.Response();
        }
        ADD_FAILURE() << "not rejected with a CoreNetworkException";
        return {};
    }
    // Asks for level 10, just what the provider has by default, so a signed request is not refused
    // unless a test changes one of the two.
    Promise<HTTPResponse> Get(const std::string& path, bool authenticate = false, bool cache = false,
                              Headers headers = nullptr) {
        return service.Get(server.Url(path), nullptr, std::move(headers), authenticate, 10, cache);
    }

    // Members are built in the order they are declared, so the cache has to stand before the
    // service that is given it.
    Caching::HTTPCache cache;
    HTTPService service{cache};
    TestProvider provider;
};

// The request asks for level 20 and the provider has 10. The promise is rejected without a frame
// being stepped, and both counts at 0 show that the level is checked before signing and before
// sending, so this 401 is made by the service itself.
TEST_F(HTTPServiceTest, RefusesAWeakAccountAtOnceWithoutSigningOrSending) {
    const auto promise = service.Get(server.Url("/private"), nullptr, nullptr, true, 20, false);
    ASSERT_TRUE(promise.IsRejected());
    const HTTPResponse response = FailureOf(promise);
    EXPECT_EQ(response.Status(), 401);
    EXPECT_EQ(response.Error(), "Cannot perform authenticated Web request. Insufficient user authorization level");
    EXPECT_EQ(provider.signatures, 0);
    EXPECT_EQ(server.Count("/private"), 0);
}

// A 401 whose validation resolves is sent once more with the new token, and whatever comes back
// then is final. In "second 401 stands" the server sees "Bearer first", then "Bearer renewed",
// answers 401 to both, and the caller gets that 401 after 2 requests and 1 validation.
TEST_F(HTTPServiceTest, ResendsOnceAfterARefreshedUnauthorizedAnswer) {
    const struct {
        const char* name;
        int firstStatus;
        bool refreshes, acceptsRenewed;
        int sent, expectedStatus;
    } cases[] = {
        {"renewed token works", 401, true, true, 2, 200},
        {"second 401 stands", 401, true, false, 2, 401},
        {"refresh fails", 401, false, true, 1, 401},
        {"server error is not resent", 500, true, true, 1, 500},
    };
    for (const auto& c : cases) {
        // Recorded requests, token and counters would carry over between cases. Without this reset
        // the second case would start with "renewed" and find the requests of the first among its
        // own.
        server.ClearRequests();
        provider = TestProvider();
        provider.refreshes = c.refreshes;
        const int firstStatus = c.firstStatus;
        const bool acceptsRenewed = c.acceptsRenewed;
        // The handler stays with the server after this pass of the loop, so it holds copies of the
        // two values rather than references.
        server.Get("/private", [=](const Services::Request& request) {
            const bool renewed = request.Header("Authorization") == "Bearer renewed";
            return renewed && acceptsRenewed ? Services::Response::Status(200, "secret")
                                             : Services::Response::Status(renewed ? 401 : firstStatus);
        });
        const auto promise = Settle(Get("/private", true));
        const auto requests = server.Requests("/private");
        // Asserted, not just expected, because the lines below index into the list.
        ASSERT_EQ(static_cast<int>(requests.size()), c.sent) << c.name;
        EXPECT_EQ(requests[0].Header("Authorization"), "Bearer first") << c.name;
        if (c.sent == 2) EXPECT_EQ(requests[1].Header("Authorization"), "Bearer renewed") << c.name;
        // It stays at 1 even where two requests went out: the answer to the resend is not
        // validated again, which is what rules out an endless round of renewals.
        EXPECT_EQ(provider.validations, 1) << c.name;
        // Value() would throw for a rejected promise, so the status of a failure is read from its
        // exception.
        const int status = promise.IsResolved() ? promise.Value().Status() : FailureOf(promise).Status();
        EXPECT_EQ(status, c.expectedStatus) << c.name;
    }
}

// The number in the body tells which transfer an answer came from: 1 from the server, 1 again from
// memory, 2 for another query and 3 once the first has expired.
TEST_F(HTTPServiceTest, ServesACacheableAnswerFromMemoryForItsMaxAge) {
    int served = 0;
    server.Get("/cached", [&](const Services::Request&) {
        return Services::Response::Status(200, "answer " + std::to_string(++served))
            .With("Cache-Control", "public, max-age=60");
    });
    EXPECT_EQ(Settle(Get("/cached", false, true)).Value().Text(), "answer 1");
    const auto again = Get("/cached", false, true);
    ASSERT_TRUE(again.IsResolved());  // no transfer, no frame
    EXPECT_EQ(again.Value().Text(), "answer 1");
    EXPECT_EQ(again.Value().Status(), 200);
    // An answer from memory has a header map that is empty but not null, so a caller may look into
    // it without a check.
    EXPECT_TRUE(again.Value().Headers()->empty());
    // The query is part of what the cache looks up: with page=2 nothing is found under the bare
    // address, and the server is asked a second time.
    EXPECT_EQ(Settle(service.Get(server.Url("/cached"), std::make_shared<StringMap>(StringMap{{"page", "2"}}), nullptr,
                                 false, 0, true))
                  .Value()
                  .Text(),
              "answer 2");

    // One second past the max-age of 60, so the stored answer no longer counts and the address is
    // fetched again.
    StepFor(61);
    EXPECT_EQ(Settle(Get("/cached", false, true)).Value().Text(), "answer 3");
    EXPECT_EQ(served, 3);
}

// The route echoes the signature it received, so the text shows for whom an answer was made. It
// may be kept for 600 seconds and no time is stepped over on purpose, which leaves the changed
// token as the reason for the second transfer.
TEST_F(HTTPServiceTest, NeverServesASignedAnswerToAnotherToken) {
    server.Get("/mine", [](const Services::Request& request) {
        return Services::Response::Status(200, request.Header("Authorization").value_or(""))
            .With("Cache-Control", "max-age=600");
    });
    EXPECT_EQ(Settle(Get("/mine", true, true)).Value().Text(), "Bearer first");
    EXPECT_EQ(Get("/mine", true, true).Value().Text(), "Bearer first");  // same token: from memory
    provider.token = "someone else";
    EXPECT_EQ(Settle(Get("/mine", true, true)).Value().Text(), "Bearer someone else");
    EXPECT_EQ(server.Count("/mine"), 2);
}

TEST_F(HTTPServiceTest, FollowsRedirectsOnlyWhereCredentialsStaySafe) {
    Services::Server other(serverFolder.Path());  // another origin with the same trusted certificate
    other.Get("/landing", [](const Services::Request&) { return Services::Response::Status(200, "other"); });
    server.Get("/b", [](const Services::Request&) { return Services::Response::Status(200, "b"); });
    // Two addresses joined by a comma in one redirect. The request must end at the last of them,
    // /b.
    server.Answer("/two", Services::Response::Redirect(server.Url("/a") + "," + server.Url("/b")));
    server.Answer("/away", Services::Response::Redirect(other.Url("/landing")));
    // Plain http to the server's own port. The page behind it exists, so a followed redirect would
    // show up in the count of /b below.
    server.Answer("/down", Services::Response::Redirect("http://127.0.0.1:" + std::to_string(server.Port()) + "/b"));
    // A 302 that names no target leaves nothing to follow, so the 302 itself becomes the outcome.
    server.Answer("/nowhere", Services::Response::Status(302));
    // A relative target is resolved against the address that sent it: "../b" seen from /near
    // cannot climb above the root, so it gives /b and keeps its query.
    server.Answer("/near", Services::Response::Redirect("../b?from=near"));
    server.Answer("/loop", Services::Response::Redirect(server.Url("/loop")));
    // Makes a new map for each call, so nothing one request does to its headers can reach the
    // next.
    const auto headers = [] {
        return std::make_shared<HeaderMap>(
            HeaderMap{{"x-api-key", "key"}, {"csrfToken", "token"}, {"Accept", "application/json"}});
    };

    EXPECT_EQ(Settle(Get("/two", true, false, headers())).Value().Text(), "b");
    // The redirect stays on the same server, so the signature travels with it.
    EXPECT_EQ(server.Requests("/b").back().Header("Authorization"), "Bearer first");

    EXPECT_EQ(Settle(Get("/away", true, false, headers())).Value().Text(), "other");
    // On another origin the signature and the two headers that carry keys are left out, while a
    // harmless one such as Accept still goes along.
    const Services::Request landed = other.Requests("/landing").back();
    for (const char* dropped : {"Authorization", "x-api-key", "csrfToken"}) EXPECT_FALSE(landed.Header(dropped));
    EXPECT_EQ(landed.Header("Accept"), "application/json");
    EXPECT_EQ(Settle(Get("/near")).Value().Text(), "b");

    // A redirect that is not followed rejects the promise with the redirect answer, which is why
    // all three end in 302.
    for (const char* refused : {"/down", "/nowhere", "/loop"}) {
        EXPECT_EQ(FailureOf(Settle(Get(refused))).Status(), 302) << refused;
    }
    // One visit from /two and one from /near; /down must not have added a third.
    EXPECT_EQ(server.Count("/b"), 2);
    // The first request and the five redirects that are followed before the service gives up.
    EXPECT_EQ(server.Count("/loop"), 1 + 5);
}

// The target has one handler for GET and one for POST, so the text tells which method arrived. A
// POST keeps its method and body through 301, 302, 307 and 308; a 303 turns it into a GET. A GET
// stays a GET for each status.
TEST_F(HTTPServiceTest, FollowsEveryKindOfRedirectAndSeeOtherWithAGet) {
    server.Get("/target", [](const Services::Request&) { return Services::Response::Status(200, "got"); });
    server.Post("/target", [](const Services::Request& request) {
        return Services::Response::Status(200, "posted " + request.body);
    });
    const struct {
        int status;
        const char* answer;  ///< to a POST of "{}"
    } cases[] = {{301, "posted {}"}, {302, "posted {}"}, {303, "got"}, {307, "posted {}"}, {308, "posted {}"}};
    for (const auto& c : cases) {
        const std::string path = "/moved" + std::to_string(c.status);
        server.Answer(path, Services::Response::Status(c.status).With("Location", server.Url("/target")));
        EXPECT_EQ(Settle(Get(path)).Value().Text(), "got") << c.status;
        EXPECT_EQ(Settle(service.Post(server.Url(path), "{}", nullptr, nullptr, nullptr, false, 0)).Value().Text(),
                  c.answer)
            << c.status;
    }
}

// The wish for a texture belongs to the request, so it has to survive the redirect: the body found
// at the second address is decoded, and its width of 4 proves that it is the picture encoded here.
TEST_F(HTTPServiceTest, ARedirectedPictureIsStillAPicture) {
    const std::string png = Image(4, 2, {255, 0, 0, 255}).EncodePng();
    server.Get("/picture.png", [png](const Services::Request&) {
        Services::Response response = Services::Response::Status(200, png);
        response.contentType = "image/png";
        return response;
    });
    server.Answer("/moved", Services::Response::Redirect(server.Url("/picture.png")));
    server.Answer("/missing.png", Services::Response::Status(404, "no"));

    const auto texture = Settle(service.GetTexture(server.Url("/moved"), nullptr, nullptr, false, 0)).Value().Texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 4);
    // A 404 rejects a texture request like any other, and the response then holds no texture, so
    // callers must check before they use it.
    const HTTPResponse missing =
        FailureOf(Settle(service.GetTexture(server.Url("/missing.png"), nullptr, nullptr, false, 0)));
    EXPECT_EQ(missing.Status(), 404);
    EXPECT_FALSE(missing.Texture());
}

TEST_F(HTTPServiceTest, SendsBodiesOnlyWithPostAndPutAndNamesTheirType) {
    server.Post("/echo", [](const Services::Request&) { return Services::Response::Status(200); });
    server.Get("/echo", [](const Services::Request&) { return Services::Response::Status(200); });
    Settle(service.Post(server.Url("/echo"), "{}", nullptr, nullptr, nullptr, false, 0));
    // The caller's header is spelled in lower case and must still keep the default
    // application/json from being set, so names are compared without regard to case.
    Settle(service.Post(server.Url("/echo"), "a=1", nullptr, nullptr,
                        std::make_shared<HeaderMap>(HeaderMap{{"content-type", "application/x-www-form-urlencoded"}}),
                        false, 0));
    // The configuration is built by hand to give a GET a body, which must not reach the server.
    Settle(service.Request(std::make_shared<HTTPRequestConfig>(HTTPMethod::GET, server.Url("/echo"), "ignored", nullptr,
                                                               nullptr, nullptr, false, false, 0,
                                                               SpecialNetworkObjectHandling::None)));
    // Each request was settled before the next was made, so the indices below follow the order of
    // sending.
    const auto requests = server.Requests("/echo");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].body, "{}");
    EXPECT_EQ(requests[1].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[2].body, "");
}

TEST_F(HTTPServiceTest, AnAbortedTransferIsRejected) {
    server.Stall("/slow");
    auto config =
        std::make_shared<HTTPRequestConfig>(HTTPMethod::GET, server.Url("/slow"), std::nullopt, nullptr, nullptr,
                                            nullptr, false, false, 0, SpecialNetworkObjectHandling::None);
    const auto promise = service.Request(config);
    // Waits until the server holds the request, so that the abort hits a transfer under way and
    // not one still to be sent.
    ASSERT_TRUE(StepUntil([&] { return server.Count("/slow") == 1; }));
    config->Abort();
    EXPECT_TRUE(config->HasBeenAborted);
    // No answer ever arrived, so the failure carries status 0 rather than an HTTP status.
    EXPECT_EQ(FailureOf(Settle(promise)).Status(), 0);
    server.Release();
}

// Names and values are both escaped, so "a&b=c#d" stays one value and "50%+" becomes "50%25%2B"; a
// bare plus could be read as a space. An address that already has a question mark is continued
// with "&", and an empty map adds nothing, not even the question mark.
TEST(HTTPRequestConfig, FullUriEscapesWhatWouldChangeTheQuery) {
    const struct {
        const char* uri;
        StringMap params;
        const char* full;
    } cases[] = {
        {"https://host/p", {{"a", "1"}, {"b", "2"}}, "https://host/p?a=1&b=2"},
        {"https://host/p?x=0", {{"a", "1"}}, "https://host/p?x=0&a=1"},
        {"https://host/p", {{"q", "a&b=c#d"}, {"sp ace", "50%+"}}, "https://host/p?q=a%26b%3Dc%23d&sp%20ace=50%25%2B"},
        {"https://host/p", {}, "https://host/p"},
    };
    for (const auto& c : cases) {
        const HTTPRequestConfig config(HTTPMethod::GET, c.uri, std::nullopt, nullptr, nullptr,
                                       std::make_shared<StringMap>(c.params), false, false, 0,
                                       SpecialNetworkObjectHandling::None);
        EXPECT_EQ(config.FullUri(), c.full);
    }
}

}  // namespace
}  // namespace KIVO::Testing
