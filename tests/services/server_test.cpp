/*
 * Drives a test server over real connections to check its routing, request log, scripted faults,
 * stop and restart, and certificate handling. The fixture has a single route with a ten-byte body,
 * so a cut answer is easy to tell from a whole one.
 */
#include <future>

#include <gmock/gmock.h>

#include "services/client.h"
#include "support/process/temp_folder.h"

namespace KIVO::Testing {
namespace {

using namespace Services;

struct ServerTest : testing::Test {
    ServerTest() {
        server.Get("/digits", [](const Request&) { return Response{.body = "0123456789"}; });
    }

    // The count is read before the request starts, so its arrival cannot be missed and leave the
    // loop spinning. On return the server has counted the request, so a later Release or Stop acts
    // on it. The future waits for its thread when destroyed, so a stall must end before that.
    std::future<Reply> FetchUntilItArrives() {
        const int before = server.Count();
        auto reply = std::async(std::launch::async, [this] { return Fetch(server, "/digits"); });
        while (server.Count() == before) std::this_thread::yield();
        return reply;
    }

    TempFolder folder;
    Server server{folder.Path()};
};

TEST_F(ServerTest, RoutesByPatternAndLogsHeadersInTheOrderSent) {
    server.Post("/users/{id}/files/*", [](const Request& request) {
        return Response::Json(request.captures.at("id") + "|" + request.captures.at("*") + "|" +
                              *request.Parameter("q") + "|" + request.body);
    });
    const std::vector<std::string> headers = {"Zebra: 1", "content-type: text/plain", "Apple: a%20b"};
    EXPECT_EQ(Fetch(server, "/users/7/files/a/b?q=x%20y", headers, "hello").body, "7|a/b|x y|hello");
    EXPECT_EQ(Fetch(server, "/users/7/files/a").status, 404);

    const Request logged = server.Requests("/users/*").front();
    // Host, Accept and Content-Length come from curl itself; the other three keep the order and
    // spelling given.
    EXPECT_THAT(logged.HeaderNames(),
                testing::ElementsAre("Host", "Accept", "Zebra", "content-type", "Apple", "Content-Length"));
    EXPECT_EQ(logged.Header("APPLE"), "a%20b");
}

TEST_F(ServerTest, ScriptsAreUsedUpInOrderAndThenTheRouteAnswers) {
    server.Fail("/digits", 503, 1);
    server.CutBody("/digits", 1);
    server.Drop("/digits", 1);

    EXPECT_EQ(Fetch(server, "/digits").status, 503);
    // Half of the ten bytes arrive and are kept, though the transfer fails.
    const Reply cut = Fetch(server, "/digits");
    EXPECT_FALSE(cut.complete);
    EXPECT_EQ(cut.body, "01234");
    EXPECT_EQ(Fetch(server, "/digits").status, 0);
    EXPECT_EQ(Fetch(server, "/digits").body, "0123456789");
}

TEST_F(ServerTest, AStalledRequestHoldsUpNoOtherAndEndsWithReleaseOrStop) {
    server.StallBody("/digits", 1);
    auto released = FetchUntilItArrives();
    EXPECT_TRUE(Fetch(server, "/digits").complete);
    // A zero wait only polls: the first request is still held after the second has finished.
    EXPECT_EQ(released.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    server.Release();
    EXPECT_EQ(released.get().body, "0123456789");

    server.Stall("/digits", 1);
    auto stopped = FetchUntilItArrives();
    server.Stop();
    EXPECT_FALSE(stopped.get().complete);
    EXPECT_FALSE(Fetch(server, "/digits").complete);
    server.Start();
    EXPECT_TRUE(Fetch(server, "/digits").complete);
}

TEST_F(ServerTest, KeepsItsCertificateAndRefusesATakenPort) {
    const auto written = std::filesystem::last_write_time(server.CertificateFile());
    // The second server shares the folder, so its failed start must leave the existing certificate
    // file untouched.
    EXPECT_THROW(Server(folder.Path(), server.Port()), std::runtime_error);
    EXPECT_EQ(std::filesystem::last_write_time(server.CertificateFile()), written);
    EXPECT_EQ(std::filesystem::status(folder / "key.pem").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace KIVO::Testing
