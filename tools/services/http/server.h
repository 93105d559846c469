#pragma once

#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>

#include "services/http/tls_listener.h"

namespace KIVO::Services {

/// An HTTPS server on a loopback port, with routes, a log of the requests that it got, and ways to misbehave on
/// purpose. Safe on any thread.
///
/// A path pattern is matched segment by segment against the decoded path: "{name}" stands for one segment, and a last
/// "*" for all that follows.
class Server {
public:
    using Handler = std::function<Response(const Request&)>;
    static constexpr int ALWAYS = std::numeric_limits<int>::max();

    /// Starts at once. The certificate is kept in `stateFolder`; port 0 takes a free one.
    explicit Server(const std::filesystem::path& stateFolder, int port = 0);
    ~Server();

    /// Closes the port and every connection. `Start` opens the same port again.
    void Stop();
    void Start();

    int Port() const { return _port; }
    /// "https://127.0.0.1:port" followed by `path`.
    std::string Url(std::string_view path = "") const;
    const std::filesystem::path& CertificateFile() const { return _certificate.file; }

    /// Handlers run one at a time, on the server's threads; what one throws becomes a 500. Of two routes that match,
    /// the later wins. A GET route also answers HEAD.
    void Route(std::string method, std::string pattern, Handler handler);
    void Get(std::string pattern, Handler handler) { Route("GET", std::move(pattern), std::move(handler)); }
    void Post(std::string pattern, Handler handler) { Route("POST", std::move(pattern), std::move(handler)); }
    /// Keeps handlers from running while the caller looks at what they work on.
    [[nodiscard]] std::unique_lock<std::mutex> PauseHandlers() { return std::unique_lock(_handlerMutex); }

    // Scripts take the next `times` requests that match, of any method. They are used up in the order given.

    /// Answers in place of the route.
    void Answer(std::string pattern, Response response, int times = ALWAYS);
    void Fail(std::string pattern, int status, int times = ALWAYS);
    /// Closes the connection without an answer.
    void Drop(std::string pattern, int times = ALWAYS);
    /// Announces the whole body, sends half of it and closes the connection.
    void CutBody(std::string pattern, int times = ALWAYS);
    /// Sends nothing until `Release`.
    void Stall(std::string pattern, int times = ALWAYS);
    /// Sends half of the body, and the rest on `Release`.
    void StallBody(std::string pattern, int times = ALWAYS);
    /// Lets the stalled requests go on, and stalls no more.
    void Release();
    /// Releases, and forgets every script.
    void ClearScripts();

    /// The latest requests whose path matches, oldest first. A request is listed as soon as it has arrived.
    std::vector<Request> Requests(std::string_view pattern = "*") const;
    int Count(std::string_view pattern = "*") const { return static_cast<int>(Requests(pattern).size()); }
    void ClearRequests();

private:
    enum class Action { Serve, Answer, Drop, CutBody, Stall, StallBody };
    struct Script {
        std::string pattern;
        Action action = Action::Serve;
        int times = 0;
        Response response;
    };
    struct RouteEntry {
        std::string method;
        std::string pattern;
        Handler handler;
    };

    void AddScript(Script script);
    Script TakeScript(const std::string& path);
    Delivery Deliver(Request request);
    Response Dispatch(Request request);
    /// Blocks until the release after number `releases`. False when the server stops instead.
    bool WaitForRelease(int releases);

    Certificate _certificate;
    int _port;

    std::mutex _handlerMutex;
    std::vector<RouteEntry> _routes;

    mutable std::mutex _mutex;
    std::condition_variable _released;
    int _releases = 0;
    bool _stopped = true;
    std::vector<Script> _scripts;
    std::deque<Request> _requests;

    std::unique_ptr<TlsListener> _listener;
};

}  // namespace KIVO::Services
