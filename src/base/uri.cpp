/*
 * Turns text into a normalised URI and resolves references against it. `Parse` splits the trimmed
 * text with `Split3986`, checks and escapes the parts, removes dot segments and lets `Compose`
 * build the text that equality compares. `Resolve` joins parts of the reference and of this URI
 * into a new text and hands it to `Parse`, so a resolved URI meets the same checks. The two data
 * string functions stand apart and work on single values.
 */
#include "base/uri.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "base/strings.h"

namespace KIVO {

namespace {

// The grammar is that of RFC 3986; what the parts may hold is checked, and characters that may not stand in a URI
// as they are (spaces, bytes beyond ASCII) are percent-escaped, as browsers do.

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsUnreserved(char c) {
    return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool IsSubDelimiter(char c) {
    return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos;
}
// Returns -1 for any other character, so callers also use it as the test for a hexadecimal digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

[[noreturn]] void Fail(std::string_view text, std::string_view why) {
    throw UriFormatException(fmt::format("'{}' is no valid URI: {}", text, why));
}

/// Escapes what may not stand in a part, whose own characters beside the unreserved ones are `allowed`. An escape
/// that is there already stays; a "%" without two digits is escaped itself.
std::string EscapePart(std::string_view part, std::string_view allowed) {
    std::string escaped;
    for (size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        // The length test comes before the two look-aheads and keeps them inside the part. "%20"
        // stays, while "%2" at the end becomes "%252". Escaping a result once more changes
        // nothing, which lets `Resolve` send escaped parts through `Parse` again.
        const bool isEscape =
            c == '%' && i + 2 < part.size() && HexValue(part[i + 1]) >= 0 && HexValue(part[i + 2]) >= 0;
        if (isEscape || IsUnreserved(c) || IsSubDelimiter(c) || allowed.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            // The cast keeps bytes above 0x7F from being formatted as negative numbers: 0xC3 gives
            // "%C3".
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

/// RFC 3986, 5.2.4.
std::string RemoveDotSegments(std::string_view path) {
    std::vector<std::string> output;
    const bool absolute = path.starts_with('/');
    // The leading slash is taken off so that it makes no empty first segment, and is put back at
    // the end. "/a/b/../c" becomes "/a/c".
    const std::vector<std::string> segments = Split(absolute ? path.substr(1) : path, '/');
    for (size_t i = 0; i < segments.size(); ++i) {
        const std::string& segment = segments[i];
        const bool last = i + 1 == segments.size();
        if (segment == ".") {
            // A final "." or ".." names a directory, so an empty segment keeps the closing slash:
            // "/a/b/.." becomes "/a/".
            if (last) output.emplace_back();
        } else if (segment == "..") {
            // A ".." with nothing left to remove is dropped, so "/../a" becomes "/a".
            if (!output.empty()) output.pop_back();
            if (last) output.emplace_back();
        } else {
            output.push_back(segment);
        }
    }
    return (absolute ? "/" : "") + Join(output, "/");
}

struct Reference {
    std::optional<std::string> scheme;
    std::optional<std::string> authority;
    std::string path;
    std::optional<std::string> query;     ///< without "?"
    std::optional<std::string> fragment;  ///< without "#"
};

/// RFC 3986, appendix B: splits without judging the parts.
Reference Split3986(std::string_view text) {
    Reference reference;
    const size_t schemeEnd = text.find_first_of(":/?#");
    // A colon ends a scheme only when no "/", "?" or "#" comes before it, so "a/b:c" has none. A
    // scheme that is set has at least one character, which `Parse` relies on when it reads the
    // first.
    if (schemeEnd != std::string_view::npos && text[schemeEnd] == ':' && schemeEnd > 0) {
        reference.scheme = std::string(text.substr(0, schemeEnd));
        text.remove_prefix(schemeEnd + 1);
    }
    // The fragment is cut off before the query is looked for, because a "?" after the "#" belongs
    // to the fragment.
    if (const size_t hash = text.find('#'); hash != std::string_view::npos) {
        reference.fragment = std::string(text.substr(hash + 1));
        text = text.substr(0, hash);
    }
    if (const size_t question = text.find('?'); question != std::string_view::npos) {
        reference.query = std::string(text.substr(question + 1));
        text = text.substr(0, question);
    }
    if (text.starts_with("//")) {
        const size_t end = text.find('/', 2);
        // In "//h:1/p" the slash is at 5, so three characters from 2 give "h:1" and the path is
        // "/p". With no slash, everything after the "//" is the authority and the path is empty.
        reference.authority = std::string(text.substr(2, end == std::string_view::npos ? end : end - 2));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end);
    }
    reference.path = std::string(text);
    return reference;
}

// Expects the scheme in lower case, as `Parse` stores it before `Compose` asks.
int DefaultPort(std::string_view scheme) {
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    if (scheme == "ftp") return 21;
    return -1;
}

}  // namespace

Uri Uri::Parse(std::string_view original) {
    const std::string trimmed = Trim(original);
    for (const char c : trimmed) {
        // Trimming came first, so a line break at either end is accepted and one inside the text
        // is refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) Fail(original, "it holds a control character");
    }
    const Reference parts = Split3986(trimmed);
    if (!parts.scheme) Fail(original, "it has no scheme");
    if (!IsAlpha(parts.scheme->front()) || !std::ranges::all_of(*parts.scheme, [](char c) {
            return IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.';
        })) {
        Fail(original, "its scheme is malformed");
    }

    Uri uri;
    uri._scheme = ToLowerAscii(*parts.scheme);
    if (parts.authority) {
        std::string_view authority = *parts.authority;
        // The last "@" ends the user information. Earlier ones are escaped to "%40", so the
        // composed text splits at the same place when it is parsed again.
        if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
            uri._userInfo = EscapePart(authority.substr(0, at), ":");
            authority.remove_prefix(at + 1);
        }
        std::string_view host = authority;
        // A bracketed address holds colons of its own, so it must be taken out before a colon is
        // searched for as the start of the port. The host keeps its brackets.
        if (authority.starts_with('[')) {
            const size_t close = authority.find(']');
            if (close == std::string_view::npos) Fail(original, "its IPv6 address is not closed");
            host = authority.substr(0, close + 1);
            const std::string_view inside = host.substr(1, host.size() - 2);
            if (inside.empty() ||
                !std::ranges::all_of(inside, [](char c) { return HexValue(c) >= 0 || c == ':' || c == '.'; })) {
                Fail(original, "its IPv6 address is malformed");
            }
            authority.remove_prefix(close + 1);
            if (!authority.empty() && !authority.starts_with(':')) Fail(original, "text follows its IPv6 address");
        } else {
            // Leaves `authority` as ":port" or empty. In "a:b:80" the host would be "a:b", and the
            // check below refuses its colon.
            const size_t colon = authority.rfind(':');
            host = authority.substr(0, colon);
            authority = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
            for (const char c : host) {
                if (!IsUnreserved(c) && !IsSubDelimiter(c) && c != '%') {
                    Fail(original, "its host holds a character that no host may hold");
                }
            }
        }
        uri._host = ToLowerAscii(host);
        if (authority.starts_with(':')) {
            uri._portText = std::string(authority.substr(1));
            const std::optional<int> port = ParseInt(uri._portText);
            // `ParseInt` allows a sign and white space, so the digits are checked separately to
            // refuse "+80". A number too large for int leaves `port` empty. A bare "host:" is
            // accepted and gets the scheme's usual port.
            if (!uri._portText.empty() && (!std::ranges::all_of(uri._portText, IsDigit) || !port || *port > 65535)) {
                Fail(original, "its port is no number from 0 to 65535");
            }
        }
        if (uri._host.empty() && uri._scheme != "file") Fail(original, "it has no host");
        // Only the presence of `_authority` is used; `Compose` and `Resolve` write the authority
        // from the separate fields.
        uri._authority = "";
    }
    if (!parts.authority && parts.path.empty()) Fail(original, "it has neither a host nor a path");

    uri._path = EscapePart(parts.path, ":@/");
    if (uri._authority) {
        if (uri._path.empty()) uri._path = "/";
        if (!uri._path.starts_with('/')) Fail(original, "its path does not begin with a slash");
    }
    // The mark is stored with the part, so an empty string means no query and "?" alone an empty
    // one.
    if (parts.query) uri._query = "?" + EscapePart(*parts.query, ":@/?");
    if (parts.fragment) uri._fragment = "#" + EscapePart(*parts.fragment, ":@/?#");
    // Runs after escaping, which leaves "%2E" as it is, so an escaped dot does not count as a dot
    // segment. Without an authority, as in "mailto:a@b", the path is left alone.
    uri._path = uri._authority ? RemoveDotSegments(uri._path) : uri._path;
    uri.Compose();
    return uri;
}

void Uri::Compose() {
    _port = _portText.empty() ? DefaultPort(_scheme) : *ParseInt(_portText);
    _text = _scheme + ":";
    if (_authority) {
        _text += "//";
        if (!_userInfo.empty()) _text += _userInfo + "@";
        _text += _host;
        if (!_portText.empty() && _port != DefaultPort(_scheme)) _text += ":" + _portText;
    }
    _text += _path + _query + _fragment;
}

std::optional<Uri> Uri::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const UriFormatException&) {
        return std::nullopt;
    }
}

Uri Uri::Resolve(std::string_view text) const {
    const std::string trimmed = Trim(text);
    const Reference reference = Split3986(trimmed);
    if (reference.scheme) return Parse(trimmed);

    // RFC 3986, 5.2.2: the reference's parts where it has them, else this URI's.
    std::string target = _scheme + ":";
    std::string path, query;
    if (reference.authority) {
        target += "//" + *reference.authority;
        path = RemoveDotSegments(reference.path);
        query = reference.query ? "?" + *reference.query : "";
    } else {
        if (_authority) {
            target +=
                "//" + (_userInfo.empty() ? "" : _userInfo + "@") + _host + (_portText.empty() ? "" : ":" + _portText);
        }
        if (reference.path.empty()) {
            path = _path;
            query = reference.query ? "?" + *reference.query : _query;
        } else {
            if (reference.path.starts_with('/')) {
                path = RemoveDotSegments(reference.path);
            } else {
                // The reference replaces what follows the last slash: "../d" against "/a/b/c"
                // becomes "/a/b/../d" and then "/a/d". Without a slash the whole path is replaced.
                const size_t slash = _path.rfind('/');
                path = RemoveDotSegments(_path.substr(0, slash == std::string::npos ? 0 : slash + 1) + reference.path);
            }
            query = reference.query ? "?" + *reference.query : "";
        }
    }
    return Parse(target + path + query + (reference.fragment ? "#" + *reference.fragment : ""));
}

std::string Uri::EscapeDataString(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // Works byte by byte, so a character beyond ASCII gives one escape for each of its UTF-8
        // bytes: "é" becomes "%C3%A9".
        if (IsUnreserved(c)) {
            escaped += c;
        } else {
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

std::string Uri::UnescapeDataString(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        // `low` is set only after a valid `high`, so this one test proves both digits. "%41" gives
        // 4 * 16 + 1 = 65, an "A".
        if (low >= 0) {
            plain += static_cast<char>(high * 16 + low);
            // Skipping the digits makes this a single pass: "%2541" becomes "%41" and is not
            // decoded further. A "+" is not turned into a space.
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

}  // namespace KIVO
