#include "services/http/server.h"

#include "base/log.h"

namespace KIVO::Services {
namespace {

constexpr size_t MAX_LOGGED_REQUESTS = 2000;

using Captures = std::map<std::string, std::string>;

std::optional<Captures> Match(std::string_view pattern, std::string_view path) {
    Captures captures;
    while (!pattern.empty()) {
        if (pattern == "*") {
            captures["*"] = path;
            return captures;
        }
        if (path.empty()) return std::nullopt;
        if (pattern.front() == '{') {
            const size_t close = pattern.find('}');
            const std::string_view segment = path.substr(0, path.find('/'));
            if (segment.empty()) return std::nullopt;
            captures[std::string(pattern.substr(1, close - 1))] = segment;
            pattern.remove_prefix(close + 1);
            path.remove_prefix(segment.size());
        } else {
            if (pattern.front() != path.front()) return std::nullopt;
            pattern.remove_prefix(1);
            path.remove_prefix(1);
        }
    }
    return path.empty() ? std::optional(captures) : std::nullopt;
}

}  // namespace

Server::Server(const std::filesystem::path& stateFolder, int port)
    : _certificate(Certificate::In(stateFolder)), _port(port) {
    Start();
}

Server::~Server() {
    Stop();
}

void Server::Start() {
    if (_listener) return;
    {
        const std::lock_guard lock(_mutex);
        _stopped = false;
    }
    _listener = std::make_unique<TlsListener>(_certificate, _port,
                                              [this](Request request) { return Deliver(std::move(request)); });
    if (_port == 0) _port = _listener->Port();
}

void Server::Stop() {
    {
        const std::lock_guard lock(_mutex);
        _stopped = true;
    }
    _released.notify_all();
    _listener.reset();
}

std::string Server::Url(std::string_view path) const {
    return fmt::format("https://127.0.0.1:{}{}", _port, path);
}

void Server::Route(std::string method, std::string pattern, Handler handler) {
    const std::lock_guard lock(_handlerMutex);
    _routes.insert(_routes.begin(), {std::move(method), std::move(pattern), std::move(handler)});
}

void Server::Answer(std::string pattern, Response response, int times) {
    AddScript({std::move(pattern), Action::Answer, times, std::move(response)});
}

void Server::Fail(std::string pattern, int status, int times) {
    Answer(std::move(pattern), Response::Status(status), times);
}

void Server::Drop(std::string pattern, int times) {
    AddScript({std::move(pattern), Action::Drop, times});
}

void Server::CutBody(std::string pattern, int times) {
    AddScript({std::move(pattern), Action::CutBody, times});
}

void Server::Stall(std::string pattern, int times) {
    AddScript({std::move(pattern), Action::Stall, times});
}

void Server::StallBody(std::string pattern, int times) {
    AddScript({std::move(pattern), Action::StallBody, times});
}

void Server::Release() {
    const std::lock_guard lock(_mutex);
    std::erase_if(_scripts, [](const Script& script) {
        return script.action == Action::Stall || script.action == Action::StallBody;
    });
    ++_releases;
    _released.notify_all();
}

void Server::ClearScripts() {
    Release();
    const std::lock_guard lock(_mutex);
    _scripts.clear();
}

std::vector<Request> Server::Requests(std::string_view pattern) const {
    const std::lock_guard lock(_mutex);
    std::vector<Request> matching;
    for (const Request& request : _requests) {
        if (Match(pattern, request.path)) matching.push_back(request);
    }
    return matching;
}

void Server::ClearRequests() {
    const std::lock_guard lock(_mutex);
    _requests.clear();
}

void Server::AddScript(Script script) {
    const std::lock_guard lock(_mutex);
    _scripts.push_back(std::move(script));
}

Server::Script Server::TakeScript(const std::string& path) {
    for (Script& script : _scripts) {
        if (script.times <= 0 || !Match(script.pattern, path)) continue;
        --script.times;
        return script;
    }
    return {};
}

Delivery Server::Deliver(Request request) {
    std::unique_lock lock(_mutex);
    _requests.push_back(request);
    if (_requests.size() > MAX_LOGGED_REQUESTS) _requests.pop_front();
    const Script script = TakeScript(request.path);
    const int releases = _releases;
    lock.unlock();

    if (script.action == Action::Answer) return {script.response};
    if (script.action == Action::Drop) return {.drop = true};
    if (script.action == Action::Stall && !WaitForRelease(releases)) return {.drop = true};

    Delivery delivery{Dispatch(std::move(request))};
    if (script.action == Action::CutBody) delivery.continueHalfway = [] { return false; };
    if (script.action == Action::StallBody) {
        delivery.continueHalfway = [this, releases] { return WaitForRelease(releases); };
    }
    return delivery;
}

Response Server::Dispatch(Request request) {
    const std::lock_guard lock(_handlerMutex);
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    for (const RouteEntry& route : _routes) {
        auto captures = route.method == method ? Match(route.pattern, request.path) : std::nullopt;
        if (!captures) continue;
        request.captures = std::move(*captures);
        try {
            return route.handler(request);
        } catch (const std::exception& error) {
            Log::Warning(fmt::format("{} {} failed: {}", route.method, route.pattern, error.what()));
            return Response::Status(500, "Internal error");
        }
    }
    return Response::Status(404, "Not found");
}

bool Server::WaitForRelease(int releases) {
    std::unique_lock lock(_mutex);
    _released.wait(lock, [&] { return _stopped || _releases != releases; });
    return !_stopped;
}

}  // namespace KIVO::Services
