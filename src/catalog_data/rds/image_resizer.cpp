/*
 * Keeps the resizer's address and the theme picture width in one settings object, obtained through
 * EngineLocal, and builds resize addresses from it.
 */
#include "catalog_data/rds/image_resizer.h"

#include "base/uri.h"
#include "engine/engine_local.h"

namespace KIVO::Catalog::RDS {
namespace {

struct ResizerSettings {
    std::string url;
    int themePreferredWidth = 0;
};

ResizerSettings& Settings() {
    return EngineLocal<ResizerSettings>();
}

}  // namespace

void ImageResizer::SetServiceUrl(std::string url) {
    Settings().url = std::move(url);
}

const std::string& ImageResizer::ServiceUrl() {
    return Settings().url;
}

int ImageResizer::ThemePreferredWidth() {
    return Settings().themePreferredWidth;
}

void ImageResizer::SetThemePreferredWidth(int width) {
    Settings().themePreferredWidth = width;
}

// A picture address ending in "?a=1&b=2" has that part turned into "%3Fa%3D1%26b%3D2". The service
// address is put in front unchecked.
std::string ImageResizer::ImageResizeUrl(const std::string& url, int imageWidth) {
    return Settings().url + "?width=" + std::to_string(imageWidth) + "&imageUrl=" + Uri::EscapeDataString(url);
}

}  // namespace KIVO::Catalog::RDS
