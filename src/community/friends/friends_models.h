#pragma once

#include <optional>
#include <string>
#include <vector>

namespace KIVO::FriendsList {

/// One friend or one friend request.
struct FriendModel {
    std::string UserId;
    std::string DisplayName;
    std::string Status;   ///< as the service reports it; not read
    std::string Updated;  ///< time of the last change, as the service writes it; not read
    bool NpcFriendship = false;
    std::string Offset;

    void ListMembers(auto& member) {
        member("UserId", UserId);
        member("DisplayName", DisplayName);
        member("Status", Status);
        member("Updated", Updated);
        member("NpcFriendship", NpcFriendship);
        member("Offset", Offset);
    }
};

/// One page of friends or requests. Pages are asked for 100 at a time; `NextBatch` is not followed.
struct FriendsListModel {
    std::vector<FriendModel> Items;
    std::string Offset;
    int PageSize = 0;
    std::string NextBatch;

    void ListMembers(auto& member) {
        member("Items", Items);
        member("Offset", Offset);
        member("PageSize", PageSize);
        member("NextBatch", NextBatch);
    }
};

/// One hit of the user search.
struct UserResultModel {
    std::string PublicUserId;
    std::string DisplayName;

    void ListMembers(auto& member) {
        member("PublicUserId", PublicUserId);
        member("DisplayName", DisplayName);
    }
};

/// The body of the leaderboard's friends' score requests; written in this order, an absent value as null.
struct FriendsHighscoreRequest {
    FriendsHighscoreRequest() = default;
    FriendsHighscoreRequest(std::optional<std::string> game, std::optional<std::string> culture,
                            std::optional<std::string> userId, std::vector<std::string> friendsUserIds, int from,
                            int count)
        : Game(std::move(game)),
          Culture(std::move(culture)),
          UserId(std::move(userId)),
          FriendsUserIds(std::move(friendsUserIds)),
          From(from),
          Count(count) {}

    std::optional<std::string> Game;
    std::optional<std::string> Culture;
    std::optional<std::string> UserId;
    std::vector<std::string> FriendsUserIds;
    int From = 0;
    int Count = 0;

    void ListMembers(auto& member) {
        member("Game", Game);
        member("Culture", Culture);
        member("UserId", UserId);
        member("FriendsUserIds", FriendsUserIds);
        member("From", From);
        member("Count", Count);
    }
};

}  // namespace KIVO::FriendsList
