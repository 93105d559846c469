#include "core/native/native_api.h"

#include <map>

#include "base/errors.h"
#include "engine/host/host.h"

namespace KIVO::Core::Native {
namespace {

std::string TextOf(const NativeValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

NativeHandle HandleOf(const NativeValue& value, const char* what) {
    const auto* handle = std::get_if<NativeHandle>(&value);
    if (!handle || !*handle) throw NativeException(std::string(what) + " gave no object");
    return *handle;
}

}  // namespace

std::string NativeAndroidAPI::GetDeviceLocale() {
    const NativeHandle locale =
        HandleOf(CurrentHost().Bridge().CallStatic("java.util.Locale", "getDefault"), "java.util.Locale.getDefault");
    return TextOf(locale->Call("getLanguage")) + "_" + TextOf(locale->Call("getCountry"));
}

std::string NativeAndroidAPI::GetDisplayStringForLocale(const std::string& locale) {
    const size_t countrySplit = locale.rfind('_');
    if (countrySplit == std::string::npos) throw ArgumentException("The locale '" + locale + "' has no country part");
    const std::string country = locale.substr(countrySplit + 1);
    const std::string rest = locale.substr(0, countrySplit);
    NativeArguments arguments;
    const size_t variantSplit = rest.rfind('_');
    if (variantSplit != std::string::npos && variantSplit > 0) {
        arguments = {rest.substr(0, variantSplit), country, rest.substr(variantSplit + 1)};
    } else {
        arguments = {rest, country};
    }
    const NativeHandle made = CurrentHost().Bridge().New("java.util.Locale", arguments);
    if (!made) throw NativeException("java.util.Locale could not be made");
    return TextOf(made->Call("getDisplayName", {made}));
}

std::unique_ptr<INativeAPI> NativeUtils::CreateType(const std::string& typeName) {
    static const std::map<std::string, std::function<std::unique_ptr<INativeAPI>()>> TYPES = {
        {"KIVO.Core.Native.NativeAndroidAPI", [] { return std::make_unique<NativeAndroidAPI>(); }},
    };
    const auto found = TYPES.find(typeName);
    if (found == TYPES.end()) {
        throw TypeLoadException("Failed to find '" + typeName + "' in '" + DefaultAssemblyName + "'.");
    }
    return found->second();
}

std::unique_ptr<INativeAPI> NativeApiFactory::GetNativeApi() {
    switch (CurrentHost().RunningPlatform()) {
        case Platform::WindowsEditor: return std::make_unique<NativeWindowsAPI>();
        case Platform::Android: return NativeUtils::CreateType("KIVO.Core.Native.NativeAndroidAPI");
        case Platform::MacEditor:
        case Platform::MacPlayer: return NativeUtils::CreateType("KIVO.Core.Native.NativeMacAPI");
        case Platform::IPhone: return NativeUtils::CreateType("KIVO.Core.Native.NativeIOSAPI");
        case Platform::WindowsStore: return NativeUtils::CreateType("KIVO.Core.Native.NativeWindowsUniversalAPI");
        default: break;
    }
    throw NotImplementedException("There is no native API for this platform");
}

}  // namespace KIVO::Core::Native
