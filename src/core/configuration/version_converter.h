#pragma once

#include <optional>

#include "base/json.h"
#include "base/version.h"

namespace KIVO::Core::Configuration {

/// The configuration's reader of versions: null and "" are no version, and one to three parts are padded with ".0"
/// to four, so "1" reads as 1.0.0.0 and "1.2.3" as 1.2.3.0.
struct VersionConverter {
    /// Throws `JsonException` "Unexpected token or value when parsing version. Token: " + kind for anything but
    /// text or null, and `FormatException` for a text that is no version.
    static std::optional<Version> Read(const Json& token);
};

}  // namespace KIVO::Core::Configuration
