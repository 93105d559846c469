/*
 * Serves a text in two steps: the app's tables, then a small built-in English list.
 */
#include "app/screens/favourites/favourites_text.h"

#include <array>
#include <utility>

#include "app/app_texts.h"

namespace KIVO::App {

std::string FavouritesText(std::string_view term) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> ENGLISH = {{
        {"FavoriteScreen/Title", "My favourites"},
        {"FavoriteScreen/RemoveConfirmation", "Take {0} out of your favourites?"},
        {"FavoriteScreen/Remove", "Remove"},
        {"FavoriteScreen/Keep", "Keep"},
        {"FavoriteScreen/DropHere", "Drop here to remove"},
    }};
    std::string text = AppTexts::Current().Get(term);
    // Getting the term itself back counts as no entry in the tables.
    if (text != term) return text;
    for (const auto& [key, english] : ENGLISH)
        if (key == term) return std::string(english);
    // A term in neither place comes back as it is.
    return text;
}

}  // namespace KIVO::App
