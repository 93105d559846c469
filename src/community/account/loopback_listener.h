#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace KIVO::KIVOID {

/// Waits on 127.0.0.1 for the one request that the account pages send back to a developer's machine: the form post
/// of a login, or the plain GET of an upgrade's return. It listens from construction, so that the browser is opened
/// only once the port is ours, answers with a short page, and then stops. Other paths (a browser's icon) get 404 and
/// are no reply. The request and the reply are never logged.
class LoopbackListener {
public:
    /// Bytes of body beyond which a request is refused: a form post of a code is well under a kilobyte.
    static constexpr size_t MAX_BODY_BYTES = 16 * 1024;

    /// Throws `std::runtime_error` when the port cannot be bound. `homePage` is where the answer page sends the
    /// browser after 5 s.
    LoopbackListener(int port, std::string homePage);
    /// Stops and joins.
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    /// Ends the wait without a reply, and returns once the thread is over. Safe on any thread but the listener's.
    void Stop();
    /// True once the thread has ended.
    bool IsDone() const { return _done; }
    /// The body of the reply; empty for a GET or when none came. Read only once `IsDone`.
    std::string Body() const;

    /// The body of a POST decoded as it came (the account pages send UTF-8), or none for a request without one.
    static std::optional<std::string> GetPostData(const httplib::Request& request);

    /// The answer page, with the host of `homePage` named.
    static std::string AnswerPage(const std::string& homePage);

private:
    std::unique_ptr<httplib::Server> _server;
    std::string _homePage;
    mutable std::mutex _mutex;
    std::string _body;
    bool _answered = false;
    std::atomic<bool> _done{false}, _stopRequested{false};
    std::thread _thread;
};

}  // namespace KIVO::KIVOID
