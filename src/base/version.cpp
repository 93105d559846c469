/*
 * Turns text into a version of up to four numbers and back. Parsing ends in the constructor, whose
 * range check therefore covers versions built from text as well as from numbers.
 */
#include "base/version.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "base/strings.h"

namespace KIVO {

Version::Version(int major, int minor, int build, int revision)
    : _major(major), _minor(minor), _build(build), _revision(revision) {
    if (major < 0 || minor < 0 || build < -1 || revision < -1 || (build < 0 && revision >= 0)) {
        throw ArgumentException(fmt::format("{}.{}.{}.{} is no version", major, minor, build, revision));
    }
}

Version Version::Parse(std::string_view text) {
    const std::vector<std::string> pieces = Split(Trim(text), '.');
    std::vector<int> parts;
    for (const std::string& piece : pieces) {
        // Letting only digits through turns away signs, so text cannot bring in the -1 that stands
        // for a missing part.
        const bool digits = !piece.empty() && std::ranges::all_of(piece, [](char c) { return c >= '0' && c <= '9'; });
        const std::optional<int> part = digits ? ParseInt(piece) : std::nullopt;
        if (!part) break;
        parts.push_back(*part);
    }
    // The loop stops at the first bad piece, so fewer parts than pieces means that one was not a
    // number: "1.x.3" gives 1 part for 3 pieces.
    if (parts.size() != pieces.size() || parts.size() < 2 || parts.size() > 4) {
        throw FormatException(fmt::format("'{}' is no version of two to four numbers", text));
    }
    // "1.2" becomes 1, 2, -1, -1 here.
    parts.resize(4, -1);
    return Version(parts[0], parts[1], parts[2], parts[3]);
}

std::optional<Version> Version::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const FormatException&) {
        return std::nullopt;
    }
}

std::string Version::ToString() const {
    std::string text = fmt::format("{}.{}", _major, _minor);
    if (_build >= 0) text += fmt::format(".{}", _build);
    if (_revision >= 0) text += fmt::format(".{}", _revision);
    return text;
}

}  // namespace KIVO
