#pragma once

#include <cstdint>
#include <string>

namespace KIVO::KIVOID {

/// A higher number is a stronger account. Requests carry their required level as a plain integer.
enum class AuthorizationLevel : int32_t { None = 0, PlayAccount = 10, EmailVerified = 20 };

}  // namespace KIVO::KIVOID

namespace KIVO::Core::Network {

enum class HTTPMethod : int32_t { GET = 0, POST = 1, DELETE = 2, CREATE = 3, HEAD = 4, PUT = 5 };

/// What the body becomes. An asset archive travels as text: the service has no operation for it.
enum class SpecialNetworkObjectHandling : int32_t { None = 0, Texture = 1, AssetBundle = 2 };

enum class HTTPHeaderRequestField : int32_t { IfModifiedSince = 0, ContentType = 1, Accept = 2 };
enum class HTTPHeaderAcceptedContent : int32_t { JSON = 0 };
enum class HTTPHeaderResponseField : int32_t { ETag = 0, LastModified = 1 };

namespace HttpMethodExtensions {
/// Throws `NotImplementedException` for a value outside the enumeration.
std::string ToRequestVerb(HTTPMethod method);
}  // namespace HttpMethodExtensions

/// The header texts; a value outside its enumeration gives "".
namespace NetworkConstantMethodExtensions {
std::string Identifier(HTTPHeaderRequestField field);
std::string Identifier(HTTPHeaderAcceptedContent content);
std::string Identifier(HTTPHeaderResponseField field);
}  // namespace NetworkConstantMethodExtensions

}  // namespace KIVO::Core::Network
