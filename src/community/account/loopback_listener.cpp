#include "community/account/loopback_listener.h"

#include <httplib.h>

#include "base/log.h"

namespace KIVO::KIVOID {

namespace {

std::string HostOf(const std::string& url) {
    const size_t start = url.find("://");
    const size_t from = start == std::string::npos ? 0 : start + 3;
    return url.substr(from, url.find_first_of("/?#", from) - from);
}

std::string EscapeHtml(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '&': escaped += "&amp;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

/// As a JavaScript string literal, so that an address cannot end the script.
std::string ScriptString(const std::string& text) {
    std::string literal = "\"";
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) ||
            std::string_view(":/.-_?=&%#~+").find(c) != std::string_view::npos) {
            literal += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            literal += escaped;
        }
    }
    return literal + "\"";
}

}  // namespace

std::string LoopbackListener::AnswerPage(const std::string& homePage) {
    return "<!doctype html><html><head><meta charset=\"utf-8\"><script>setTimeout(function(){window.location=" +
           ScriptString(homePage) + ";},5000);</script></head><body><h1>User now authorized</h1>" +
           "<b>You may now close this window.</b><br>Will redirect to " + EscapeHtml(HostOf(homePage)) +
           " in 5 seconds...</body></html>";
}

std::optional<std::string> LoopbackListener::GetPostData(const httplib::Request& request) {
    if (request.body.empty()) return std::nullopt;
    return request.body;
}

LoopbackListener::LoopbackListener(int port, std::string homePage)
    : _server(std::make_unique<httplib::Server>()), _homePage(std::move(homePage)) {
    _server->set_payload_max_length(MAX_BODY_BYTES);
    // Without the library's SO_REUSEPORT, so that no other listener can share the port and see the reply.
    _server->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    _server->new_task_queue = [] { return new httplib::ThreadPool(1); };
    const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
        {
            const std::lock_guard lock(_mutex);
            if (_answered) return response.set_content("", "text/plain");
            _answered = true;
            Log::Info("Got request: ");
            _body = GetPostData(request).value_or("");
        }
        response.set_content(AnswerPage(_homePage), "text/html; charset=utf-8");
        _server->stop();
    };
    _server->Get("/", answer);
    _server->Post("/", answer);
    if (!_server->bind_to_port("127.0.0.1", port)) {
        throw std::runtime_error("The loopback port " + std::to_string(port) + " could not be bound");
    }
    Log::Info("Starting server");
    _thread = std::thread([this] {
        if (!_stopRequested) _server->listen_after_bind();
        _done = true;
    });
}

LoopbackListener::~LoopbackListener() {
    Stop();
    if (_thread.joinable()) _thread.join();
}

void LoopbackListener::Stop() {
    _stopRequested = true;
    // The library's stop does nothing until the thread listens, so it is repeated until the thread is over.
    while (!_done) {
        _server->stop();
        if (!_done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string LoopbackListener::Body() const {
    const std::lock_guard lock(_mutex);
    return _body;
}

}  // namespace KIVO::KIVOID
