#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/event.h"
#include "base/promise.h"
#include "engine/render/texture.h"

namespace KIVO::Core::Network {
class HTTPRequestConfig;
class HTTPResponse;
}  // namespace KIVO::Core::Network

namespace KIVO::Core::Authentication {

/// The signed-in user as the account service knows them.
class IUserProfile {
public:
    virtual ~IUserProfile() = default;
    virtual std::string DisplayName() const = 0;
    virtual std::string Username() const = 0;
    /// 20 with a verified e-mail address, else 10.
    virtual int AccountLevel() const = 0;
    virtual std::string UserID() const = 0;
    virtual std::shared_ptr<Texture> Avatar() const = 0;
    virtual void SetAvatar(std::shared_ptr<Texture> avatar) = 0;
};

/// The signed-in user's token set, kept across runs.
class ISession {
public:
    virtual ~ISession() = default;
    /// Renews the token set; a failure clears the session and rejects with the request's failure.
    virtual Promise<> Refresh() = 0;
    virtual bool HasActiveSession() const = 0;
    virtual void Clear() = 0;
    /// Absent when nobody is signed in.
    virtual std::optional<std::string> AccessToken() const = 0;
};

/// How the account subsystem takes part in HTTP: it signs authenticated requests, holds the level that the HTTP
/// service compares with a request's, and renews the session once after a 401.
class IAuthenticationProvider {
public:
    virtual ~IAuthenticationProvider() = default;
    /// 0, 10 or 20 (`KIVOID::AuthorizationLevel`).
    virtual int AuthorizationLevel() const = 0;
    /// The HTTP service never calls it. `userProfile` may be null.
    virtual void UpdateAuthentication(const IUserProfile* userProfile) = 0;
    /// Writes the credentials into the request's headers, making them when there are none.
    virtual void AddAuthentication(Network::HTTPRequestConfig& config) = 0;
    /// Resolves when the failed exchange may be tried again, and rejects when the failure stands.
    virtual Promise<> ValidateAuthenticationResponse(const Network::HTTPResponse& response) = 0;
    /// Raised when a refresh fails.
    Event<> ReceivedUnauthorized;
};

}  // namespace KIVO::Core::Authentication
