/*
 * Sends one blocking HTTPS request with libcurl and gathers the answer, head and body apart, into
 * a Reply.
 */
#include "services/client.h"

#include <curl/curl.h>

namespace KIVO::Testing {
namespace {

size_t Append(char* bytes, size_t, size_t count, void* text) {
    static_cast<std::string*>(text)->append(bytes, count);
    return count;
}

}  // namespace

Reply Fetch(const Services::Server& server, const std::string& target, const std::vector<std::string>& headers,
            const std::optional<std::string>& body) {
    curl_slist* headerList = nullptr;
    for (const auto& header : headers) headerList = curl_slist_append(headerList, header.c_str());

    Reply reply;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, server.Url(target).c_str());
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_CAINFO, server.CertificateFile().c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    // No header callback is set, so curl passes the header lines to the write callback too, with
    // this pointer in place of the body's.
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.head);
    // curl keeps this pointer without copying the text, so the body has to outlive the transfer.
    if (body) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
    reply.complete = curl_easy_perform(curl) == CURLE_OK;

    // Stays 0 when no response came, which is how a test recognises a dropped connection.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headerList);
    return reply;
}

}  // namespace KIVO::Testing
