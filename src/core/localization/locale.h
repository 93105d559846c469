#pragma once

#include <functional>
#include <memory>
#include <string>

namespace KIVO {
struct Sprite;
}

namespace KIVO::Core {

/// A language and region pair, as every locale-aware part of the system passes it around. Equal when language and
/// region are; the display name, calendar and flag do not count.
class Locale {
public:
    static constexpr int NumberOfPartsInLocale = 2;

    Locale() = default;
    /// Throws `ArgumentException` for an empty text or one that is no locale ("en_US", "zh-Hant-TW",
    /// "th_TH@calendar=buddhist").
    Locale(const std::string& locale, const std::string& displayName, std::shared_ptr<Sprite> flag = nullptr);

    /// Lower case; with a script or variant, "zh_hant".
    const std::string& Language() const { return _language; }
    /// Upper case, two letters.
    const std::string& Region() const { return _region; }
    /// "en_US".
    const std::string& FullLocale() const { return _fullLocale; }
    const std::string& DisplayName() const { return _displayName; }
    const std::string& Name() const { return _displayName; }
    /// "buddhist", "japanese", "gregorian" or empty.
    const std::string& Calendar() const { return _calendar; }
    /// "en-US", for service addresses.
    std::string SiteCoreLocale() const;
    /// "English (en_US)".
    std::string ToString() const;

    bool operator==(const Locale& other) const { return _language == other._language && _region == other._region; }

    std::shared_ptr<Sprite> Flag;

private:
    std::string _language, _region, _fullLocale, _displayName, _calendar;
};

}  // namespace KIVO::Core

template <>
struct std::hash<KIVO::Core::Locale> {
    size_t operator()(const KIVO::Core::Locale& locale) const { return std::hash<std::string>()(locale.FullLocale()); }
};
