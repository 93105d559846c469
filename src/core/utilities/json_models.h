#pragma once

#include <string_view>

#include "base/json_record.h"

namespace KIVO::Core::JSON::ContractResolvers {

/// How the library reads its JSON models. A record lists its members once (`ListMembers`) whether their setters are
/// public or not, so every listed member is filled; keys match the listed names without regard to case, and members
/// that the record does not list are ignored.
struct PrivateSettersContractResolver {
    static constexpr JsonMatch MATCH = JsonMatch::IgnoreCase;

    /// Throws `JsonException`.
    template <class T>
    static T Read(std::string_view json) {
        return FromJsonText<T>(json, MATCH);
    }
};

/// The same for records whose listed names are the camel-case forms; the matching is alike, since case is ignored.
using PrivateSetterCamelCasePropertyNamesContractResolver = PrivateSettersContractResolver;

}  // namespace KIVO::Core::JSON::ContractResolvers

namespace KIVO::Core::Generic {

/// The base of a JSON model that is read with the library's resolver.
template <class T>
struct CustomJSONPrivateSetterModel {
    static T Create(std::string_view json) {
        return JSON::ContractResolvers::PrivateSettersContractResolver::Read<T>(json);
    }
};

}  // namespace KIVO::Core::Generic
