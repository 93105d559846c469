/*
 * Turns a JSON value into an optional version, filling short texts up to four parts before they
 * are parsed.
 */
#include "core/configuration/version_converter.h"

#include <string>

#include "base/errors.h"
#include "base/strings.h"

namespace KIVO::Core::Configuration {

std::optional<Version> VersionConverter::Read(const Json& token) {
    if (token.IsNull()) return std::nullopt;
    if (!token.IsString()) {
        throw JsonException("Unexpected token or value when parsing version. Token: " + token.KindName());
    }
    const std::string text = token.AsString();
    if (text.empty()) return std::nullopt;
    // Indexed by the part count: "1.2" splits into 2 parts and gets ".0.0", while four or more
    // parts go to the parser unpadded.
    static const char* const PADDING[] = {"", ".0.0.0", ".0.0", ".0"};
    const size_t parts = Split(text, '.').size();
    return Version::Parse(text + (parts < 4 ? PADDING[parts] : ""));
}

}  // namespace KIVO::Core::Configuration
