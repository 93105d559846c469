#include "core/utilities/uri_extension.h"

#include "base/strings.h"

namespace KIVO::Core::Extensions {
namespace {

bool IsSchemeCharacter(char c, bool first) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return letter;
    return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

UriParts UriParts::Parse(std::string_view text) {
    const auto fail = [&](const std::string& why) { throw UriFormatException("Invalid URI: " + why); };
    if (text.empty()) fail("The URI is empty.");
    for (const unsigned char c : text) {
        if (c <= ' ' || c == 0x7f) fail("The URI holds a blank or a control character.");
    }
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) fail("The format of the URI could not be determined.");
    for (size_t i = 0; i < colon; ++i) {
        if (!IsSchemeCharacter(text[i], i == 0)) fail("The URI scheme is not valid.");
    }
    UriParts parts;
    parts.scheme = ToLowerAscii(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);
    if (const size_t hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(rest.substr(hash));
        rest = rest.substr(0, hash);
    }
    if (const size_t question = rest.find('?'); question != std::string_view::npos) {
        parts.query = std::string(rest.substr(question));
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        parts.authority = std::string(rest.substr(0, slash));
        parts.path = slash == std::string_view::npos ? "" : std::string(rest.substr(slash));
        std::string_view host = parts.authority;
        if (const size_t at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
        if (host.starts_with("[")) {
            const size_t close = host.find(']');
            if (close == std::string_view::npos) fail("Invalid URI: The hostname could not be parsed.");
            host = host.substr(0, close + 1);
        } else if (const size_t port = host.find(':'); port != std::string_view::npos) {
            if (!ParseInt(host.substr(port + 1)) && port + 1 != host.size()) fail("Invalid port specified.");
            host = host.substr(0, port);
        }
        parts.host = ToLowerAscii(host);
    } else {
        parts.path = std::string(rest);
    }
    if ((parts.scheme == "http" || parts.scheme == "https") && parts.host.empty()) {
        fail("The hostname could not be parsed.");
    }
    return parts;
}

std::string UriParts::WithoutQuery() const {
    std::string text = scheme + ":";
    if (!authority.empty() || scheme == "file" || scheme == "http" || scheme == "https") text += "//" + authority;
    if (!authority.empty() && path.empty()) return text + "/";
    return text + path;
}

namespace URIExtension {

std::vector<std::pair<std::string, std::string>> GetQueryParameters(const std::string& uri) {
    const UriParts parts = UriParts::Parse(uri);
    std::vector<std::pair<std::string, std::string>> pairs;
    if (parts.query.size() <= 1) return pairs;
    for (const std::string& piece : Split(std::string_view(parts.query).substr(1), '&')) {
        const std::vector<std::string> halves = Split(piece, '=');
        if (halves.size() == 2) pairs.emplace_back(halves[0], halves[1]);
    }
    return pairs;
}

std::string AddOrUpdateValueForQueryParameter(const std::string& uri, const std::string& key,
                                              const std::string& value) {
    const UriParts parts = UriParts::Parse(uri);
    if (parts.query.size() <= 1) return parts.WithoutQuery() + "?" + key + "=" + value + parts.fragment;
    auto pairs = GetQueryParameters(uri);
    std::erase_if(pairs, [&](const auto& pair) { return pair.first == key; });
    pairs.emplace_back(key, value);
    std::string query = "?";
    for (const auto& [name, text] : pairs) query += name + "=" + text + "&";
    query.pop_back();
    return parts.WithoutQuery() + query + parts.fragment;
}

bool IsValidNetworkURL(const std::string& uri) {
    const UriParts parts = UriParts::Parse(uri);
    const bool unc = parts.scheme == "file" && !parts.host.empty();
    return !parts.host.empty() && !unc;
}

bool IsSecure(const std::string& uri) {
    return UriParts::Parse(uri).scheme == "https";
}

std::string EscapeQueryPart(std::string_view text) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string escaped;
    for (const unsigned char c : text) {
        const bool plain = c > ' ' && c < 0x7f && c != '&' && c != '=' && c != '#' && c != '+' && c != '%' && c != '?';
        if (plain) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += DIGITS[c >> 4];
            escaped += DIGITS[c & 15];
        }
    }
    return escaped;
}

}  // namespace URIExtension

}  // namespace KIVO::Core::Extensions
