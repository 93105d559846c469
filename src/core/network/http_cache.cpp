#include "core/network/http_cache.h"

#include "base/crypto.h"
#include "base/strings.h"
#include "engine/frame.h"

namespace KIVO::Core::Network::Caching {

HTTPCacheItem::HTTPCacheItem(Network::ResponseBody body, const std::string& cacheControl, SpecialNetworkObjectHandling)
    : TimeToLive(static_cast<float>(Time().time) + static_cast<float>(GetTimeToLiveFromCacheControl(cacheControl))),
      ResponseBody(std::move(body)) {}

bool HTTPCacheItem::IsValid() const {
    return static_cast<float>(Time().time) <= TimeToLive;
}

int HTTPCacheItem::GetTimeToLiveFromCacheControl(const std::string& cacheControl) {
    static constexpr std::string_view MARK = "max-age=";
    const size_t found = cacheControl.find(MARK);
    if (found == std::string::npos) return 0;
    size_t end = found + MARK.size();
    while (end < cacheControl.size() && cacheControl[end] >= '0' && cacheControl[end] <= '9') ++end;
    const std::string digits = cacheControl.substr(found + MARK.size(), end - found - MARK.size());
    return ParseInt(digits).value_or(0);
}

std::string HTTPCache::KeyOf(const std::string& endPoint, const std::string& credentials) {
    return credentials.empty() ? endPoint : endPoint + "\n" + ToHex(Sha256(credentials));
}

std::optional<ResponseBody> HTTPCache::GetCacheResponse(const std::string& endPoint, const std::string& credentials) {
    const std::lock_guard hold(_lock);
    const auto found = cache.find(KeyOf(endPoint, credentials));
    if (found == cache.end()) return std::nullopt;
    if (!found->second.IsValid()) {
        cache.erase(found);
        return std::nullopt;
    }
    return found->second.ResponseBody;
}

void HTTPCache::CacheResponse(const std::string& endPoint, ResponseBody body, const std::string& cacheControl,
                              SpecialNetworkObjectHandling handling, const std::string& credentials) {
    const std::lock_guard hold(_lock);
    cache.insert_or_assign(KeyOf(endPoint, credentials), HTTPCacheItem(std::move(body), cacheControl, handling));
}

}  // namespace KIVO::Core::Network::Caching
