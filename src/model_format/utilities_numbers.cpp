#include <cmath>

#include <fmt/format.h>

#include "model_format/number_lists.h"
#include "model_format/utilities.h"

namespace KIVO::PIXOM {
namespace Detail {

double RoundToSevenDigits(double value) {
    if (value == 0 || !std::isfinite(value)) return value;
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // Scale by a power of ten that is held exactly, so that a half stays a half.
    const int shift = 6 - exponent;
    const double scale = std::pow(10.0, std::abs(shift));
    return shift >= 0 ? std::round(value * scale) / scale : std::round(value / scale) * scale;
}

}  // namespace Detail

namespace {

/// A text of digits, a point and zeros after a "-" stands for no sign at all.
std::string WithoutNegativeZero(std::string text) {
    if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    return text;
}

}  // namespace

std::vector<int> Utilities::StringToIntArray(std::string_view str) {
    std::vector<int> values;
    if (!Detail::ForEachListEntry<int>(str, [&](int value) { values.push_back(value); })) {
        throw FormatException("Not a list of 32-bit integers: " + std::string(str));
    }
    return values;
}

std::vector<float> Utilities::StringToFloatArray(std::string_view str) {
    std::vector<float> values;
    if (!Detail::ForEachListEntry<float>(str, [&](float value) { values.push_back(value); })) {
        throw FormatException("Not a list of numbers: " + std::string(str));
    }
    return values;
}

std::string Utilities::TruncateDecimalFloat(float f) {
    return TruncateDecimalString(WithoutNegativeZero(fmt::format("{:.10f}", Detail::RoundToSevenDigits(f))));
}

std::string Utilities::TruncateDecimalString(std::string_view s) {
    if (s.find_first_not_of('0') == std::string_view::npos) return std::string(s);
    s = s.substr(0, s.find_last_not_of('0') + 1);
    if (s.ends_with('.')) s.remove_suffix(1);
    return std::string(s);
}

std::string Utilities::FiveDecimalText(float value) {
    return WithoutNegativeZero(fmt::format("{:.5f}", Detail::RoundToSevenDigits(value)));
}

std::string Utilities::GeneralText(float value) {
    // fmt, unlike printf, never reads the locale; "G" drops trailing zeros and writes two exponent digits at least.
    return WithoutNegativeZero(fmt::format("{:.7G}", Detail::RoundToSevenDigits(value)));
}

}  // namespace KIVO::PIXOM
