#pragma once

#include <string>

namespace KIVO::App {

/// The catalogue app's analytics hits, sent through the in-house library's tracking service when tracking is on.
/// loc is the app language as language-REGION (en-US). Stands in for the app's analytics events manager until the
/// screens are moved onto it; the names are the same.
namespace AppAnalytics {

/// "catalogStart:" + loc, when the warning is shown.
void TrackStateStart();
/// "catalogScreen:" + loc, when the themes are shown.
void TrackStateThemes();
/// "themeView:" + loc + ":" + the theme's name for analytics.
void TrackStateTheme(const std::string& themeName);
/// "scannedProduct:" + loc + ":" + the product number, each time a product's model starts to build.
void TrackStateProduct(const std::string& sku);
/// "likedProduct:" or "unlikedProduct:" + loc + ":" + sku, with the number of favourites after the change.
void TrackCustomLikedProduct(const std::string& sku, int sizeInCollection, bool favorite);

}  // namespace AppAnalytics
}  // namespace KIVO::App
