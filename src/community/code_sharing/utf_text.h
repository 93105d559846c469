#pragma once

#include <string>
#include <string_view>

namespace KIVO::Core {

inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

/// The bytes of a text file as UTF-8 without a byte-order mark: UTF-8 unless a mark says UTF-16 (either order).
/// Unpaired surrogates become U+FFFD.
std::string TextOf(std::string_view bytes);

}  // namespace KIVO::Core
