#include "services/http/tls_listener.h"

#include <csignal>
#include <future>
#include <list>

#include <httplib.h>

namespace KIVO::Services {
namespace {

constexpr const char* LOOPBACK = "127.0.0.1";
constexpr size_t MAX_BODY_BYTES = 64 << 20;

class ThreadPerTask final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override {
        std::erase_if(_tasks, [](const auto& running) {
            return running.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        _tasks.push_back(std::async(std::launch::async, std::move(task)));
    }
    void shutdown() override { _tasks.clear(); }

private:
    std::list<std::future<void>> _tasks;
};

/// A TLS connection that remembers the bytes of its request. The parser sorts headers by name and takes
/// multipart bodies apart; the order and the whole body come from here.
class RecordingStream final : public httplib::Stream {
public:
    RecordingStream(SSL_CTX* context, socket_t socket) : _ssl(SSL_new(context), SSL_free), _socket(socket) {
        SSL_set_fd(_ssl.get(), socket);
    }

    bool Accept() { return SSL_accept(_ssl.get()) == 1; }
    void Close() { ::shutdown(_socket, SHUT_RDWR); }

    Fields Headers() const {
        Fields headers;
        std::istringstream head(_received.substr(0, _received.find("\r\n\r\n")));
        std::string line;
        std::getline(head, line);
        while (std::getline(head, line)) {
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            if (line.ends_with('\r')) line.pop_back();
            const size_t value = std::min(line.find_first_not_of(" \t", colon + 1), line.size());
            headers.emplace_back(line.substr(0, colon), line.substr(value));
        }
        return headers;
    }

    std::string Body() const { return _received.substr(_received.find("\r\n\r\n") + 4); }

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* bytes, size_t size) override {
        size_t count = 0;
        if (!SSL_read_ex(_ssl.get(), bytes, size, &count)) return -1;
        _received.append(bytes, count);
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* bytes, size_t size) override {
        size_t count = 0;
        return SSL_write_ex(_ssl.get(), bytes, size, &count) ? static_cast<ssize_t>(count) : -1;
    }
    void get_remote_ip_and_port(std::string& ip, int&) const override { ip = LOOPBACK; }
    void get_local_ip_and_port(std::string& ip, int&) const override { ip = LOOPBACK; }
    socket_t socket() const override { return _socket; }

private:
    std::unique_ptr<SSL, decltype(&SSL_free)> _ssl;
    socket_t _socket;
    std::string _received;
};

/// The connection that this thread serves.
thread_local RecordingStream* currentStream = nullptr;

Request ToRequest(const httplib::Request& parsed, const RecordingStream& stream) {
    Request request{parsed.method, parsed.target, parsed.path, stream.Headers(), parsed.body, parsed.params};
    if (parsed.is_multipart_form_data()) request.body = stream.Body();
    for (const auto& [name, part] : parsed.files) {
        request.parts.push_back({name, part.filename, part.content_type, part.content});
    }
    return request;
}

void Fill(httplib::Response& out, Delivery delivery) {
    Response& response = delivery.response;
    out.status = response.status;
    for (const auto& [name, value] : response.headers) out.set_header(name, value);
    if (response.body.empty()) return;
    if (!delivery.continueHalfway) return out.set_content(response.body, response.contentType);

    out.set_content_provider(
        response.body.size(), response.contentType, [delivery](size_t offset, size_t length, httplib::DataSink& sink) {
            const char* bytes = delivery.response.body.data() + offset;
            const size_t half = length / 2;
            return sink.write(bytes, half) && delivery.continueHalfway() && sink.write(bytes + half, length - half);
        });
}

}  // namespace

class TlsListener::Implementation final : public httplib::Server {
public:
    Implementation(const Certificate& certificate, TlsListener::Handler handler)
        : _context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free), _handler(std::move(handler)) {
        if (SSL_CTX_use_certificate_chain_file(_context.get(), certificate.file.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(_context.get(), certificate.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
            throw std::runtime_error("Cannot use the certificate " + certificate.file.string());
        }
        std::signal(SIGPIPE, SIG_IGN);
        new_task_queue = [] { return new ThreadPerTask; };
        set_tcp_nodelay(true);
        set_payload_max_length(MAX_BODY_BYTES);
        // The library's default lets two servers share a port, and the second must fail instead.
        set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });

        const httplib::Server::Handler serve = [this](const auto& in, auto& out) { Serve(in, out); };
        set_pre_routing_handler([serve](const httplib::Request& in, httplib::Response& out) {
            if (in.has_header("Content-Length") || in.has_header("Transfer-Encoding"))
                return HandlerResponse::Unhandled;
            serve(in, out);
            return HandlerResponse::Handled;
        });
        Get(".*", serve).Post(".*", serve).Put(".*", serve).Patch(".*", serve).Delete(".*", serve);
    }

    ~Implementation() override {
        if (!_acceptor.joinable()) return;
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
            for (const socket_t socket : _connections) ::shutdown(socket, SHUT_RDWR);
        }
        stop();
        _acceptor.join();
    }

    int Listen(int port) {
        const int bound = port == 0 ? bind_to_any_port(LOOPBACK) : (bind_to_port(LOOPBACK, port) ? port : -1);
        if (bound < 0) throw std::runtime_error(fmt::format("Cannot listen on port {}", port));
        ::listen(svr_sock_, SOMAXCONN);  // the library's backlog of five makes a burst of downloads wait a second
        _acceptor = std::thread([this] { listen_after_bind(); });
        while (!is_running()) std::this_thread::yield();
        return bound;
    }

private:
    void Serve(const httplib::Request& in, httplib::Response& out) {
        Delivery delivery = _handler(ToRequest(in, *currentStream));
        if (delivery.drop) currentStream->Close();
        Fill(out, std::move(delivery));
    }

    bool process_and_close_socket(socket_t socket) override {
        if (Admit(socket)) Converse(socket);
        const std::lock_guard lock(_mutex);
        _connections.erase(socket);
        ::close(socket);
        return true;
    }

    bool Admit(socket_t socket) {
        const std::lock_guard lock(_mutex);
        _connections.insert(socket);
        return !_stopping;
    }

    /// One request to a connection: a client would silently repeat a request that fails on a reused one.
    void Converse(socket_t socket) {
        const timeval patience{.tv_sec = 60};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        RecordingStream stream(_context.get(), socket);
        if (!stream.Accept()) return;
        currentStream = &stream;
        bool closed = false;
        process_request(stream, true, closed, nullptr);
        currentStream = nullptr;
    }

    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> _context;
    TlsListener::Handler _handler;
    std::thread _acceptor;
    std::mutex _mutex;
    std::set<socket_t> _connections;
    bool _stopping = false;
};

TlsListener::TlsListener(const Certificate& certificate, int port, Handler handler)
    : _implementation(std::make_unique<Implementation>(certificate, std::move(handler))),
      _port(_implementation->Listen(port)) {}

TlsListener::~TlsListener() = default;

}  // namespace KIVO::Services
