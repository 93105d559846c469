/*
 * Answers the app's calls to Java classes with native objects that choose what to do by the
 * method's name. `New` and `CallStatic` make these objects, and a class or method that is not
 * known here throws `NativeException`. Opening a page passes through several of them: a Uri object
 * goes into an Intent, the activity's "startActivity" calls that intent's "start", and this
 * reaches the `openUrl` service. The plugins ask the desktop at once but put their callbacks in a
 * locked list, which `RunCallbacks` empties later.
 */
#include "desktop/desktop_bridge.h"

#include <cstdlib>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "base/log.h"

namespace KIVO::Desktop {
namespace {

constexpr int YES_BUTTON = -1, NO_BUTTON = -2;  // as the platform's dialog numbers its buttons
constexpr const char* VIEW_ACTION = "android.intent.action.VIEW";

// An argument that is absent or not a string reads as empty, so callers need no check of their
// own. The reference points into `arguments` or at the static string; copy it if it must outlive
// the arguments.
const std::string& Text(const NativeArguments& arguments, size_t index) {
    static const std::string none;
    if (index >= arguments.size()) return none;
    const auto* text = std::get_if<std::string>(&arguments[index]);
    return text ? *text : none;
}

NativeHandle Handle(const NativeArguments& arguments, size_t index) {
    if (index >= arguments.size()) return nullptr;
    const auto* handle = std::get_if<NativeHandle>(&arguments[index]);
    return handle ? *handle : nullptr;
}

NativeHandle UriObject(std::string text) {
    return MakeNativeObject([text](const std::string& method, const NativeArguments&) -> NativeValue {
        if (method == "toString") return text;
        throw NativeException("android.net.Uri has no method " + method);
    });
}

}  // namespace

DesktopBridge::DesktopBridge(std::string locale, BridgeServices services)
    : _locale(std::move(locale)), _services(std::move(services)) {
    _activity = MakeNativeObject([](const std::string& method, const NativeArguments& arguments) -> NativeValue {
        if (method == "getPackageName") return std::string(PACKAGE_NAME);
        if (method == "startActivity") {
            // "start" is a word agreed between this activity and the objects made by `Intent`;
            // renaming it means changing both. Without an intent the call does nothing.
            const NativeHandle intent = Handle(arguments, 0);
            if (intent) intent->Call("start");
            return {};
        }
        throw NativeException("The activity has no method " + method);
    });
}

std::string DesktopBridge::LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string text = value;
        // Drops the encoding and modifier: "de_DE.UTF-8@euro" becomes "de_DE".
        text = text.substr(0, text.find_first_of(".@"));
        // C and POSIX end the search instead of passing to the next variable, so LC_ALL=C gives
        // en_US even when LANG is de_DE.
        if (text == "C" || text == "POSIX") break;
        // A language without a country, such as "de", is passed over and the next variable gets
        // its turn.
        if (text.find('_') == std::string::npos || text.size() < 4) continue;
        return text;
    }
    return "en_US";
}

std::string DesktopBridge::DisplayName(const std::string& language, const std::string& country,
                                       const std::string& variant, const std::string& inLocale) {
    const icu::Locale locale(language.c_str(), country.c_str(), variant.empty() ? nullptr : variant.c_str());
    icu::UnicodeString name;
    locale.getDisplayName(inLocale.empty() ? locale : icu::Locale(inLocale.c_str()), name);
    std::string text;
    name.toUTF8String(text);
    return text;
}

NativeHandle DesktopBridge::Locale(const std::string& language, const std::string& country,
                                   const std::string& variant) {
    // Works on copies of the three strings and calls only the static `DisplayName`, so the object
    // does not depend on the bridge staying alive.
    return MakeNativeObject([=](const std::string& method, const NativeArguments& arguments) -> NativeValue {
        if (method == "getLanguage") return language;
        if (method == "getCountry") return country;
        if (method == "getVariant") return variant;
        if (method == "toString") return country.empty() ? language : language + "_" + country;
        if (method == "getDisplayName") {
            // In the language of the locale given, or else in its own.
            const NativeHandle in = Handle(arguments, 0);
            // The other locale is asked through its methods, as any native object would be. Both
            // must answer with a string, or `std::get` throws.
            const std::string inLanguage = in ? std::get<std::string>(in->Call("getLanguage")) : language;
            const std::string inCountry = in ? std::get<std::string>(in->Call("getCountry")) : country;
            return DisplayName(language, country, variant, inLanguage + "_" + inCountry);
        }
        throw NativeException("java.util.Locale has no method " + method);
    });
}

NativeHandle DesktopBridge::Intent(const std::string& action, const NativeHandle& uri) {
    // The object holds `this` to reach the services, so the bridge must still exist when the
    // intent is started. Categories and flags are accepted without effect.
    return MakeNativeObject([this, action, uri](const std::string& method, const NativeArguments&) -> NativeValue {
        if (method == "addCategory" || method == "setFlags") return {};
        if (method != "start") throw NativeException("android.content.Intent has no method " + method);
        const std::string address = uri ? std::get<std::string>(uri->Call("toString")) : "";
        // Only a view action with an address reaches the desktop. A null `uri` gives an empty
        // address and, like other actions, ends in the log line.
        if (action == VIEW_ACTION && !address.empty()) {
            _services.openUrl(address);
        } else {
            Log::Info("The desktop has no page for " + action + " " + address);
        }
        return {};
    });
}

NativeHandle DesktopBridge::New(const std::string& className, const NativeArguments& arguments) {
    if (className == "java.util.Locale") {
        return Locale(Text(arguments, 0), Text(arguments, 1), Text(arguments, 2));
    }
    if (className == "android.content.Intent") return Intent(Text(arguments, 0), Handle(arguments, 1));
    if (className == ALERT_PLUGIN || className == PERMISSION_PLUGIN) {
        // The object carries just its class name, by which `CallPlugin` tells the plugins apart.
        // The inner `arguments` are those of the later method call; those given to the constructor
        // are not used.
        return MakeNativeObject([this, className](const std::string& method, const NativeArguments& arguments) {
            return CallPlugin(className, method, arguments);
        });
    }
    throw NativeException("The desktop has no class " + className);
}

NativeValue DesktopBridge::CallStatic(const std::string& className, const std::string& method,
                                      const NativeArguments& arguments) {
    if (className == "java.util.Locale" && method == "getDefault") {
        // Splits at the first "_": "de_DE" gives "de" and "DE". Without one, the whole text is the
        // language and the country stays empty.
        const size_t split = _locale.find('_');
        return Locale(_locale.substr(0, split), split == std::string::npos ? "" : _locale.substr(split + 1));
    }
    if (className == "android.net.Uri" && method == "parse") return UriObject(Text(arguments, 0));
    if (className == "android.net.Uri" && method == "fromParts") {
        // "package" and "x" give "package:x"; further arguments are not read.
        return UriObject(Text(arguments, 0) + ":" + Text(arguments, 1));
    }
    throw NativeException("The desktop has no method " + className + "." + method);
}

NativeValue DesktopBridge::CallPlugin(const std::string& className, const std::string& method,
                                      const NativeArguments& arguments) {
    if (className == ALERT_PLUGIN && method == "showAlertView") {
        // The alert is answered before this call returns; only the report of the answer waits for
        // `RunCallbacks`. The queued function keeps its own copy of the handle and the answer.
        const bool yes =
            _services.alert(Text(arguments, 1), Text(arguments, 2), Text(arguments, 3), Text(arguments, 4));
        if (const NativeHandle callback = Handle(arguments, 5)) {
            Later([callback, yes] { callback->Call("onButtonTapped", {yes ? YES_BUTTON : NO_BUTTON}); });
        }
        return {};
    }
    if (className == PERMISSION_PLUGIN && method == "IsPermissionGranted") {
        return _services.hasPermission(Text(arguments, 1));
    }
    if (className == PERMISSION_PLUGIN && method == "RequestPermissionAsync") {
        const auto* names = arguments.size() > 1 ? std::get_if<std::vector<std::string>>(&arguments[1]) : nullptr;
        const NativeHandle callback = Handle(arguments, 2);
        if (!names || !callback) return {};
        for (const std::string& name : *names) {
            // Each name gets a callback of its own, in the order of the list, and the answer is
            // the one that held when the request was made.
            const bool granted = _services.hasPermission(name);
            Later([callback, name, granted] {
                callback->Call(granted ? "OnPermissionGranted" : "OnPermissionDenied", {name});
            });
        }
        return {};
    }
    throw NativeException(className + " has no method " + method);
}

void DesktopBridge::Later(std::function<void()> callback) {
    const std::scoped_lock lock(_mutex);
    _callbacks.push_back(std::move(callback));
}

void DesktopBridge::RunCallbacks() {
    std::vector<std::function<void()>> due;
    {
        // The list is taken out under the lock and run after its release. A callback may therefore
        // call `Later` without blocking on this non-recursive mutex, and what it adds waits for
        // the next `RunCallbacks`.
        const std::scoped_lock lock(_mutex);
        due.swap(_callbacks);
    }
    for (const auto& callback : due) Guarded(callback);
}

}  // namespace KIVO::Desktop
