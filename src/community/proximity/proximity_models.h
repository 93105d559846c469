#pragma once

#include <string>
#include <vector>

#include "community/friends/friends_models.h"

namespace KIVO::Core {

/// A proximity token and the time it runs out, as the service sends it.
struct TokenModel {
    std::string token;
    double expireDate = 0;

    /// "token = … expireDate = …"
    std::string ToString() const;

    void ListMembers(auto& member) {
        member("token", token);
        member("expires", expireDate);
    }
};

/// One proximity connection: a friend, and the connection's own id, which deletes it.
struct ProximityConnectionModel : FriendsList::FriendModel {
    bool ProximityConnected = false;
    std::string ProximityConnectionId;

    void ListMembers(auto& member) {
        FriendModel::ListMembers(member);
        member("ProximityConnected", ProximityConnected);
        member("ProximityConnectionId", ProximityConnectionId);
    }
};

/// One page of connections; `NextBatch` is empty on the last.
struct ProximityConnectionListModel {
    std::vector<ProximityConnectionModel> Friends;
    std::string NextBatch;

    void ListMembers(auto& member) {
        member("friends", Friends);
        member("nextBatch", NextBatch);
    }
};

}  // namespace KIVO::Core
