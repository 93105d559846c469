#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KIVO::KIVOID {

/// Protocol and account-state failures of the account service.
class KIVOIDAuthenticationException : public std::runtime_error {
public:
    KIVOIDAuthenticationException() : std::runtime_error("") {}
    explicit KIVOIDAuthenticationException(const std::string& message) : std::runtime_error(message) {}
};

/// A reply's keys and values, values exactly as received (still URL-encoded).
using AuthReply = std::map<std::string, std::string>;

namespace Conversion {
/// base64url with or without padding. Throws `FormatException` for anything else.
std::string ConvertFromBase64UrlToBytes(std::string_view value);
std::string ConvertFromBase64Url(std::string_view value);
}  // namespace Conversion

/// HTML form encoding over the UTF-8 bytes: a space is "+", the reserved and the unprintable bytes are "%" and two
/// lowercase hexadecimal digits.
std::string FormEscape(std::string_view value);

/// The reverse of `FormEscape`, for texts that a reply shows the user: "+" is a space, "%" and two hexadecimal digits
/// the byte; anything else stays as it is.
std::string FormUnescape(std::string_view value);

/// An address that the login opens, as the log may show it: without its fragment (an upgrade's one-time token), and
/// with the challenge of a "plain" PKCE request hidden, since that challenge is the verifier itself.
std::string AddressForLog(std::string_view url);

/// "?" and the pairs in the order added, each value escaped with `FormEscape`.
class QueryBuilder {
public:
    QueryBuilder& Add(std::string key, std::string_view value);
    std::string Text() const;
    /// The same pairs without the "?": a form body.
    std::string Body() const;

private:
    std::vector<std::pair<std::string, std::string>> _pairs;
};

/// 32 bytes of the secure random source in base64url without padding: 43 characters. Verifiers, nonces, states.
std::string RandomUrlToken();
/// base64url of the SHA-256 of the verifier's ASCII bytes.
std::string S256Challenge(std::string_view verifier);

/// A redirect's query or a form-post body: pieces split at "&", each at its first "=". A piece without "=" is skipped;
/// a key that comes twice throws `KIVOIDAuthenticationException`, since only one of them could be the server's.
AuthReply ParseAuthReply(std::string_view text);

}  // namespace KIVO::KIVOID
