/*
 * Reads and rebuilds query strings on top of `Uri::Parse`. An edit cuts the URI into the text
 * before the query, the pairs and the fragment, changes the pairs, then joins and parses the
 * result again to return it normalised.
 */
#include "core/utilities/uri_extension.h"

#include "base/strings.h"

namespace KIVO::Core::Extensions::URIExtension {
namespace {

/// The scheme, authority and path: the normalised text before the query.
std::string WithoutQuery(const Uri& uri) {
    // Cuts by length from the end, which works because the query's text includes its "?" and the
    // fragment's its "#": "?x=1#t" takes off 4 + 2 characters.
    const std::string& text = uri.AbsoluteUri();
    return text.substr(0, text.size() - uri.Query().size() - uri.Fragment().size());
}

}  // namespace

std::vector<std::pair<std::string, std::string>> GetQueryParameters(const std::string& uri) {
    const std::string query = Uri::Parse(uri).Query();
    std::vector<std::pair<std::string, std::string>> pairs;
    // Covers both no query and a lone "?".
    if (query.size() <= 1) return pairs;
    for (const std::string& piece : Split(std::string_view(query).substr(1), '&')) {
        const std::vector<std::string> halves = Split(piece, '=');
        if (halves.size() == 2) pairs.emplace_back(halves[0], halves[1]);
    }
    return pairs;
}

std::string AddOrUpdateValueForQueryParameter(const std::string& uri, const std::string& key,
                                              const std::string& value) {
    const Uri parsed = Uri::Parse(uri);
    if (parsed.Query().size() <= 1) {
        return Uri::Parse(WithoutQuery(parsed) + "?" + key + "=" + value + parsed.Fragment()).AbsoluteUri();
    }
    auto pairs = GetQueryParameters(uri);
    // Setting a to 4 in "a=1&b=2&a=3" gives "b=2&a=4".
    std::erase_if(pairs, [&](const auto& pair) { return pair.first == key; });
    pairs.emplace_back(key, value);
    std::string query = "?";
    for (const auto& [name, text] : pairs) query += name + "=" + text + "&";
    // The list holds at least the new pair, so this removes the last "&".
    query.pop_back();
    return Uri::Parse(WithoutQuery(parsed) + query + parsed.Fragment()).AbsoluteUri();
}

bool IsValidNetworkURL(const std::string& uri) {
    const Uri parsed = Uri::Parse(uri);
    const bool unc = parsed.Scheme() == "file" && !parsed.Host().empty();
    return !parsed.Host().empty() && !unc;
}

bool IsSecure(const std::string& uri) {
    return Uri::Parse(uri).Scheme() == "https";
}

}  // namespace KIVO::Core::Extensions::URIExtension
