#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/uri.h"

namespace KIVO::Core::Extensions {

/// Query-string edits and checks on URIs given as text. Each reads its text with `Uri::Parse` and so throws
/// `UriFormatException` for a text that is no absolute URI.
namespace URIExtension {

/// The same URI, normalised, whose query holds `key`=`value` once, at the end. Keys and values are used as they are
/// given.
std::string AddOrUpdateValueForQueryParameter(const std::string& uri, const std::string& key, const std::string& value);
/// The query's pairs in order, still escaped; pieces that are not one key and one value are skipped.
std::vector<std::pair<std::string, std::string>> GetQueryParameters(const std::string& uri);
/// A host that is not empty, and no UNC path.
bool IsValidNetworkURL(const std::string& uri);
bool IsSecure(const std::string& uri);

}  // namespace URIExtension

}  // namespace KIVO::Core::Extensions
