#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/errors.h"

namespace KIVO::Core::Extensions {

class UriFormatException : public FormatException {
public:
    using FormatException::FormatException;
};

/// The parts of an absolute URI: scheme ":" ["//" authority] path ["?" query] ["#" fragment].
struct UriParts {
    std::string scheme;     ///< lower case
    std::string authority;  ///< user info, host and port as written
    std::string host;       ///< without user info and port; lower case
    std::string path;
    std::string query;     ///< with its "?", or empty
    std::string fragment;  ///< with its "#", or empty

    /// Throws `UriFormatException` for a text that is no absolute URI, or that holds spaces or control characters.
    static UriParts Parse(std::string_view text);
    /// Scheme, authority and path: the text before the query.
    std::string WithoutQuery() const;
    std::string ToString() const { return WithoutQuery() + query + fragment; }
};

/// Query-string edits and checks on URIs given as text.
namespace URIExtension {

/// The same URI whose query holds `key`=`value` once, at the end. Keys and values are used as they are given.
std::string AddOrUpdateValueForQueryParameter(const std::string& uri, const std::string& key, const std::string& value);
/// The query's pairs in order, still escaped; pieces that are not one key and one value are skipped.
std::vector<std::pair<std::string, std::string>> GetQueryParameters(const std::string& uri);
/// A host that is not empty, and no UNC path.
bool IsValidNetworkURL(const std::string& uri);
bool IsSecure(const std::string& uri);
/// Percent-encodes what would change the meaning of a query: "&", "=", "#", "+", "%", "?", blanks, controls and
/// non-ASCII bytes.
std::string EscapeQueryPart(std::string_view text);

}  // namespace URIExtension

}  // namespace KIVO::Core::Extensions
