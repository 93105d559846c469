#pragma once

#include <string>
#include <string_view>

namespace KIVO::App {

/// The favourites screens' texts from the app's tables, in English where a table has no entry yet.
std::string FavouritesText(std::string_view term);

}  // namespace KIVO::App
