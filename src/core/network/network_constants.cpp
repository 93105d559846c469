/*
 * Turns the networking enumerations into the verbs and header texts of HTTP. An unknown method
 * stops the request with an exception, while an unknown header value quietly yields an empty
 * string.
 */
#include "core/network/network_constants.h"

#include "base/errors.h"

namespace KIVO::Core::Network {

std::string HttpMethodExtensions::ToRequestVerb(HTTPMethod method) {
    switch (method) {
        case HTTPMethod::GET: return "GET";
        case HTTPMethod::POST: return "POST";
        case HTTPMethod::DELETE: return "DELETE";
        case HTTPMethod::CREATE: return "CREATE";
        case HTTPMethod::HEAD: return "HEAD";
        case HTTPMethod::PUT: return "PUT";
    }
    // Reached only by a number cast to the enumeration from outside its range: 6 gives a message
    // that ends in '6'. Without a `default` label, compilers can warn when a new method lacks its
    // case.
    throw NotImplementedException("There is currently no implementation for: '" +
                                  std::to_string(static_cast<int32_t>(method)) + "'");
}

std::string NetworkConstantMethodExtensions::Identifier(HTTPHeaderRequestField field) {
    switch (field) {
        case HTTPHeaderRequestField::IfModifiedSince: return "If-Modified-Since";
        case HTTPHeaderRequestField::ContentType: return "Content-Type";
        case HTTPHeaderRequestField::Accept: return "Accept";
    }
    return "";
}

std::string NetworkConstantMethodExtensions::Identifier(HTTPHeaderAcceptedContent content) {
    return content == HTTPHeaderAcceptedContent::JSON ? "application/json" : "";
}

std::string NetworkConstantMethodExtensions::Identifier(HTTPHeaderResponseField field) {
    switch (field) {
        case HTTPHeaderResponseField::ETag: return "ETag";
        // The capitals do no harm, since HTTP header names are compared without regard to case.
        case HTTPHeaderResponseField::LastModified: return "LAST-MODIFIED";
    }
    return "";
}

}  // namespace KIVO::Core::Network
