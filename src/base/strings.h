#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Helpers that work on bytes and never look at the process locale. For human text see unicode.h.
// Throughout the program a std::string is UTF-8 text or a plain run of bytes.

namespace KIVO {

std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
/// Only the case of ASCII letters is ignored.
bool EqualsIgnoreCase(std::string_view left, std::string_view right);
bool Contains(std::string_view text, std::string_view fragment);

/// Without the ASCII white space at both ends.
std::string Trim(std::string_view text);
/// Empty pieces are kept, so there is always one piece more than there are separators.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// The whole text as a decimal number, with an optional sign and white space around it. Nothing when it is no such
/// number or out of range.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
/// The decimal mark is a point. Only finite values are accepted.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

/// "True" or "False".
std::string BoolText(bool value);
/// Two lower-case digits for each byte.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view digits);

}  // namespace KIVO
