#include "core/native/web_browser.h"

#include "base/log.h"
#include "engine/host/host.h"

namespace SmartWebBrowser::WebBrowser {

void Open(const std::string& url) {
    LaunchUrl(url);
}

void LaunchUrl(const std::string& url) {
    KIVO::NativeBridge& bridge = KIVO::CurrentHost().Bridge();
    // The handles are released in the reverse order of making when they go out of scope, also on a failure.
    const KIVO::NativeHandle activity = bridge.CurrentActivity();
    const KIVO::NativeHandle builder = bridge.New("android.support.customtabs.CustomTabsIntent$Builder");
    if (!builder) throw KIVO::NativeException("The custom tab could not be made");
    const KIVO::NativeValue intent = builder->Call("build");
    const KIVO::NativeValue uri = bridge.CallStatic("android.net.Uri", "parse", {url});
    KIVO::Log::Info("URL = " + url.substr(0, url.find('#')));
    const auto* launcher = std::get_if<KIVO::NativeHandle>(&intent);
    if (!launcher || !*launcher) throw KIVO::NativeException("The custom tab gave no intent");
    (*launcher)->Call("launchUrl", {activity, uri});
}

}  // namespace SmartWebBrowser::WebBrowser
