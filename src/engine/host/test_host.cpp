/*
 * Stands in for the device so that engine code can run without one. Static calls, constructors and
 * calls on ObjectOf objects all end in CallStatic, which records the call and then looks up an
 * answer under "class.method". The locale objects reply by themselves, so calls on them are not
 * recorded. The host half keeps screen and links in plain fields and posts keys as events.
 */
#include "engine/host/test_host.h"

#include "base/log.h"

namespace KIVO {
namespace {

NativeHandle LocaleObject(std::string language, std::string country) {
    return MakeNativeObject([=](const std::string& method, const NativeArguments&) -> NativeValue {
        if (method == "getLanguage") return language;
        if (method == "getCountry") return country;
        if (method == "getDisplayName") return language + " (" + country + ")";
        throw NativeException("java.util.Locale has no method " + method);
    });
}

}  // namespace

ScriptedBridge::ScriptedBridge() {
    // deviceLocale is read at each call, so a test may change it after construction. "en_US"
    // splits into "en" and "US"; plain "en" gives an empty country.
    answers["java.util.Locale.getDefault"] = [this](const NativeArguments&) {
        const size_t split = deviceLocale.find('_');
        return LocaleObject(deviceLocale.substr(0, split),
                            split == std::string::npos ? "" : deviceLocale.substr(split + 1));
    };
    answers["java.util.Locale.new"] = [](const NativeArguments& parts) {
        return LocaleObject(std::get<std::string>(parts.at(0)), std::get<std::string>(parts.at(1)));
    };
}

NativeHandle ScriptedBridge::New(const std::string& className, const NativeArguments& arguments) {
    const NativeValue made = CallStatic(className, "new", arguments);
    // An answer that is no handle, such as null for an unscripted class, falls back to an object
    // whose calls are recorded too.
    return std::holds_alternative<NativeHandle>(made) ? std::get<NativeHandle>(made) : ObjectOf(className);
}

NativeValue ScriptedBridge::CallStatic(const std::string& className, const std::string& method,
                                       const NativeArguments& arguments) {
    const std::string name = className + "." + method;
    // Recorded before the lookup, so calls without an answer are listed as well.
    calls.push_back({name, arguments});
    const auto answer = answers.find(name);
    return answer == answers.end() ? NativeValue() : answer->second(arguments);
}

NativeHandle ScriptedBridge::ObjectOf(std::string className) {
    // The object keeps a pointer to this bridge and must not be called after the bridge is gone.
    return MakeNativeObject([this, className](const std::string& method, const NativeArguments& arguments) {
        return CallStatic(className, method, arguments);
    });
}

void TestHost::SetScreen(int width, int height, float dpi) {
    screen = {width, height, dpi, width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait};
    // Comes second because Size() reads the screen just set.
    screen.safeArea = Rect::FromCorners(Vec2(0), screen.Size());
}

void TestHost::OpenUrl(const std::string& url) {
    openedUrls.push_back(url);
    if (browserMissing) Log::Warning("No browser could be started for " + AddressForLog(url));
}

void TestHost::PressKey(Key key) {
    Post(KeyEvent{key, true});
    Post(KeyEvent{key, false});
}

}  // namespace KIVO
