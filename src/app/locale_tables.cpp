/*
 * Loads two packaged JSON tables into vectors of text rows and answers lookups in them. Both load
 * alike: Packaged names the file, Rows parses it and Text takes each member out of a row. A lookup
 * walks the vector in file order and hands back a copy of the first exact match, or nothing.
 */
#include "app/locale_tables.h"

#include <algorithm>

#include "app/screens/country_flag.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "base/paths.h"
#include "engine/engine_local.h"

namespace KIVO::App {
namespace {

/// The table's rows; a row whose member is missing or no text reads that member as empty.
std::vector<Json> Rows(const std::string& file) {
    const auto path = PackagedDataFolder() / "app" / "tables" / file;
    // A file that cannot be read is parsed as empty text, so a missing table and a broken one meet
    // the same check and log line.
    const Json table = Json::TryParse(TryReadFile(path).value_or(""));
    if (!table["entries"].IsArray()) Log::Error("The packaged table " + path.string() + " is missing or damaged");
    return table["entries"].Items();
}

std::string Text(const Json& row, std::string_view member) {
    return row[member].IsString() ? row[member].AsString() : "";
}

}  // namespace

const LocaleMappingConfiguration& LocaleMappingConfiguration::Packaged() {
    struct Holder {
        LocaleMappingConfiguration table;
        Holder() {
            for (const Json& row : Rows("locale_mapping.json")) {
                // The values go in by position and all are strings: a swapped pair would still
                // compile and fill the wrong members.
                table.entries.push_back(
                    {Text(row, "originalLocale"), Text(row, "mappedJSON"), Text(row, "appLanguage")});
            }
        }
    };
    return EngineLocal<Holder>().table;
}

std::optional<LocaleEntry> LocaleMappingConfiguration::GetEntry(const std::string& locale) const {
    const auto found = std::ranges::find(entries, locale, &LocaleEntry::originalLocale);
    return found == entries.end() ? std::nullopt : std::optional(*found);
}

// Where several rows share a mappedJSON, the earliest in the file wins, so the file's order
// matters here.
std::optional<LocaleEntry> LocaleMappingConfiguration::GetEntryByMappedJson(const std::string& json) const {
    const auto found = std::ranges::find(entries, json, &LocaleEntry::mappedJSON);
    return found == entries.end() ? std::nullopt : std::optional(*found);
}

const CountriesMapper& CountriesMapper::Packaged() {
    struct Holder {
        CountriesMapper table;
        Holder() {
            for (const Json& row : Rows("countries.json")) {
                table.entries.push_back({Text(row, "locale"), Text(row, "countryName"), Text(row, "flag")});
            }
        }
    };
    return EngineLocal<Holder>().table;
}

std::optional<CountriesMapper::CountryEntry> CountriesMapper::GetEntry(const std::string& locale) const {
    const auto found = std::ranges::find(entries, locale, &CountryEntry::locale);
    return found == entries.end() ? std::nullopt : std::optional(*found);
}

// Goes through the row because the picture is chosen by the row's flag code, not by the locale
// itself.
std::shared_ptr<Sprite> CountriesMapper::FlagOf(const std::string& locale) const {
    const auto entry = GetEntry(locale);
    return entry ? CountryFlag(entry->flag) : nullptr;
}

}  // namespace KIVO::App
