/*
 * Makes an asynchronous web request look like a plain function call. It sends the request, then
 * alternates short sleeps with raising the frame's publish step until the request reports that it
 * is done, and turns the outcome into a body or an error text.
 */
#include "catalog_data/rds/blocking_post.h"

#include <chrono>
#include <thread>

#include "engine/frame.h"
#include "engine/web/web_request.h"

namespace KIVO::Catalog::RDS {

std::optional<std::string> BlockingPost(const std::string& url, const std::string& body,
                                        const std::vector<std::pair<std::string, std::string>>& headers,
                                        float timeoutSeconds, std::string& errorText) {
    std::shared_ptr<WebRequest> request;
    try {
        request = WebRequest::Create("POST", url);
        for (const auto& [name, value] : headers) request->SetHeader(name, value);
        request->SetBody(body);
        request->SetTimeout(timeoutSeconds);
        request->Send();
    } catch (const std::exception& error) {
        // Reached when creating, filling or sending the request throws; a transfer that fails
        // later is seen in the request's state below.
        errorText = error.what();
        return std::nullopt;
    }
    // The transfer runs on the web thread; its outcome is handed over in the frame's publish step, run here.
    while (!request->IsDone()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Frame().publish.Raise();
    }
    if (request->IsNetworkError() || request->IsHttpError()) {
        // The request's own error text wins; without one, a status of 404 gives "HTTP 404".
        errorText = request->ErrorText().empty() ? "HTTP " + std::to_string(request->Status()) : request->ErrorText();
        return std::nullopt;
    }
    return request->Text();
}

}  // namespace KIVO::Catalog::RDS
