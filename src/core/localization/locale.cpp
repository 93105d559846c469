#include "core/localization/locale.h"

#include "base/errors.h"
#include "base/strings.h"
#include "base/unicode.h"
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
    // The names come from the device in their own language ("русский", "čeština"), so the first letter is
    // upper-cased as a letter, not as a byte, and by that language's rules rather than the current culture's.
    _displayName = UpperFirst(displayName, _language);
}

std::string Locale::SiteCoreLocale() const {
    return ReplaceAll(_fullLocale, "_", "-");
}

std::string Locale::ToString() const {
    return _displayName + " (" + _language + "_" + _region + ")";
}

}  // namespace KIVO::Core
