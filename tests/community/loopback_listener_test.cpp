/*
 * Drives a LoopbackListener over real HTTP on one port that the listening tests share. A client
 * plays the browser. A form post or a plain GET of the root ends the wait, while other requests
 * leave it running, and the tests then read the body that was kept. Since the port is reused, a
 * listener must have let it go before the next test binds it.
 */
#include "community/account/loopback_listener.h"

#include <chrono>
#include <thread>

#include <gmock/gmock.h>
#include <httplib.h>

#include "community/account/editor_kivoid_service.h"
#include "free_ports.h"

namespace KIVO::Testing {
namespace {

using namespace KIVOID;

const int PORT = FreePorts(1)[0];

// Polls up to 500 times with 10 ms between, so about five seconds. The listener may finish shortly
// after its reply has reached the client, which makes a single look at IsDone() too early.
bool WaitForEnd(const LoopbackListener& listener) {
    for (int i = 0; i < 500 && !listener.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return listener.IsDone();
}

TEST(LoopbackListener, TakesOneFormPostAnswersThePageAndEnds) {
    LoopbackListener listener(PORT, "https://home.example/start");
    EXPECT_TRUE(EditorKIVOIDService::PortInUse(PORT));
    httplib::Client browser("http://127.0.0.1:" + std::to_string(PORT));
    EXPECT_EQ(browser.Get("/favicon.ico")->status, 404);  // no reply, and the wait goes on
    EXPECT_FALSE(listener.IsDone());
    const auto page = browser.Post("/", "code=abc&state=xyz", "application/x-www-form-urlencoded");
    ASSERT_TRUE(page);
    EXPECT_THAT(page->body, testing::HasSubstr("<h1>User now authorized</h1>"));
    EXPECT_THAT(page->body, testing::HasSubstr("Will redirect to home.example in 5 seconds..."));
    EXPECT_EQ(page->get_header_value("Content-Length"), std::to_string(page->body.size()));
    ASSERT_TRUE(WaitForEnd(listener));
    EXPECT_EQ(listener.Body(), "code=abc&state=xyz");
    // Once IsDone() is true the port must already be closed, or a caller that starts a new
    // listener at that moment could fail to bind.
    EXPECT_FALSE(EditorKIVOIDService::PortInUse(PORT));
}

TEST(LoopbackListener, APlainGetEndsTheWaitWithoutABody) {
    LoopbackListener listener(PORT, "https://home.example/");
    httplib::Client browser("http://127.0.0.1:" + std::to_string(PORT));
    EXPECT_EQ(browser.Get("/")->status, 200);
    ASSERT_TRUE(WaitForEnd(listener));
    EXPECT_EQ(listener.Body(), "");
}

TEST(LoopbackListener, RefusesAnOversizedBodyAndKeepsWaiting) {
    LoopbackListener listener(PORT, "https://home.example/");
    httplib::Client browser("http://127.0.0.1:" + std::to_string(PORT));
    // One byte past the limit. A server may answer 413 or drop the connection while the client is
    // still sending, so a missing response counts as a refusal too.
    const auto refused = browser.Post("/", std::string(LoopbackListener::MAX_BODY_BYTES + 1, 'a'), "text/plain");
    EXPECT_TRUE(!refused || refused->status == 413);
    EXPECT_FALSE(listener.IsDone());
    listener.Stop();
    ASSERT_TRUE(WaitForEnd(listener));
    EXPECT_EQ(listener.Body(), "");
}

TEST(LoopbackListener, ListensOnLoopbackOnlyAndRefusesATakenPort) {
    LoopbackListener listener(PORT, "https://home.example/");
    EXPECT_THROW(LoopbackListener(PORT, "https://home.example/"), std::runtime_error);
    // Another address of this machine's loopback range reaches nothing: the bind is to 127.0.0.1 alone.
    httplib::Client other("http://127.0.0.2:" + std::to_string(PORT));
    // Keeps the test short on systems where a connection to this address hangs instead of being
    // refused at once.
    other.set_connection_timeout(1);
    EXPECT_FALSE(other.Get("/"));
}

TEST(LoopbackListener, TheAnswerPageCannotBeBrokenByItsHomePage) {
    // The quote and the closing tag would end a script string and its element early if they
    // reached the page as they are.
    const std::string page = LoopbackListener::AnswerPage("https://x.example/\"</script><b>");
    EXPECT_EQ(page.find("</script><b>"), std::string::npos);
}

}  // namespace
}  // namespace KIVO::Testing
