/*
 * Hands sent requests to the transfer thread and, in the frame's publish step, copies progress and
 * outcomes back into them. A request stays in the list, which keeps it alive, from its start until
 * its transfer is seen finished.
 */
#include "engine/web/web_client.h"

#include <fmt/format.h>

#include "base/log.h"
#include "engine/engine_local.h"
#include "engine/frame.h"
#include "engine/web/curl_worker.h"
#include "engine/web/web_request.h"
#include "engine/web/web_transfer.h"

namespace KIVO {

WebClient& WebClient::Current() {
    return EngineLocal<WebClient>();
}

WebClient::WebClient() : _worker(std::make_unique<Detail::CurlWorker>()) {
    Frame().publish.Subscribe(_lifetime, [this] { Publish(); });
}

WebClient::~WebClient() {
    _worker.reset();  // ends every transfer and joins the thread
    for (const auto& request : _requests) {
        Detail::WebTransfer& transfer = *request->_transfer;
        // The thread has been joined, so the outcome may be written here although `finished` was
        // never set.
        if (!transfer.finished) {
            transfer.error = WebError::Aborted;
            transfer.errorText = "The engine ended before the request";
        }
        request->Finish(transfer);
    }
}

void WebClient::Start(std::shared_ptr<WebRequest> request) {
    _worker->Add(request->_transfer);
    _requests.push_back(std::move(request));
}

void WebClient::Wake() {
    _worker->Wake();
}

void WebClient::Publish() {
    // Taken out first: a `Done` step may send further requests.
    std::vector<std::shared_ptr<WebRequest>> finished;
    std::erase_if(_requests, [&](const std::shared_ptr<WebRequest>& request) {
        Detail::WebTransfer& transfer = *request->_transfer;
        if (!transfer.finished) {
            request->TakeProgress(transfer.received, transfer.receiveTotal, transfer.sent, transfer.sendTotal);
            return false;
        }
        request->Finish(transfer);
        finished.push_back(request);
        return true;
    });
    // Resolved only after the sweep, when every request that finished in this step already reads
    // as done and the list is no longer being changed.
    for (const auto& request : finished) Guarded([&] { request->_donePromise.Resolve(); });
}

}  // namespace KIVO
