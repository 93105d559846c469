#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/lifetime.h"
#include "base/ordered_map.h"
#include "base/promise.h"
#include "engine/web/multipart_form.h"
#include "engine/web/web_error.h"

namespace KIVO {

namespace Detail {
struct WebTransfer;
}

/// One HTTP(S) exchange, run by the engine's web client on a thread of its own, so that no frame ever waits for the
/// network. Build it, `Send` it, and read the answer once `IsDone`: the outcome and the progress are handed over in
/// the first step of a frame, so within one frame they never change under the reader.
///
/// ```
/// auto request = WebRequest::Create("GET", url);
/// co_await request->Send();
/// if (!request->IsNetworkError() && !request->IsHttpError()) Use(request->Text());
/// ```
///
/// Always held in a `shared_ptr`; the client keeps a sent request alive until it is done. Main thread only.
class WebRequest : public Tracked, public std::enable_shared_from_this<WebRequest> {
public:
    /// Seconds without a byte in either direction after which a transfer fails as `WebError::Stalled`.
    static constexpr float DEFAULT_STALL_TIMEOUT = 30;
    /// Bytes of body beyond which a transfer fails as `WebError::TooLarge`.
    static constexpr int64_t DEFAULT_MAX_BODY_BYTES = int64_t(512) << 20;
    static constexpr int DEFAULT_REDIRECT_LIMIT = 10;

    /// Any verb, in the case it is sent in. The URL is absolute: http, https, or file where `AllowFileUrls` says so.
    static std::shared_ptr<WebRequest> Create(std::string method, std::string url);
    static std::shared_ptr<WebRequest> Get(std::string url) { return Create("GET", std::move(url)); }
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string_view contentType);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Method() const { return _method; }
    const std::string& Url() const { return _url; }

    // Until `Send`. Each throws `std::logic_error` once the request is sent.

    /// Replaces a field of the same name in any case. Throws `ArgumentException` for a name that is empty or holds
    /// anything but the characters of an HTTP token, and for a value with a line break or a NUL, which could smuggle
    /// another field or request in.
    void SetHeader(std::string_view name, std::string_view value);
    const HeaderMap& RequestHeaders() const { return _requestHeaders; }
    /// The bytes sent as the body. With a `contentType` it also sets "Content-Type".
    void SetBody(std::string bytes, std::string_view contentType = {});
    /// A multipart/form-data body, with its "Content-Type".
    void SetForm(const MultipartForm& form);
    /// Seconds for the whole exchange, redirects included; 0, the default, is no limit.
    void SetTimeout(float seconds);
    /// Seconds in which not a byte moves, connecting included; 0 is no limit.
    void SetStallTimeout(float seconds);
    /// 0 is no limit.
    void SetMaxBodyBytes(int64_t bytes);
    /// How many redirects are followed, to http and https only; with 0 a 3xx answer is the outcome itself.
    void SetRedirectLimit(int redirects);
    /// Lets this request read a file:// URL. Nothing else may.
    void AllowFileUrls(bool allow = true);
    /// A PEM file of certificates trusted beside the system's, for this request. By default that of `WebDefaults`.
    void SetExtraCaFile(std::filesystem::path file);

    /// Starts the transfer and returns this request, to be awaited by a routine. A request that was aborted before
    /// is sent nonetheless and ends as `WebError::Aborted` in the next frame. Throws `std::logic_error` when sent
    /// already, and when no engine is running.
    std::shared_ptr<WebRequest> Send();
    /// Ends the transfer: the request is done in the next frame as `WebError::Aborted`, unless it ended before.
    void Abort();
    bool IsSent() const { return _sent; }
    bool IsAborted() const { return _abortRequested; }

    /// From the frame in which the outcome was handed over.
    bool IsDone() const { return _done; }
    /// Resolves (never rejects) when the request is done, in the same step.
    Promise<> Done() const { return _donePromise; }

    /// Of the download: 0 to 1, and 1 once done. While the length of the body is unknown it stays 0.
    float DownloadProgress() const;
    float UploadProgress() const;
    int64_t BytesReceived() const { return _bytesReceived; }
    int64_t BytesSent() const { return _bytesSent; }

    // The outcome, once done.

    /// None when the exchange completed, whatever its status.
    WebError Error() const { return _error; }
    /// No complete exchange: the connection or the transfer failed, timed out or was aborted.
    bool IsNetworkError() const { return _done && _error != WebError::None; }
    /// A complete exchange whose status is 400 or above.
    bool IsHttpError() const { return _done && _error == WebError::None && _status >= 400; }
    /// The status of the last answer, or 0 when none came.
    int Status() const { return _status; }
    /// Empty on success; the reason for a network error, or the status line for an HTTP error.
    const std::string& ErrorText() const { return _errorText; }
    /// The fields of the last answer. A field that came more than once holds its values joined by ", ".
    const HeaderMap& ResponseHeaders() const { return _responseHeaders; }
    std::optional<std::string> ResponseHeader(std::string_view name) const;
    /// The body as it came, also of an error answer: text, or the bytes of a picture or an archive.
    const std::string& Body() const { return _body; }
    const std::string& Text() const { return _body; }
    /// The URL of the last answer, after redirects.
    const std::string& FinalUrl() const { return _finalUrl; }

private:
    friend class WebClient;
    WebRequest(std::string method, std::string url);
    void RequireUnsent() const;
    /// Called by the client in the frame's first step.
    void TakeProgress(int64_t received, int64_t receiveTotal, int64_t sent, int64_t sendTotal);
    void Finish(Detail::WebTransfer& transfer);

    std::string _method;
    std::string _url;
    HeaderMap _requestHeaders;
    std::string _requestBody;
    bool _hasBody = false;
    float _timeout = 0;
    float _stallTimeout;
    int64_t _maxBodyBytes;
    int _redirectLimit = DEFAULT_REDIRECT_LIMIT;
    bool _allowFileUrls = false;
    std::optional<std::filesystem::path> _extraCaFile;

    bool _sent = false;
    bool _abortRequested = false;
    bool _done = false;
    Promise<> _donePromise;
    std::shared_ptr<Detail::WebTransfer> _transfer;  ///< shared with the client's thread while in flight

    int64_t _bytesReceived = 0, _receiveTotal = 0, _bytesSent = 0, _sendTotal = 0;
    WebError _error = WebError::None;
    int _status = 0;
    std::string _errorText;
    HeaderMap _responseHeaders;
    std::string _body;
    std::string _finalUrl;
};

/// What every request starts with. Set it before the requests are made: `WebDefaults().extraCaFile = file;`.
struct WebRequestDefaults {
    /// Trusted beside the system's certificates; empty for none. This is how a test or a local server's
    /// self-made certificate is trusted, since verification is never turned off.
    std::filesystem::path extraCaFile;
    float stallTimeout = WebRequest::DEFAULT_STALL_TIMEOUT;
    int64_t maxBodyBytes = WebRequest::DEFAULT_MAX_BODY_BYTES;
    std::string userAgent = "KivoCatalog";
};

/// The running engine's defaults.
WebRequestDefaults& WebDefaults();

}  // namespace KIVO
