#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace KIVO::Core::Native {

/// The device's answers on locales.
class INativeAPI {
public:
    virtual ~INativeAPI() = default;
    /// Language, "_" and country: "en_US".
    virtual std::string GetDeviceLocale() = 0;
    /// The locale's name in its own language; `locale` has "_" between its parts.
    virtual std::string GetDisplayStringForLocale(const std::string& locale) = 0;
};

/// Answers through the host's bridge to the device's `java.util.Locale`.
class NativeAndroidAPI final : public INativeAPI {
public:
    std::string GetDeviceLocale() override;
    std::string GetDisplayStringForLocale(const std::string& locale) override;
};

/// The fixed answers of a developer's machine.
class NativeWindowsAPI final : public INativeAPI {
public:
    std::string GetDeviceLocale() override { return "en_US"; }
    std::string GetDisplayStringForLocale(const std::string&) override { return "USA"; }
};

/// Implementations by their full type names, since the platforms whose implementation is found by name may lack one.
namespace NativeUtils {
inline constexpr const char* DefaultAssemblyName = "KIVO.VX";
/// Throws `TypeLoadException` for a name that is not registered.
std::unique_ptr<INativeAPI> CreateType(const std::string& typeName);
}  // namespace NativeUtils

class TypeLoadException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Picks the implementation for the running platform.
class NativeApiFactory {
public:
    /// Throws `TypeLoadException` on the platforms without one of their own here, and `NotImplementedException` on
    /// the rest.
    std::unique_ptr<INativeAPI> GetNativeApi();
};

}  // namespace KIVO::Core::Native
