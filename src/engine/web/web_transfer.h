#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/web/web_error.h"

namespace KIVO::Detail {

/// What a request and the client's thread share while it is in flight. The inputs are fixed before the thread sees
/// the transfer; the outcome belongs to the thread until `finished` is set, and to the main thread after.
struct WebTransfer {
    // Inputs.
    std::string method;
    std::string url;
    std::vector<std::string> headerLines;  ///< "Name: value"
    std::string body;
    bool hasBody = false;
    int64_t timeoutMilliseconds = 0;  ///< 0: none
    std::chrono::milliseconds stallTimeout{0};
    int64_t maxBodyBytes = 0;
    int redirectLimit = 0;
    bool allowFileUrls = false;
    std::string extraCaFile;
    std::string userAgent;

    // Set by the main thread.
    std::atomic<bool> abortRequested = false;

    // Progress, written by the client's thread at any time.
    std::atomic<int64_t> received = 0, receiveTotal = 0, sent = 0, sendTotal = 0;

    // The outcome.
    std::atomic<bool> finished = false;
    WebError error = WebError::None;
    std::string errorText;
    int status = 0;
    std::string statusLine;
    HeaderMap headers;
    std::string responseBody;
    std::string finalUrl;
};

}  // namespace KIVO::Detail
