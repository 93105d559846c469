#pragma once

#include <string>

namespace KIVO::Catalog::RDS {

/// The address of the image resizer, which scales a picture to a width; "/resize" on a service that is a setting.
struct ImageResizer {
    /// Empty until set at start.
    static void SetServiceUrl(std::string url);
    static const std::string& ServiceUrl();
    /// The width asked for theme pictures: the screen width at the remote data service's wake-up, divided by 6.
    static int ThemePreferredWidth();
    static void SetThemePreferredWidth(int width);

    /// service + "?width=" + width + "&imageUrl=" + the picture's address, percent-encoded so that its own query
    /// stays its own and cannot add parameters to the resizer's.
    static std::string ImageResizeUrl(const std::string& url, int imageWidth);
};

}  // namespace KIVO::Catalog::RDS
