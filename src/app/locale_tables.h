#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KIVO {
struct Sprite;
}

namespace KIVO::App {

/// One row of the locale-mapping table: a device's or a country's locale (language "_" country), the catalogue
/// locale that names its catalogue, and the app language to speak there.
struct LocaleEntry {
    std::string originalLocale, mappedJSON, appLanguage;
};

/// The packaged table `app/tables/locale_mapping.json`, read-only for the life of the app.
class LocaleMappingConfiguration {
public:
    static const LocaleMappingConfiguration& Packaged();
    /// The first entry for exactly that locale (case counts), or none.
    std::optional<LocaleEntry> GetEntry(const std::string& locale) const;
    std::optional<LocaleEntry> GetEntryByMappedJson(const std::string& json) const;

    std::vector<LocaleEntry> entries;
};

/// The packaged catalogue countries, `app/tables/countries.json`, with their names and flag pictures.
class CountriesMapper {
public:
    struct CountryEntry {
        std::string locale, countryName;
        std::string flag;  ///< the two lower-case letters of the flag picture's country code
        /// Arabic and Hebrew countries read from right to left.
        bool IsRtl() const { return locale.size() >= 2 && (locale.starts_with("ar") || locale.starts_with("he")); }
    };

    static const CountriesMapper& Packaged();
    std::optional<CountryEntry> GetEntry(const std::string& locale) const;
    /// The flag picture of a country of the table; null for a locale that is no country of the table.
    std::shared_ptr<Sprite> FlagOf(const std::string& locale) const;

    std::vector<CountryEntry> entries;
};

}  // namespace KIVO::App
