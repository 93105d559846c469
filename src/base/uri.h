#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/errors.h"

namespace KIVO {

class UriFormatException : public FormatException {
public:
    using FormatException::FormatException;
};

/// An absolute URI ("https://host:8443/a/b?q=1#top"), checked when it is made and kept in a normalised text: the
/// scheme and host in lower case, the scheme's own port left out, "." and ".." segments removed, a path of at least
/// "/" after a host, and spaces and bytes beyond ASCII percent-escaped. Escapes that the text holds stay as they are.
class Uri {
public:
    /// Throws `UriFormatException` for a text that is no absolute URI.
    static Uri Parse(std::string_view text);
    static std::optional<Uri> TryParse(std::string_view text);

    /// A relative or absolute reference read against this one, as a browser reads a link: "../c", "?page=2", "/x".
    /// Throws `UriFormatException`.
    Uri Resolve(std::string_view reference) const;

    /// The whole normalised text.
    const std::string& AbsoluteUri() const { return _text; }
    const std::string& ToString() const { return _text; }
    std::string Scheme() const { return _scheme; }
    /// Empty for a URI without one, such as "file:///tmp/a".
    std::string Host() const { return _host; }
    /// The port that is written, else the scheme's usual one, else -1.
    int Port() const { return _port; }
    /// Escaped, as it stands in the text: "/a%20b".
    std::string Path() const { return _path; }
    /// With its "?", or empty when there is none.
    std::string Query() const { return _query; }
    /// With its "#", or empty.
    std::string Fragment() const { return _fragment; }
    /// The path and the query.
    std::string PathAndQuery() const { return _path + _query; }

    bool operator==(const Uri& other) const { return _text == other._text; }

    /// Percent-escapes every byte but the unreserved letters, digits, "-", ".", "_" and "~": for one query value or
    /// one path segment.
    static std::string EscapeDataString(std::string_view text);
    /// Decodes every "%" with two hexadecimal digits; any other "%" stays as it is.
    static std::string UnescapeDataString(std::string_view text);

private:
    Uri() = default;
    /// Puts the parts together into `_text`.
    void Compose();

    std::string _text;
    std::string _scheme;
    std::optional<std::string> _authority;  ///< "user@host:port", absent for "mailto:a@b"
    std::string _userInfo;
    std::string _host;
    std::string _portText;
    int _port = -1;
    std::string _path;
    std::string _query;
    std::string _fragment;
};

}  // namespace KIVO
