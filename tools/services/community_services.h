#pragma once

#include "services/http/server.h"

namespace KIVO::Services {

// The community services with a little demo data, kept in memory for the server's run; the four demo users have the
// same ids in all of them. They want a bearer header but do not check whose it is: every signed-in caller is the same
// demo user.

/// "/friends/api/v1/friends/...": accepted friends, requests, and the changes between them.
void AddFriendsService(Server& server);
/// "/search/api/v3/kivoid_account/_search": the demo users whose display name holds a word of the query.
void AddUserSearchService(Server& server);
/// "/proximity/api/v1/...": tokens, their QR pictures, verification and the connections.
void AddProximityService(Server& server);
/// "/rewards/{locale}/api/v1/rewards" and ".../reward-templates", and the badge icons under "/rewards/icons/".
void AddRewardsService(Server& server);

}  // namespace KIVO::Services
