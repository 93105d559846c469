#pragma once

#include <string_view>

namespace KIVO {

/// Why a web request ended without a complete exchange.
enum class WebError {
    None,
    /// By `WebRequest::Abort`, or because the engine ended first.
    Aborted,
    /// The whole exchange took longer than its time-out.
    TimedOut,
    /// Not a byte moved for the stall time-out.
    Stalled,
    /// The server's certificate is not trusted, or not for that host.
    Certificate,
    /// The host was not found, refused the connection, or the network is down.
    ConnectionFailed,
    /// The connection closed before the whole answer had come: a cut body.
    Incomplete,
    /// The body went past the request's size limit.
    TooLarge,
    TooManyRedirects,
    /// A malformed URL, or a scheme that this request may not use, such as file:// where it was not allowed.
    BadUrl,
    /// A file:// URL that names no readable file.
    FileNotFound,
    /// Anything else that broke the exchange; the error text tells.
    Other,
};

/// "None", "Aborted", ... as in the code.
std::string_view WebErrorName(WebError error);

}  // namespace KIVO
