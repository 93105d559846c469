#include "services/http/message.h"

#include <algorithm>
#include <cctype>

namespace KIVO::Services {

std::optional<std::string> Request::Header(std::string_view name) const {
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    for (const auto& [key, value] : headers) {
        if (std::ranges::equal(key, name, {}, lower, lower)) return value;
    }
    return std::nullopt;
}

std::optional<std::string> Request::Parameter(const std::string& name) const {
    const auto [first, end] = parameters.equal_range(name);
    if (first == end) return std::nullopt;
    return first->second;
}

std::vector<std::string> Request::HeaderNames() const {
    std::vector<std::string> names;
    for (const auto& header : headers) names.push_back(header.first);
    return names;
}

Response Response::With(std::string name, std::string value) const {
    Response extended = *this;
    extended.headers.emplace_back(std::move(name), std::move(value));
    return extended;
}

}  // namespace KIVO::Services
