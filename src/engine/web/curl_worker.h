#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace KIVO::Detail {

struct WebTransfer;

/// A thread that runs every transfer on one libcurl multi handle, waiting on their sockets so that it takes no time
/// while nothing moves. Transfers come in through `Add` and leave by setting their `finished` flag.
class CurlWorker {
public:
    CurlWorker();
    /// Ends the transfers that are still running, without finishing them, and joins the thread.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    void Add(std::shared_ptr<WebTransfer> transfer);
    /// Makes the thread look at the abort flags now.
    void Wake();

    /// One transfer on the thread; public for libcurl's callbacks.
    struct Running;

private:
    void Run();
    void TakeNew(std::vector<std::unique_ptr<Running>>& running);
    void Finish(Running& running, int curlCode);

    /// The system's certificates and an extra file, as one PEM text for each extra file; used by the thread only.
    const std::string& CaBundle(const std::string& extraFile);

    void* _multi = nullptr;  ///< CURLM, kept out of the header
    std::map<std::string, std::string> _caBundles;
    std::mutex _mutex;
    std::vector<std::shared_ptr<WebTransfer>> _incoming;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace KIVO::Detail
