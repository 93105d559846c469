/*
 * Collects the settings of one HTTP exchange, checks them, and copies them into a transfer record
 * that the client's thread works on. Setters work only until the request is sent. From then on the
 * client feeds progress back and finally moves the outcome out of the record, after which the
 * request answers from its own fields and the record is let go.
 */
#include "engine/web/web_request.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/web/web_client.h"
#include "engine/web/web_transfer.h"

namespace KIVO {

namespace {

/// The characters of an HTTP token, which a field name is made of.
bool IsTokenCharacter(unsigned char c) {
    static constexpr std::string_view OTHERS = "!#$%&'*+-.^_`|~";
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           OTHERS.find(static_cast<char>(c)) != std::string_view::npos;
}

// An unknown total of 0 gives 0 instead of a division by zero; 50 of 200 gives 0.25. The clamp
// keeps a count beyond its total at 1.
float Fraction(int64_t done, int64_t total) {
    return total > 0 ? std::clamp(static_cast<float>(done) / static_cast<float>(total), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

WebRequestDefaults& WebDefaults() {
    return EngineLocal<WebRequestDefaults>();
}

std::string_view WebErrorName(WebError error) {
    switch (error) {
        case WebError::None: return "None";
        case WebError::Aborted: return "Aborted";
        case WebError::TimedOut: return "TimedOut";
        case WebError::Stalled: return "Stalled";
        case WebError::Certificate: return "Certificate";
        case WebError::ConnectionFailed: return "ConnectionFailed";
        case WebError::Incomplete: return "Incomplete";
        case WebError::TooLarge: return "TooLarge";
        case WebError::TooManyRedirects: return "TooManyRedirects";
        case WebError::BadUrl: return "BadUrl";
        case WebError::FileNotFound: return "FileNotFound";
        case WebError::Other: return "Other";
    }
    return "Other";
}

std::shared_ptr<WebRequest> WebRequest::Create(std::string method, std::string url) {
    // The constructor is private, so `make_shared` cannot reach it. The request must be owned by a
    // `shared_ptr` because `Send` calls `shared_from_this`.
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(method), std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string_view contentType) {
    auto request = Create("POST", std::move(url));
    request->SetBody(std::move(body), contentType);
    return request;
}

// The two limits are copied from the defaults here, so a later change of the defaults does not
// reach this request. Without a running engine there are no defaults to ask, and the constants
// stand in.
WebRequest::WebRequest(std::string method, std::string url)
    : _method(std::move(method)),
      _url(std::move(url)),
      _stallTimeout(Engine::IsRunning() ? WebDefaults().stallTimeout : DEFAULT_STALL_TIMEOUT),
      _maxBodyBytes(Engine::IsRunning() ? WebDefaults().maxBodyBytes : DEFAULT_MAX_BODY_BYTES) {
    if (_method.empty() || !std::ranges::all_of(_method, IsTokenCharacter)) {
        throw ArgumentException(fmt::format("'{}' is no HTTP method", _method));
    }
}

WebRequest::~WebRequest() = default;

void WebRequest::RequireUnsent() const {
    if (_sent) throw std::logic_error("The web request has been sent already");
}

void WebRequest::SetHeader(std::string_view name, std::string_view value) {
    RequireUnsent();
    if (name.empty() || !std::ranges::all_of(name, IsTokenCharacter)) {
        throw ArgumentException(fmt::format("'{}' is no header name", name));
    }
    // The length 3 keeps the NUL among the characters searched for.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        throw ArgumentException(fmt::format("The value of the header '{}' holds a line break", name));
    }
    _requestHeaders.Set(std::string(name), std::string(value));
}

void WebRequest::SetBody(std::string bytes, std::string_view contentType) {
    RequireUnsent();
    // Set before the body, so that a content type that is refused leaves the old body in place. An
    // empty one leaves an earlier "Content-Type" field as it is.
    if (!contentType.empty()) SetHeader("Content-Type", contentType);
    _requestBody = std::move(bytes);
    _hasBody = true;
}

void WebRequest::SetForm(const MultipartForm& form) {
    SetBody(form.Encode(), form.ContentType());
}

void WebRequest::SetTimeout(float seconds) {
    RequireUnsent();
    // A negative time counts as 0, which means no limit; the setters below treat negative numbers
    // alike.
    _timeout = std::max(seconds, 0.0f);
}

void WebRequest::SetStallTimeout(float seconds) {
    RequireUnsent();
    _stallTimeout = std::max(seconds, 0.0f);
}

void WebRequest::SetMaxBodyBytes(int64_t bytes) {
    RequireUnsent();
    _maxBodyBytes = std::max<int64_t>(bytes, 0);
}

void WebRequest::SetRedirectLimit(int redirects) {
    RequireUnsent();
    _redirectLimit = std::max(redirects, 0);
}

void WebRequest::AllowFileUrls(bool allow) {
    RequireUnsent();
    _allowFileUrls = allow;
}

void WebRequest::SetExtraCaFile(std::filesystem::path file) {
    RequireUnsent();
    _extraCaFile = std::move(file);
}

std::shared_ptr<WebRequest> WebRequest::Send() {
    RequireUnsent();
    // Fetched before anything is changed, so that a throw for want of an engine leaves the request
    // unsent.
    WebClient& client = WebClient::Current();
    const WebRequestDefaults& defaults = WebDefaults();

    auto transfer = std::make_shared<Detail::WebTransfer>();
    transfer->method = _method;
    transfer->url = _url;
    for (const auto& [name, value] : _requestHeaders) {
        // libcurl reads "Name:" as "leave this field out" and "Name;" as the field with an empty value.
        transfer->headerLines.push_back(value.empty() ? name + ";" : name + ": " + value);
    }
    transfer->body = _requestBody;
    transfer->hasBody = _hasBody;
    // Seconds become whole milliseconds, the rest cut off: 2.5 gives 2500.
    transfer->timeoutMilliseconds = static_cast<int64_t>(_timeout * 1000);
    transfer->stallTimeout = std::chrono::milliseconds(static_cast<int64_t>(_stallTimeout * 1000));
    transfer->maxBodyBytes = _maxBodyBytes;
    transfer->redirectLimit = _redirectLimit;
    transfer->allowFileUrls = _allowFileUrls;
    // A file set on the request wins over the default, even an empty path, which then means no
    // extra file. Unlike the two limits, this default and the user agent are read at sending.
    transfer->extraCaFile = _extraCaFile.value_or(defaults.extraCaFile).string();
    transfer->userAgent = defaults.userAgent;
    // Carries over an abort asked for before sending, when there was no transfer yet to mark.
    transfer->abortRequested = _abortRequested;
    transfer->sendTotal = _hasBody ? static_cast<int64_t>(_requestBody.size()) : 0;

    // Must be set before `Start`, which passes this record on to the thread.
    _transfer = transfer;
    _sent = true;
    client.Start(shared_from_this());
    return shared_from_this();
}

void WebRequest::Abort() {
    // Repeated calls, and calls after the outcome was handed over, do nothing.
    if (_done || _abortRequested) return;
    _abortRequested = true;
    if (_transfer) {
        // The flag is raised before the wake-up, so that the woken thread finds it. Before `Send`
        // there is no transfer, and only the request's own flag is kept.
        _transfer->abortRequested = true;
        WebClient::Current().Wake();
    }
}

float WebRequest::DownloadProgress() const {
    // Done counts as 1 even if the exchange failed, so a progress display always reaches its end.
    return _done ? 1.0f : Fraction(_bytesReceived, _receiveTotal);
}

float WebRequest::UploadProgress() const {
    return _done ? 1.0f : Fraction(_bytesSent, _sendTotal);
}

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
    const std::string* value = _responseHeaders.Find(std::string(name));
    return value ? std::optional(*value) : std::nullopt;
}

void WebRequest::TakeProgress(int64_t received, int64_t receiveTotal, int64_t sent, int64_t sendTotal) {
    _bytesReceived = received;
    _receiveTotal = receiveTotal;
    _bytesSent = sent;
    _sendTotal = sendTotal;
}

// Runs on the main thread once the client's thread has let go of the outcome, which is why the
// strings can be moved out without a lock.
void WebRequest::Finish(Detail::WebTransfer& transfer) {
    TakeProgress(transfer.received, transfer.receiveTotal, transfer.sent, transfer.sendTotal);
    _error = transfer.error;
    _status = transfer.status;
    _errorText = std::move(transfer.errorText);
    // A completed exchange has no error text of its own, so a status such as 404 reports its
    // status line. A network error keeps its own text, whatever the status.
    if (_error == WebError::None && _status >= 400) _errorText = transfer.statusLine;
    _responseHeaders = std::move(transfer.headers);
    _body = std::move(transfer.responseBody);
    _finalUrl = std::move(transfer.finalUrl);
    _done = true;
    // Comes last: this may free the record that `transfer` refers to, so neither this method nor
    // its caller may use it afterwards.
    _transfer.reset();
}

}  // namespace KIVO
