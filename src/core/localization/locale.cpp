#include "core/localization/locale.h"

#include "base/errors.h"
#include "base/strings.h"
#include "core/localization/locale_utils.h"

namespace KIVO::Core {

Locale::Locale(const std::string& locale, const std::string& displayName, std::shared_ptr<Sprite> flag)
    : Flag(std::move(flag)) {
    if (locale.empty()) throw ArgumentException("The provided locale string was null or empty.");
    const auto match = LocaleUtils::Match(locale);
    if (!match) throw ArgumentException("The locale '" + locale + "' could not be interpreted as a valid locale");
    _language = ToLowerAscii(match->language);
    if (!match->middle.empty()) {
        const std::string middle = ToLowerAscii(match->middle);
        _language += "_" + middle.substr(0, middle.size() - 1);
    }
    _region = ToUpperAscii(match->region);
    _calendar = match->calendar;
    _fullLocale = _language + "_" + _region;
    _displayName = displayName;
    if (!_displayName.empty()) _displayName[0] = ToUpperAscii(_displayName.substr(0, 1))[0];
}

std::string Locale::SiteCoreLocale() const {
    return ReplaceAll(_fullLocale, "_", "-");
}

std::string Locale::ToString() const {
    return _displayName + " (" + _language + "_" + _region + ")";
}

}  // namespace KIVO::Core
