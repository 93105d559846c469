#pragma once

#include <memory>
#include <string>

#include "core/authentication/authentication_provider.h"

namespace KIVO::KIVOID {

/// The user-info reply.
struct UserProfileModel {
    std::string Username, Name, Nickname;
    bool IsAdult = false, EmailVerified = false;
    std::string Sub;  ///< the user's id

    void ListMembers(auto& member) {
        member("preferred_username", Username);
        member("name", Name);
        member("nickname", Nickname);
        member("isadult", IsAdult);
        member("email_verified", EmailVerified);
        member("sub", Sub);
    }
};

class UserProfileAdapter final : public Core::Authentication::IUserProfile {
public:
    explicit UserProfileAdapter(UserProfileModel model) : _model(std::move(model)) {}

    std::string DisplayName() const override { return _model.Nickname; }
    std::string Username() const override { return _model.Username; }
    int AccountLevel() const override { return _model.EmailVerified ? 20 : 10; }
    std::string UserID() const override { return _model.Sub; }
    std::shared_ptr<Texture> Avatar() const override { return _avatar; }
    void SetAvatar(std::shared_ptr<Texture> avatar) override { _avatar = std::move(avatar); }

private:
    UserProfileModel _model;
    std::shared_ptr<Texture> _avatar;
};

}  // namespace KIVO::KIVOID
