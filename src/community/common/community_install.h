#pragma once

#include "community/common/community_settings.h"

namespace KIVO::Community {

/// Adds the friends, leaderboard, rewards and proximity services to the root object's creation steps, each at its
/// place in the order. A step that another library filled already keeps its work, and these services are made around
/// it in the order the root object promises: the code-sharing and registration services before the rewards, the
/// proximity service before the avatar inventory. Call before the root wakes; `settings` is copied.
void InstallCommunityServices(const CommunitySettings& settings);

}  // namespace KIVO::Community
