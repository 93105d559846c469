#pragma once

#include <optional>
#include <string>
#include <vector>

namespace KIVO::Core {

/// Texts and icons of a reward; icon paths are relative to the rewards service's base address.
struct RewardData {
    std::string inactiveIconUrl, howYouGotIt, description, iconUrl, title, howToGetIt, buttonTextUnlocked,
        buttonTextInactive;

    void ListMembers(auto& member) {
        member("inactiveIconUrl", inactiveIconUrl);
        member("howYouGotIt", howYouGotIt);
        member("description", description);
        member("iconUrl", iconUrl);
        member("title", title);
        member("howToGetIt", howToGetIt);
        member("buttonTextUnlocked", buttonTextUnlocked);
        member("buttonTextInactive", buttonTextInactive);
    }
};

/// One reward of the user.
struct RewardModel {
    double createdAt = 0;
    bool rewarded = false;  ///< the user holds it
    std::string rewardTemplateName;
    double updatedAt = 0;
    std::string experience;  ///< compared with the application configuration's `Experience`
    RewardData rewardData;

    void ListMembers(auto& member) {
        member("createdAt", createdAt);
        member("rewarded", rewarded);
        member("rewardTemplateName", rewardTemplateName);
        member("updatedAt", updatedAt);
        member("experience", experience);
        member("rewardData", rewardData);
    }
};

struct RewardsResponse {
    std::optional<std::vector<RewardModel>> data;  ///< absent when the reply has none
    void ListMembers(auto& member) { member("data", data); }
};

struct FieldCondition {
    std::string actionType;
    void ListMembers(auto& member) { member("actionType", actionType); }
};

struct TemplateCriteria {
    std::string quantityType;
    int count = 0;
    FieldCondition fieldCondition;

    void ListMembers(auto& member) {
        member("quantityType", quantityType);
        member("count", count);
        member("fieldCondition", fieldCondition);
    }
};

struct RewardTemplateModel {
    TemplateCriteria criteria;
    std::string name;
    std::string experience;
    RewardData rewardData;

    void ListMembers(auto& member) {
        member("criteria", criteria);
        member("name", name);
        member("experience", experience);
        member("rewardData", rewardData);
    }
};

struct RewardsTemplateResponse {
    std::optional<std::vector<RewardTemplateModel>> data;
    void ListMembers(auto& member) { member("data", data); }
};

}  // namespace KIVO::Core
