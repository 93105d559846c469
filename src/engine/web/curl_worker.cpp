/*
 * Runs web transfers on one thread of its own through libcurl's multi interface. `Add` queues a
 * transfer under the mutex and wakes the thread; `TakeNew` gives it an easy handle, and libcurl's
 * callbacks then fill in the body, headers and progress. `Finish` writes the outcome and sets
 * `finished`, whether libcurl ended the transfer or the loop in `Run` found it aborted or stalled.
 * The easy handles are set up, driven and freed on that thread; other threads only queue, wake and
 * stop.
 */
#include "engine/web/curl_worker.h"

#include <chrono>

#include <curl/curl.h>
#include <fmt/format.h>

#include "base/files.h"
#include "base/strings.h"
#include "engine/web/web_transfer.h"

namespace KIVO::Detail {

namespace {

using Clock = std::chrono::steady_clock;

/// How often the thread looks at the stall clocks when no socket wakes it.
constexpr int POLL_MILLISECONDS = 50;

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

/// Whether the connection ended early: after an answer began that is a cut body, before it a failed connection.
bool IsBrokenConnection(CURLcode code) {
    return code == CURLE_PARTIAL_FILE || code == CURLE_RECV_ERROR || code == CURLE_GOT_NOTHING ||
           code == CURLE_SEND_ERROR;
}

// `answerBegan` tells apart the two meanings of a lost connection: `CURLE_RECV_ERROR` after a
// status line is `Incomplete`, before one `ConnectionFailed`.
WebError ErrorOf(CURLcode code, bool answerBegan) {
    switch (code) {
        case CURLE_OK: return WebError::None;
        case CURLE_OPERATION_TIMEDOUT: return WebError::TimedOut;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE: return WebError::Certificate;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR: return WebError::ConnectionFailed;
        case CURLE_FILESIZE_EXCEEDED: return WebError::TooLarge;
        case CURLE_TOO_MANY_REDIRECTS: return WebError::TooManyRedirects;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return WebError::BadUrl;
        case CURLE_FILE_COULDNT_READ_FILE: return WebError::FileNotFound;
        default:
            if (IsBrokenConnection(code)) return answerBegan ? WebError::Incomplete : WebError::ConnectionFailed;
            return WebError::Other;
    }
}

}  // namespace

// One transfer in progress with the libcurl objects that it owns. The handle and the callbacks
// keep its address, so it can be neither copied nor moved.
struct CurlWorker::Running {
    explicit Running(std::shared_ptr<WebTransfer> transfer)
        : transfer(std::move(transfer)), easy(curl_easy_init()), lastActivity(Clock::now()) {}
    ~Running() {
        // The handle goes first, as it refers to the header list until then. It must have left the
        // multi handle by now.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    void Moved() { lastActivity = Clock::now(); }

    std::shared_ptr<WebTransfer> transfer;
    CURL* easy;
    curl_slist* headers = nullptr;
    // libcurl writes its message here while the transfer runs, so the buffer has to live as long
    // as the handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    /// Set where a callback ended the transfer for a reason of ours.
    WebError stoppedFor = WebError::None;
    Clock::time_point lastActivity;
    // Bytes received and sent at the last progress call, to tell whether anything moved since.
    int64_t lastCount = 0;
};

namespace {

size_t TakeBody(char* data, size_t size, size_t count, void* user) {
    auto& running = *static_cast<CurlWorker::Running*>(user);
    WebTransfer& transfer = *running.transfer;
    const size_t bytes = size * count;
    // Checked before appending, so the body never grows past the limit: with 900 bytes held and a
    // limit of 1000, a piece of 200 is refused whole. A limit of 0 means none.
    if (transfer.maxBodyBytes > 0 && transfer.responseBody.size() + bytes > size_t(transfer.maxBodyBytes)) {
        running.stoppedFor = WebError::TooLarge;
        // Taking fewer bytes than were offered makes libcurl fail the transfer, with a write error
        // that says nothing of the size; `stoppedFor` keeps the real reason.
        return 0;
    }
    transfer.responseBody.append(data, bytes);
    running.Moved();
    return bytes;
}

// Called by libcurl once for each header line, the status line and the closing blank line
// included; the blank one matches neither branch.
size_t TakeHeader(char* data, size_t size, size_t count, void* user) {
    auto& running = *static_cast<CurlWorker::Running*>(user);
    WebTransfer& transfer = *running.transfer;
    const std::string line = Trim(std::string_view(data, size * count));
    running.Moved();
    if (line.starts_with("HTTP/")) {
        // A new answer: after a redirect or an interim 100, only the last one counts.
        transfer.statusLine = line;
        transfer.headers.Clear();
    } else if (const size_t colon = line.find(':'); colon != std::string::npos && colon > 0) {
        const std::string name = line.substr(0, colon);
        const std::string value = Trim(std::string_view(line).substr(colon + 1));
        // Repeated headers are joined in order of arrival: `Vary: A` and then `Vary: B` give "A,
        // B".
        if (std::string* earlier = transfer.headers.Find(name)) {
            *earlier += ", " + value;
        } else {
            transfer.headers.Set(name, value);
        }
    }
    // The untrimmed size, since any other count makes libcurl end the transfer with an error.
    return size * count;
}

int TakeProgress(void* user, curl_off_t receiveTotal, curl_off_t received, curl_off_t sendTotal, curl_off_t sent) {
    auto& running = *static_cast<CurlWorker::Running*>(user);
    WebTransfer& transfer = *running.transfer;
    transfer.received = received;
    transfer.receiveTotal = receiveTotal;
    transfer.sent = sent;
    // A total of 0 means unknown or nothing to send, and leaves the earlier figure alone.
    if (sendTotal > 0) transfer.sendTotal = sendTotal;
    // libcurl calls this on an idle transfer too, so only a changed sum restarts the stall clock.
    if (received + sent != running.lastCount) {
        running.lastCount = received + sent;
        running.Moved();
    }
    if (transfer.abortRequested) {
        running.stoppedFor = WebError::Aborted;
        // Anything but 0 makes libcurl end the transfer.
        return 1;
    }
    return 0;
}

}  // namespace

CurlWorker::CurlWorker() {
    // The global set-up is for the whole process and has to come before any handle, however many
    // workers there are.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
    // Started last, because `Run` uses the multi handle at once.
    _thread = std::thread([this] { Run(); });
}

CurlWorker::~CurlWorker() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // Cuts the poll short so that the thread sees `_stopping` at once. The multi handle may go
    // only after the join, as the thread uses it to the end.
    curl_multi_wakeup(Multi(_multi));
    _thread.join();
    curl_multi_cleanup(Multi(_multi));
}

void CurlWorker::Add(std::shared_ptr<WebTransfer> transfer) {
    {
        const std::lock_guard lock(_mutex);
        _incoming.push_back(std::move(transfer));
    }
    // A wake-up that comes while the thread isn't polling isn't lost: the next poll returns at
    // once.
    curl_multi_wakeup(Multi(_multi));
}

void CurlWorker::Wake() {
    curl_multi_wakeup(Multi(_multi));
}

// Joins libcurl's default certificates, where it names a file of them, with those of `extraFile`,
// as the blob option replaces the defaults instead of adding to them. The result is kept by file
// name, so each file is read once; one that can't be read counts as empty and isn't tried again.
const std::string& CurlWorker::CaBundle(const std::string& extraFile) {
    auto [entry, added] = _caBundles.try_emplace(extraFile);
    if (added) {
        const curl_version_info_data* version = curl_version_info(CURLVERSION_NOW);
        if (version->cainfo) entry->second = TryReadFile(version->cainfo).value_or("");
        entry->second += "\n" + TryReadFile(extraFile).value_or("");
    }
    return entry->second;
}

void CurlWorker::TakeNew(std::vector<std::unique_ptr<Running>>& running) {
    std::vector<std::shared_ptr<WebTransfer>> incoming;
    {
        const std::lock_guard lock(_mutex);
        // Takes the whole queue in one swap, so that `Add` doesn't wait while the handles are set
        // up.
        incoming.swap(_incoming);
    }
    for (auto& transfer : incoming) {
        // Allocated on its own, so that the pointers given to libcurl below stay good when the
        // vector grows.
        auto& added = *running.emplace_back(std::make_unique<Running>(std::move(transfer)));
        const WebTransfer& t = *added.transfer;
        CURL* easy = added.easy;

        // Lets `Run` find its way back from a finished handle to this object.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &added);
        curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
        // Keeps libcurl from using signals for its timeouts, which doesn't go with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, added.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, t.allowFileUrls ? "http,https,file" : "http,https");
        // Narrower than the line above: even where file URLs are allowed, a web server can't
        // redirect to one.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, t.redirectLimit > 0 ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(t.redirectLimit));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!t.extraCaFile.empty()) {
            const std::string& bundle = CaBundle(t.extraCaFile);
            // `NOCOPY` leaves the bytes where they are, so the bundle must stay unchanged in
            // `_caBundles` while the handle is in use. The small struct itself is copied.
            curl_blob blob{const_cast<char*>(bundle.data()), bundle.size(), CURL_BLOB_NOCOPY};
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
        }
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, t.userAgent.c_str());
        if (t.timeoutMilliseconds > 0)
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(t.timeoutMilliseconds));
        // Refuses early when the server announces a length that is too large; `TakeBody` counts
        // what arrives, for answers that announce none or that grow when decompressed.
        if (t.maxBodyBytes > 0) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.maxBodyBytes));

        const bool sendsBody = t.hasBody || t.method == "POST" || t.method == "PUT";
        // Comes first, so a HEAD request sends no body even if it has one.
        if (t.method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (sendsBody) {
            // The size is given outright, so a body may hold zero bytes or be empty.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.body.size()));
            // libcurl doesn't copy the body; it has to stay unchanged in the transfer, which
            // `Running` keeps alive.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.data());
            // The body option makes the request a POST; any other method only replaces the word in
            // the request line.
            if (t.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.method.c_str());
        } else if (t.method != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.method.c_str());
        }

        // No waiting for "100 Continue" before a body.
        added.headers = curl_slist_append(added.headers, "Expect:");
        for (const std::string& line : t.headerLines) added.headers = curl_slist_append(added.headers, line.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, added.headers);

        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, TakeBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &added);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, TakeHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &added);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, TakeProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &added);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

        curl_multi_add_handle(Multi(_multi), easy);
    }
}

// Called once for each transfer that ends, from the two places in `Run`.
void CurlWorker::Finish(Running& running, int curlCode) {
    WebTransfer& transfer = *running.transfer;
    const auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    curl_easy_getinfo(running.easy, CURLINFO_RESPONSE_CODE, &status);
    const char* url = nullptr;
    curl_easy_getinfo(running.easy, CURLINFO_EFFECTIVE_URL, &url);
    transfer.finalUrl = url ? url : transfer.url;
    transfer.status = static_cast<int>(status);

    // Our own reason goes before libcurl's code, which knows only that a callback refused: a body
    // over the limit would otherwise come out as `Other`.
    transfer.error =
        running.stoppedFor != WebError::None ? running.stoppedFor : ErrorOf(code, !transfer.statusLine.empty());
    if (transfer.error == WebError::None) {
        // A file that was read has no status of its own.
        if (transfer.status == 0) transfer.status = 200;
    } else if (running.stoppedFor == WebError::Aborted) {
        transfer.errorText = "The request was aborted";
    } else if (running.stoppedFor == WebError::Stalled) {
        transfer.errorText = fmt::format("Nothing moved for {} ms", transfer.stallTimeout.count());
    } else if (running.stoppedFor == WebError::TooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        transfer.errorText = fmt::format("The body is larger than {} bytes", transfer.maxBodyBytes);
    } else {
        transfer.errorText = running.errorBuffer[0] ? running.errorBuffer : curl_easy_strerror(code);
    }
    // Has to happen before `Running` is destroyed, which frees the handle.
    curl_multi_remove_handle(Multi(_multi), running.easy);
    // Set last: whoever waits for it on another thread may read the result as soon as it is true.
    transfer.finished = true;
}

// Each round takes in new transfers, lets libcurl move data, finishes those that are done, then
// those aborted or stalled, and sleeps until a socket or a wake-up needs it.
void CurlWorker::Run() {
    std::vector<std::unique_ptr<Running>> running;
    for (;;) {
        {
            const std::lock_guard lock(_mutex);
            if (_stopping) break;
        }
        TakeNew(running);
        int active = 0;
        curl_multi_perform(Multi(_multi), &active);

        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Running* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            // The result is passed by value, since `Finish` removes the handle and the message
            // isn't valid after that.
            Finish(*done, message->data.result);
        }

        // Aborts and stalls that no callback saw, because nothing woke the transfer.
        const Clock::time_point now = Clock::now();
        for (const auto& each : running) {
            WebTransfer& transfer = *each->transfer;
            // Those finished just above are still in the list and mustn't be finished twice.
            if (transfer.finished) continue;
            if (transfer.abortRequested) {
                each->stoppedFor = WebError::Aborted;
            } else if (transfer.stallTimeout.count() > 0 && now - each->lastActivity > transfer.stallTimeout) {
                each->stoppedFor = WebError::Stalled;
            } else {
                continue;
            }
            // The code is only a filler here, as `stoppedFor` decides the error and its text.
            Finish(*each, CURLE_ABORTED_BY_CALLBACK);
        }
        // Drops the `Running` objects, and their handles with them, only after both loops are
        // through with them.
        std::erase_if(running, [](const auto& each) { return each->transfer->finished.load(); });

        // Waits at most 50 ms, so a stall is noticed about that much after its timeout even if no
        // socket stirs.
        curl_multi_poll(Multi(_multi), nullptr, 0, POLL_MILLISECONDS, nullptr);
    }
    // What still runs at the stop must leave the multi handle before the vector frees the easy
    // handles.
    for (const auto& each : running) curl_multi_remove_handle(Multi(_multi), each->easy);
}

}  // namespace KIVO::Detail
