/*
 * Supplies the non-template half of record reading: errors that carry a member's dotted path, and
 * the check for unlisted keys.
 */
#include "base/json_record.h"

namespace KIVO::Detail {

void FailJsonMember(const std::string& path, const std::string& problem) {
    throw JsonException(path.empty() ? problem : "'" + path + "': " + problem);
}

std::string JsonMemberPath(const std::string& path, std::string_view key) {
    return (path.empty() ? "" : path + ".").append(key);
}

// Call it after `ListMembers`, which fills `listed`; before that, every key would be refused.
void JsonMemberReader::RefuseOtherKeys() const {
    for (const auto& [key, value] : object.Members()) {
        if (std::ranges::find(listed, key) == listed.end()) FailJsonMember(JsonMemberPath(path, key), "Unknown key");
    }
}

}  // namespace KIVO::Detail
