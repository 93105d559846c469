#include "base/uri.h"

#include <memory>

#include <curl/curl.h>
#include <fmt/format.h>

#include "base/strings.h"

namespace KIVO {

namespace {

struct HandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using Handle = std::unique_ptr<CURLU, HandleDeleter>;

// Any scheme, not only those that libcurl can fetch; spaces and bytes beyond ASCII are escaped rather than refused.
constexpr unsigned int PARSE_FLAGS = CURLU_NON_SUPPORT_SCHEME | CURLU_URLENCODE;

std::string Part(CURLU* handle, CURLUPart part, unsigned int flags = 0) {
    char* text = nullptr;
    if (curl_url_get(handle, part, &text, flags) != CURLUE_OK || !text) return "";
    std::string result = text;
    curl_free(text);
    return result;
}

void Set(CURLU* handle, std::string_view text) {
    // libcurl reads a C string: a NUL inside would cut the text short unseen.
    if (text.find('\0') != std::string_view::npos) throw UriFormatException("A URI cannot hold a NUL byte");
    const CURLUcode code = curl_url_set(handle, CURLUPART_URL, std::string(text).c_str(), PARSE_FLAGS);
    if (code != CURLUE_OK) {
        throw UriFormatException(fmt::format("'{}' is no valid URI: {}", text, curl_url_strerror(code)));
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Uri Uri::Parse(std::string_view text) {
    const Handle handle(curl_url());
    Set(handle.get(), Trim(text));
    return FromHandle(handle.get());
}

std::optional<Uri> Uri::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const UriFormatException&) {
        return std::nullopt;
    }
}

Uri Uri::Resolve(std::string_view reference) const {
    const Handle handle(curl_url());
    Set(handle.get(), _text);
    Set(handle.get(), Trim(reference));
    return FromHandle(handle.get());
}

Uri Uri::FromHandle(void* opaque) {
    auto* handle = static_cast<CURLU*>(opaque);
    Uri uri;
    uri._text = Part(handle, CURLUPART_URL);
    uri._scheme = ToLowerAscii(Part(handle, CURLUPART_SCHEME));
    uri._host = Part(handle, CURLUPART_HOST);
    uri._port = ParseInt(Part(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT)).value_or(-1);
    uri._path = Part(handle, CURLUPART_PATH);
    const std::string query = Part(handle, CURLUPART_QUERY);
    if (!query.empty()) uri._query = "?" + query;
    const std::string fragment = Part(handle, CURLUPART_FRAGMENT);
    if (!fragment.empty()) uri._fragment = "#" + fragment;
    return uri;
}

std::string Uri::EscapeDataString(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            escaped += c;
        } else {
            escaped += fmt::format("%{:02X}", byte);
        }
    }
    return escaped;
}

std::string Uri::UnescapeDataString(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const int high = i + 2 < text.size() && text[i] == '%' ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            plain += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

}  // namespace KIVO
