/*
 * Collects the three values of the friends section from a loaded configuration, taking one from
 * the raw document by path and two from its dictionaries, and gives them together or not at all.
 */
#include "core/configuration/application_configuration_friends_list.h"

#include "core/configuration/application_configuration.h"

namespace KIVO::Core::Configuration {
namespace {

// A value that is not text, such as a number, counts as missing.
std::optional<std::string> TextIn(const std::optional<JsonDictionary>& dictionary, const std::string& key) {
    if (!dictionary) return std::nullopt;
    const Json* value = dictionary->Find(key);
    if (!value || !value->IsString()) return std::nullopt;
    return value->AsString();
}

}  // namespace

std::optional<ApplicationConfigurationFriendsList::FriendsList> ApplicationConfigurationFriendsList::GetFriendsList(
    const ApplicationConfiguration* configuration) {
    if (!configuration || !configuration->RawJson().Exists()) return std::nullopt;
    const Json endpoint =
        configuration->RawJson().AtPath("configuration.commonconfigurations.leaderboard.endpoints.friendsservice");
    const auto searchKey = TextIn(configuration->CustomValues(), "searchkey");
    const auto ostrix = TextIn(configuration->Endpoints(), "ostrixservice");
    // One missing value fails the whole lookup, so callers never get a partly filled list.
    if (!endpoint.IsString() || !searchKey || !ostrix) {
        throw ConfigurationParsingException("Could not find required fields for FriendsList");
    }
    return FriendsList{endpoint.AsString(), *searchKey, *ostrix};
}

}  // namespace KIVO::Core::Configuration
