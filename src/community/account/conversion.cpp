/*
 * Holds the text conversions of the login protocol: base64url, form encoding, PKCE values, reply
 * parsing and log-ready addresses. The functions keep no shared state; only QueryBuilder collects
 * pairs, escaping each value as it is added. ParseAuthReply leaves values escaped, so a text meant
 * for display still has to go through FormUnescape.
 */
#include "community/account/conversion.h"

#include "base/crypto.h"
#include "base/errors.h"

namespace KIVO::KIVOID {

namespace Conversion {

std::string ConvertFromBase64UrlToBytes(std::string_view value) {
    std::string text(value);
    for (char& c : text) {
        if (c == '-') c = '+';
        if (c == '_') c = '/';
    }
    // Restores the padding that base64url may omit: "TQ" has length 2, becomes "TQ==" and decodes
    // to "M". Already padded text has a remainder of 0 and is left alone.
    if (text.size() % 4 == 2) text += "==";
    if (text.size() % 4 == 3) text += "=";
    // FromBase64 skips white space; a token holds none, so it is refused here.
    if (text.find_first_of(" \t\r\n") != std::string::npos) throw FormatException("White space in base64url");
    return FromBase64(text);
}

std::string ConvertFromBase64Url(std::string_view value) {
    return ConvertFromBase64UrlToBytes(value);
}

}  // namespace Conversion

std::string FormEscape(std::string_view value) {
    static constexpr std::string_view RESERVED = "@&;:<=>?\"'/\\!#%+$,{}|^[]`";
    static constexpr char HEX[] = "0123456789abcdef";
    std::string escaped;
    for (const char c : value) {
        // A plain char may be negative, which would break the range test and the HEX index. Byte
        // 0xC3 gives HEX[12] and HEX[3], so "%c3".
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            // A literal plus is reserved and becomes "%2b", so it can't be confused with a space:
            // "a+b c" turns into "a%2bb+c".
            escaped += '+';
        } else if (byte < 0x20 || byte > 0x7E || RESERVED.find(c) != std::string_view::npos) {
            escaped += '%';
            escaped += HEX[byte >> 4];
            escaped += HEX[byte & 15];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QueryBuilder& QueryBuilder::Add(std::string key, std::string_view value) {
    _pairs.emplace_back(std::move(key), FormEscape(value));
    return *this;
}

std::string QueryBuilder::Body() const {
    std::string body;
    // Keys are written as given, so callers must pass names that need no escaping.
    for (const auto& [key, value] : _pairs) body += (body.empty() ? "" : "&") + key + "=" + value;
    return body;
}

std::string QueryBuilder::Text() const {
    return "?" + Body();
}

std::string RandomUrlToken() {
    return ToBase64Url(SecureRandomBytes(32));
}

std::string S256Challenge(std::string_view verifier) {
    return ToBase64Url(Sha256(verifier));
}

std::string FormUnescape(std::string_view value) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '+') {
            text += ' ';
        } else if (value[i] == '%' && i + 2 < value.size() && digit(value[i + 1]) >= 0 && digit(value[i + 2]) >= 0) {
            // For "%2B" this is 2 * 16 + 11 = 43, a plus sign. A cut-off "%2" at the end fails the
            // length test and is copied unchanged.
            text += static_cast<char>(digit(value[i + 1]) * 16 + digit(value[i + 2]));
            i += 2;
        } else {
            text += value[i];
        }
    }
    return text;
}

std::string AddressForLog(std::string_view url) {
    std::string address(url.substr(0, url.find('#')));
    const size_t query = address.find('?');
    if (query == std::string::npos) return address;
    std::vector<std::string> pieces;
    bool plain = false;
    for (size_t start = query + 1; start <= address.size();) {
        const size_t end = std::min(address.find('&', start), address.size());
        pieces.push_back(address.substr(start, end - start));
        // The method may come after the challenge in the query, so all pieces are gathered before
        // deciding what to hide.
        plain = plain || pieces.back() == "code_challenge_method=plain";
        start = end + 1;
    }
    if (!plain) return address;
    std::string shown = address.substr(0, query + 1);
    for (size_t i = 0; i < pieces.size(); ++i) {
        shown += (i ? "&" : "") + (pieces[i].starts_with("code_challenge=") ? "code_challenge=(hidden)" : pieces[i]);
    }
    return shown;
}

AuthReply ParseAuthReply(std::string_view text) {
    AuthReply reply;
    size_t start = 0;
    // Including the end position lets the last piece be handled; the next start is then size + 1,
    // which ends the loop. Empty text gives one piece without "=", hence an empty reply.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('&', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        const size_t equals = piece.find('=');
        if (equals != std::string_view::npos) {
            // The value ends at its own next "=", as the account pages never send one unescaped.
            std::string_view value = piece.substr(equals + 1);
            value = value.substr(0, value.find('='));
            // The first value is never overwritten: "state=a&state=b" fails at the second emplace.
            if (!reply.emplace(std::string(piece.substr(0, equals)), std::string(value)).second) {
                throw KIVOIDAuthenticationException("The reply names a key twice");
            }
        }
        start = end + 1;
    }
    return reply;
}

}  // namespace KIVO::KIVOID
