#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "base/json.h"

namespace KIVO::Catalog {

// Members of documents that come from a server: one of the wrong kind, or a number out of range, keeps the default,
// so that a faulty document gives defaults rather than an exception half-way through.

inline void ReadMember(const Json& json, std::string_view key, std::string& value) {
    if (const Json member = json[key]; member.IsString()) value = member.AsString();
}

inline void ReadMember(const Json& json, std::string_view key, bool& value) {
    if (const Json member = json[key]; member.IsBool()) value = member.AsBool();
}

template <class Integer>
    requires std::is_integral_v<Integer> && (!std::is_same_v<Integer, bool>)
void ReadMember(const Json& json, std::string_view key, Integer& value) {
    const Json member = json[key];
    if (!member.IsInteger()) return;
    const int64_t number = member.AsInt64();
    if (number < int64_t(std::numeric_limits<Integer>::min()) || number > int64_t(std::numeric_limits<Integer>::max()))
        return;
    value = static_cast<Integer>(number);
}

}  // namespace KIVO::Catalog
