#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/log.h"
#include "base/promise.h"
#include "core/network/http_response.h"
#include "core/network/http_service.h"
#include "core/network/network_constants.h"
#include "core/utilities/json_models.h"

namespace KIVO::Core::Authentication {
class ISession;
}
namespace KIVO::Core::Configuration {
class ConfigurationManager;
}
namespace KIVO::Core::Network {
class INetworkManager;
}

// What the community clients share: escaping of the values that go into an address, the header sets, reading a
// reply, and ending a chain with a failure value.
namespace KIVO::Community {

/// Whether a user is signed in, as the account service says; read at each call.
using SignedIn = std::function<bool()>;

/// Level 10: the account level that the community services ask of a signed request.
inline constexpr int PLAY_ACCOUNT = static_cast<int>(KIVOID::AuthorizationLevel::PlayAccount);

/// One path segment made of an id, token or locale: every byte but the unreserved ones is percent-escaped, so that
/// the value cannot add segments, a query or a fragment. Throws `ArgumentException` for "", "." and "..", which would
/// name another endpoint.
std::string PathSegment(std::string_view value);
/// One query value, percent-escaped in the same way.
std::string QueryValue(std::string_view value);

/// A new header map from names and values, in the order given.
Core::Network::Headers MakeHeaders(std::initializer_list<std::pair<const char*, std::string>> fields);
/// "Content-Type" and "Accept" = "application/json".
Core::Network::Headers JsonHeaders();
/// "Bearer " and the session's current access token; "Bearer " alone when there is none.
std::string BearerOf(const Core::Authentication::ISession& session);
/// The session's current access token, or "".
std::string AccessTokenOf(const Core::Authentication::ISession& session);

/// The application configuration's `Experience`, lower-cased; "" when none is loaded.
std::string LowerExperience(const Core::Configuration::ConfigurationManager& configurationManager);
std::string Experience(const Core::Configuration::ConfigurationManager& configurationManager);

/// The time as "MM/dd/yyyy HH:mm:ss" in UTC: the general date-and-time form that the services read.
std::string GeneralDateTime(int64_t unixSeconds);

/// The reply's body read as `T` with the library's resolver. Throws `JsonException`.
template <class T>
T ReadReply(const Core::Network::HTTPResponse& response) {
    return Core::JSON::ContractResolvers::PrivateSettersContractResolver::Read<T>(response.Text());
}

/// `promise`, with every rejection turned into `value` after `onFailure` (which may be empty) has seen it.
template <class T>
Promise<T> Otherwise(const Promise<T>& promise, T value, std::function<void(const std::exception&)> onFailure = {}) {
    return promise.Catch(Owner::Forever(), [value = std::move(value), onFailure](const std::exception& error) {
        if (onFailure) onFailure(error);
        return value;
    });
}

/// The outcome of `operation`, which is called now: what it throws becomes the promise's rejection. Lets an
/// operation refuse a value before anything is sent.
template <class T, class Operation>
Promise<T> Start(Operation operation) {
    try {
        return operation();
    } catch (...) {
        return Promise<T>::Rejected(std::current_exception());
    }
}

/// A promise without value that follows `promise`.
Promise<> Done(const Promise<Core::Network::HTTPResponse>& promise);

}  // namespace KIVO::Community
