#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/network/http_response.h"
#include "core/network/network_constants.h"

namespace KIVO::Core::Network::Caching {

/// One kept body and the frame-clock second up to which it may be served.
struct HTTPCacheItem {
    HTTPCacheItem(ResponseBody body, const std::string& cacheControl, SpecialNetworkObjectHandling handling);

    /// While the frame clock is at or below `TimeToLive`.
    bool IsValid() const;
    /// The number after the first "max-age=", in whole seconds; 0 without one.
    static int GetTimeToLiveFromCacheControl(const std::string& cacheControl);

    float TimeToLive = 0;  ///< seconds of the frame clock
    ResponseBody ResponseBody;
};

/// Successful, cacheable answers, kept in memory for as long as their Cache-Control allows on the frame clock. The key
/// is the full address; an answer to a signed request is also keyed by a digest of its credentials, so it is never
/// served to a request signed with another token. No size limit: entries go when a look-up finds them expired.
class HTTPCache {
public:
    /// The kept body, or nothing; an expired entry is dropped by the look-up that finds it.
    std::optional<ResponseBody> GetCacheResponse(const std::string& endPoint, const std::string& credentials = "");
    /// Replaces an entry of the same key.
    void CacheResponse(const std::string& endPoint, ResponseBody body, const std::string& cacheControl,
                       SpecialNetworkObjectHandling handling, const std::string& credentials = "");

private:
    static std::string KeyOf(const std::string& endPoint, const std::string& credentials);

    std::mutex _lock;
    std::unordered_map<std::string, HTTPCacheItem> cache;
};

}  // namespace KIVO::Core::Network::Caching
