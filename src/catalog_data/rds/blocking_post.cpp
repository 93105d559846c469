#include "catalog_data/rds/blocking_post.h"

#include <memory>

#include <curl/curl.h>

#include "engine/engine.h"
#include "engine/web/web_request.h"

namespace KIVO::Catalog::RDS {
namespace {

size_t Append(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

}  // namespace

std::optional<std::string> BlockingPost(const std::string& url, const std::string& body,
                                        const std::vector<std::pair<std::string, std::string>>& headers,
                                        long timeoutSeconds, std::string& errorText) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        errorText = "No transfer could be made";
        return std::nullopt;
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(list, curl_slist_free_all);
    std::string received;
    char error[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    std::string caFile;
    if (Engine::IsRunning() && !WebDefaults().extraCaFile.empty()) {
        caFile = WebDefaults().extraCaFile.string();
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());
    }
    const CURLcode code = curl_easy_perform(handle);
    if (code != CURLE_OK) {
        errorText = error[0] ? error : curl_easy_strerror(code);
        return std::nullopt;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
        errorText = "HTTP " + std::to_string(status);
        return std::nullopt;
    }
    return received;
}

}  // namespace KIVO::Catalog::RDS
