/*
 * Runs web requests against a local HTTPS server and checks what arrives there and what comes
 * back. Transfers go on in the background, but their outcome is published only while the engine
 * steps, so most tests send, step until IsDone and then read the result; Run does this in one
 * call. To catch a transfer midway, a test makes the server hold its answer back, waits until the
 * request has arrived, and calls Release once the checks are over.
 */
#include "engine/web/web_request.h"

#include <thread>

#include "base/files.h"
#include "engine/routine.h"
#include "services/http/server.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using Services::Request;
using Services::Response;
using namespace std::chrono_literals;
using namespace std::string_literals;

/// Echoes what it got as "METHOD|Content-Type|body", and a form's parts as "name=content;" by name.
Response Echo(const Request& request) {
    std::string text = request.method + "|" + request.Header("Content-Type").value_or("") + "|" + request.body;
    // A form's raw body contains the boundaries between its parts, so it is replaced by a list
    // that a test can compare without knowing them.
    if (!request.parts.empty()) text.clear();
    for (const auto& part : request.parts) text += part.name + "=" + part.fileName + ":" + part.content + ";";
    return Response{.body = text}
        .With("X-Seen", request.Header("X-Token").value_or(""))
        .With("X-Twice", "a")
        .With("x-twice", "b");
}

class WebRequestTest : public EngineTest {
protected:
    WebRequestTest() {
        for (const char* method : {"GET", "POST", "PUT", "DELETE", "PATCH"}) server.Route(method, "/echo", Echo);
        server.Get("/digits", [](const Request&) { return Response{.body = "0123456789"}; });
        server.Get("/large", [](const Request&) { return Response{.body = std::string(4 << 20, 'x')}; });
        server.Get("/moved", [](const Request&) { return Response::Redirect("/digits"); });
        // A default for all requests, without which the server's own certificate would be refused.
        // The certificate case below overrides it for a single request.
        WebDefaults().extraCaFile = server.CertificateFile();
    }

    // Returns the request, so that creating and running it fit in one expression. If it does not
    // finish in time, the test is marked as failed but goes on.
    std::shared_ptr<WebRequest> Run(const std::shared_ptr<WebRequest>& request) {
        request->Send();
        EXPECT_TRUE(StepUntil([&] { return request->IsDone(); }));
        return request;
    }

    // Blocks without stepping the engine, which works because both the transfer and the server run
    // on other threads. Call it only for requests that have been sent, as it waits for as long as
    // it takes.
    void WaitForArrival(std::string_view path, int count = 1) {
        while (server.Count(path) < count) std::this_thread::sleep_for(1ms);
    }

    // Declared before the server, which is constructed with its path. Members are destroyed in
    // reverse order, so the server goes before its folder.
    TempFolder serverFolder;
    Services::Server server{serverFolder.Path()};
};

TEST_F(WebRequestTest, SendsAnyVerbWithHeadersAndBodyAndReadsTheAnswer) {
    const struct {
        const char* method;
        // Null means that SetBody is not called at all, so neither a body nor a content type is
        // sent, and the echo is "GET||".
        const char* body;
        const char* contentType;
        const char* echoed;
    } cases[] = {
        {"GET", nullptr, "", "GET||"},
        {"POST", "{}", "application/json", "POST|application/json|{}"},
        {"PUT", "abc", "text/plain", "PUT|text/plain|abc"},
        {"DELETE", nullptr, "", "DELETE||"},
        {"PATCH", "x", "text/plain", "PATCH|text/plain|x"},
    };
    for (const auto& c : cases) {
        auto request = WebRequest::Create(c.method, server.Url("/echo"));
        request->SetHeader("X-Token", "t1");
        request->SetHeader("X-Empty", "");
        if (c.body) request->SetBody(c.body, c.contentType);
        Run(request);
        EXPECT_EQ(request->Error(), WebError::None) << c.method << ": " << request->ErrorText();
        EXPECT_EQ(request->Status(), 200);
        EXPECT_EQ(request->Text(), c.echoed);
        EXPECT_EQ(request->ResponseHeader("x-seen"), "t1");
        // The server sends this header twice, spelt "X-Twice" and "x-twice". Names are compared
        // without regard to case, and the values are joined in the order of arrival.
        EXPECT_EQ(request->ResponseHeaders().ValueOr("X-TWICE"), "a, b");
        EXPECT_EQ(request->DownloadProgress(), 1);
        // A header with an empty value must still be sent. Had it been dropped, the server would
        // find no value at all, which does not equal an empty one.
        EXPECT_EQ(server.Requests("/echo").back().Header("X-Empty"), "");
    }
}

TEST_F(WebRequestTest, SendsAMultipartForm) {
    MultipartForm form;
    // The `s` suffix keeps the zero byte at the end, where a plain C string would stop: the
    // content is 7 bytes long.
    form.AddFile("picture", "page.png", "image/png", "\x89PNG\r\n\0"s);
    form.AddField("page", "12");
    auto request = WebRequest::Create("POST", server.Url("/echo"));
    request->SetForm(form);
    Run(request);
    // The field comes first although the file was added first, because the parts are listed by
    // name. A plain field has no file name, so nothing stands between "=" and ":".
    EXPECT_EQ(request->Text(), "page=:12;picture=page.png:\x89PNG\r\n\0;"s);
}

TEST_F(WebRequestTest, RefusesAHeaderThatCouldSmuggleAnother) {
    auto request = WebRequest::Get(server.Url("/echo"));
    // A line break ends a header, so this value would reach the server as two headers. A bare
    // "\n", a space in the name and an empty name are refused as well.
    EXPECT_THROW(request->SetHeader("X-Token", "a\r\nHost: elsewhere"), ArgumentException);
    EXPECT_THROW(request->SetHeader("X-Token", "a\nb"), ArgumentException);
    EXPECT_THROW(request->SetHeader("X Token", "a"), ArgumentException);
    EXPECT_THROW(request->SetHeader("", "a"), ArgumentException);
    // A refused header leaves nothing behind in the request.
    EXPECT_TRUE(request->RequestHeaders().empty());
    EXPECT_THROW(WebRequest::Create("GE T", server.Url("/echo")), ArgumentException);
}

TEST_F(WebRequestTest, TheOutcomeIsHandedOverOnlyInAFrameStep) {
    auto request = WebRequest::Get(server.Url("/digits"))->Send();
    WaitForArrival("/digits");
    // Time enough for the transfer to end in the background. The request still counts as running,
    // because no frame has been stepped.
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(request->IsDone());
    bool resolvedInPublish = false;
    // By the time the callback runs, the body can already be read.
    request->Done().Then(Owner::Forever(), [&] { resolvedInPublish = !request->Text().empty(); });
    EXPECT_TRUE(StepUntil([&] { return request->IsDone(); }));
    EXPECT_TRUE(resolvedInPublish);
    // A request serves for one transfer: once sent, it can be neither sent again nor changed.
    EXPECT_THROW(request->Send(), std::logic_error);
    EXPECT_THROW(request->SetHeader("A", "b"), std::logic_error);
}

TEST_F(WebRequestTest, EachFailureEndsInItsOwnFlag) {
    // Three ways to hang: no answer at all, an answer that breaks off in its body, and one that
    // begins and then pauses. That is why the status below is 0 for the first and 200 for the
    // other two.
    server.Stall("/stalled");
    server.CutBody("/cut");
    server.StallBody("/slow");
    server.Get("/stalled", [](const Request&) { return Response{.body = "late"}; });
    server.Get("/cut", [](const Request&) { return Response{.body = "0123456789"}; });
    server.Get("/slow", [](const Request&) { return Response{.body = "0123456789"}; });
    server.Fail("/missing", 404);
    const TempFolder files;
    // This file exists, so the BadUrl case fails for lack of permission and not because there is
    // nothing to read.
    WriteFileAtomically(files / "page.txt", "page");

    const struct {
        const char* name;
        // A function, so that each request is made only when its turn comes.
        std::function<std::shared_ptr<WebRequest>()> make;
        WebError error;
        int status;
    } cases[] = {
        {"an untrusted certificate",
         [&] {
             auto request = WebRequest::Get(server.Url("/digits"));
             request->SetExtraCaFile({});
             return request;
         },
         WebError::Certificate, 0},
        {"a stall",
         [&] {
             auto request = WebRequest::Get(server.Url("/stalled"));
             request->SetStallTimeout(0.5f);
             return request;
         },
         WebError::Stalled, 0},
        {"a cut body", [&] { return WebRequest::Get(server.Url("/cut")); }, WebError::Incomplete, 200},
        {"a time-out",
         [&] {
             auto request = WebRequest::Get(server.Url("/slow"));
             request->SetTimeout(1.5f);  // long enough for the answer to begin on a busy machine
             return request;
         },
         WebError::TimedOut, 200},
        {"a body over the limit",
         [&] {
             auto request = WebRequest::Get(server.Url("/large"));
             // 1 MiB, against the 4 MiB that the server sends for this path.
             request->SetMaxBodyBytes(1 << 20);
             return request;
         },
         WebError::TooLarge, 200},
        {"a file without leave", [&] { return WebRequest::Get("file://" + (files / "page.txt").string()); },
         WebError::BadUrl, 0},
        {"a missing file",
         [&] {
             auto request = WebRequest::Get("file://" + (files / "gone.txt").string());
             request->AllowFileUrls();
             return request;
         },
         WebError::FileNotFound, 0},
        {"an unreachable port", [&] { return WebRequest::Get("https://127.0.0.1:1/"); }, WebError::ConnectionFailed, 0},
        {"an HTTP error", [&] { return WebRequest::Get(server.Url("/missing")); }, WebError::None, 404},
    };
    for (const auto& c : cases) {
        auto request = Run(c.make());
        // Compares names instead of numbers, so that a failure can be read.
        EXPECT_EQ(WebErrorName(request->Error()), WebErrorName(c.error)) << c.name << ": " << request->ErrorText();
        EXPECT_EQ(request->Status(), c.status) << c.name;
        // An answer of 404 is a completed transfer: Error stays None, and only IsHttpError reports
        // it. ErrorText has something to say in both kinds of failure.
        EXPECT_EQ(request->IsNetworkError(), c.error != WebError::None) << c.name;
        EXPECT_EQ(request->IsHttpError(), c.status >= 400) << c.name;
        EXPECT_NE(request->ErrorText(), "") << c.name;
    }
    // Lets the answers go that the server still holds back.
    server.Release();
}

TEST_F(WebRequestTest, AnAbortEndsATransferThatWaitsAndOneThatIsNotYetSent) {
    server.Stall("/digits");
    auto waiting = WebRequest::Get(server.Url("/digits"))->Send();
    WaitForArrival("/digits");
    Step(3);
    waiting->Abort();
    auto early = WebRequest::Get(server.Url("/digits"));
    early->Abort();
    // Sending after an abort does not throw: the request goes straight to its end as Aborted.
    early->Send();
    // The server is still holding its answer, so only the abort can end the first transfer.
    EXPECT_TRUE(StepUntil([&] { return waiting->IsDone() && early->IsDone(); }, 5s));
    EXPECT_EQ(waiting->Error(), WebError::Aborted);
    EXPECT_EQ(early->Error(), WebError::Aborted);
    EXPECT_TRUE(waiting->IsNetworkError());
    server.Release();
}

TEST_F(WebRequestTest, ReportsProgressWhileTheBodyComes) {
    server.StallBody("/large", 1);
    auto request = WebRequest::Get(server.Url("/large"))->Send();
    EXPECT_TRUE(StepUntil([&] { return request->DownloadProgress() >= 0.5f; }));
    // The body is held back before its end, so progress passes one half but cannot reach 1 until
    // Release.
    EXPECT_LT(request->DownloadProgress(), 1);
    EXPECT_FALSE(request->IsDone());
    server.Release();
    EXPECT_TRUE(StepUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(request->Body().size(), size_t(4 << 20));
}

TEST_F(WebRequestTest, FollowsRedirectsOnlyAsFarAsAllowed) {
    auto followed = Run(WebRequest::Get(server.Url("/moved")));
    EXPECT_EQ(followed->Text(), "0123456789");
    EXPECT_EQ(followed->FinalUrl(), server.Url("/digits"));

    auto kept = WebRequest::Get(server.Url("/moved"));
    // With no redirects allowed, the 302 itself is the result, and its target can be read from the
    // header. It is below 400 and so not an HTTP error.
    kept->SetRedirectLimit(0);
    Run(kept);
    EXPECT_EQ(kept->Status(), 302);
    EXPECT_EQ(kept->ResponseHeader("LOCATION"), "/digits");
    EXPECT_FALSE(kept->IsHttpError());
}

TEST_F(WebRequestTest, ReadsAFileWhereTheCallerAllowsIt) {
    const TempFolder files;
    WriteFileAtomically(files / "page.txt", "page");
    auto request = WebRequest::Get("file://" + (files / "page.txt").string());
    // Leave is given to each request separately; without this call the same URL ends in BadUrl.
    request->AllowFileUrls();
    Run(request);
    EXPECT_EQ(request->Error(), WebError::None);
    EXPECT_EQ(request->Text(), "page");
}

// The request is taken by value, so that the coroutine keeps it alive while it is suspended; a
// reference to the caller's temporary would dangle. The string behind `text` must outlive the
// routine.
Routine FetchInto(std::shared_ptr<WebRequest> request, std::string* text) {
    co_await request->Send();
    *text = request->Text();
}

TEST_F(WebRequestTest, ARoutineAwaitsATransfer) {
    // Declared before the owner, so it is still there when the owner is destroyed.
    std::string text;
    Lifetime owner;
    StartRoutine(owner, FetchInto(WebRequest::Get(server.Url("/digits")), &text));
    EXPECT_TRUE(StepUntil([&] { return !text.empty(); }));
    EXPECT_EQ(text, "0123456789");
}

TEST_F(WebRequestTest, AnEngineThatEndsLeavesNoTransferBehind) {
    server.Stall("/digits");
    auto request = WebRequest::Get(server.Url("/digits"))->Send();
    WaitForArrival("/digits");
    // The test's own pointer keeps the request alive beyond its engine. It is done at once, with
    // no further step, though the server has not answered.
    RestartEngine();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), WebError::Aborted);
    server.Release();
}

}  // namespace
}  // namespace KIVO::Testing
