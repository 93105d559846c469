/*
 * Reads the packaged catalogue file into lookups from page to product numbers and from product
 * number to names by language. Packaged gives the shared copy that the queries run on; a missing
 * page or name yields an empty result, not an error.
 */
#include "app/placeholder_catalogue.h"

#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "base/paths.h"
#include "engine/engine_local.h"

namespace KIVO::App {
namespace {

/// A whole number written as text or as a number; absent otherwise.
std::optional<int> WholeNumber(const Json& value) {
    if (value.IsInteger()) return value.AsInt();
    if (!value.IsString()) return std::nullopt;
    const std::string text = value.AsString();
    // Nine digits at most, since 999999999 still fits an int and stoi cannot overflow. "007" gives
    // 7; "-5" and "1 2" are absent.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

PlaceholderCatalogue Read() {
    PlaceholderCatalogue catalogue;
    const auto file = PackagedDataFolder() / "app" / "placeholder" / "catalogue.json";
    const Json json = Json::TryParse(TryReadFile(file).value_or(""));
    if (!json.IsObject()) {
        Log::Error("The packaged catalogue " + file.string() + " is missing or damaged");
        // The caller gets a catalogue without products, so later lookups simply find nothing.
        return catalogue;
    }
    if (json["theme"].IsString()) catalogue.themeId = json["theme"].AsString();
    for (const Json& product : json["products"].Items()) {
        const std::optional<int> number = WholeNumber(product["id"]);
        const std::optional<int> page = WholeNumber(product["page"]);
        // A product lacking either number is left out whole, its names included.
        if (!number || !page) continue;
        catalogue.pages[*page].push_back(*number);
        for (const auto& [language, name] : product["names"].Members()) {
            if (name.IsString()) catalogue.names[*number][language] = name.AsString();
        }
    }
    return catalogue;
}

}  // namespace

const PlaceholderCatalogue& PlaceholderCatalogue::Packaged() {
    struct Holder {
        // The initialiser does the reading, so the file is read when the holder is made and not at
        // each call.
        PlaceholderCatalogue catalogue = Read();
    };
    return EngineLocal<Holder>().catalogue;
}

std::vector<int> PlaceholderCatalogue::ProductsOfPage(int page) const {
    const auto found = pages.find(page);
    return found == pages.end() ? std::vector<int>{} : found->second;
}

std::string PlaceholderCatalogue::ProductName(int productNumber, const std::string& language) const {
    const auto product = names.find(productNumber);
    if (product == names.end()) return "";
    // The wanted language goes first, then English: a product with only "en" and "de" names
    // answers "fr" with the English one.
    for (const std::string& wanted : {language, std::string("en")}) {
        if (const auto name = product->second.find(wanted); name != product->second.end()) return name->second;
    }
    return "";
}

std::vector<int> PlaceholderCatalogue::AllProducts() const {
    std::vector<int> all;
    // A product listed on two pages appears twice.
    for (const auto& [page, products] : pages) all.insert(all.end(), products.begin(), products.end());
    return all;
}

}  // namespace KIVO::App
