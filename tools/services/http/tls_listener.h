#pragma once

#include <functional>
#include <memory>

#include "services/http/certificate.h"
#include "services/http/message.h"

namespace KIVO::Services {

/// A response and the way in which it is sent.
struct Delivery {
    Response response;
    /// When set, the body is sent in two halves and this is asked in between; it may block. On false the connection
    /// is closed without the second half.
    std::function<bool()> continueHalfway;
    /// Closes the connection without a word.
    bool drop = false;
};

/// Speaks HTTPS on a loopback port for as long as it exists. Each connection has a thread of its own, so a request
/// that is held up delays no other.
class TlsListener {
public:
    using Handler = std::function<Delivery(Request)>;

    /// Port 0 takes a free one. Throws when the port is taken.
    TlsListener(const Certificate& certificate, int port, Handler handler);
    ~TlsListener();

    int Port() const { return _port; }

private:
    class Implementation;
    std::unique_ptr<Implementation> _implementation;
    int _port = 0;
};

}  // namespace KIVO::Services
