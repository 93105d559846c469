#pragma once

#include <string>

namespace SmartWebBrowser {

/// Opens a page in the system browser's custom tab over the app; the page's redirect back is received elsewhere.
namespace WebBrowser {
void Open(const std::string& url);
/// The view cannot be closed from the app on this platform: the user or the redirect closes it.
inline void DismissNativeView() {}
/// Logs the address without the part after "#", which may carry what only the page should see.
void LaunchUrl(const std::string& url);
}  // namespace WebBrowser

}  // namespace SmartWebBrowser
