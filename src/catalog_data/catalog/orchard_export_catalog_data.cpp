/*
 * Parses the catalogue JSON into a flat list of entries and answers lookups by page, product and
 * theme from three insertion-ordered indexes. The parser fills the list first and then has
 * ReconstructFromDeserialization index it, so no entry is listed twice. The list and the page and
 * theme indexes share the same entry objects, while the product index holds plain page numbers.
 * Lookups are linear scans that keep the order of first appearance.
 */
#include "catalog_data/catalog/orchard_export_catalog_data.h"

#include <algorithm>

#include "base/json.h"
#include "catalog_data/assets/json_members.h"

namespace KIVO::Catalog {

template <class Key, class Value>
std::vector<Value>* OrchardExportCatalogData::OrderedSets<Key, Value>::Find(const Key& key) {
    for (auto& [itemKey, values] : items)
        if (itemKey == key) return &values;
    return nullptr;
}

template <class Key, class Value>
const std::vector<Value>* OrchardExportCatalogData::OrderedSets<Key, Value>::Find(const Key& key) const {
    for (const auto& [itemKey, values] : items)
        if (itemKey == key) return &values;
    return nullptr;
}

// Keys and values both stay unique: product 10 added with pages 4, 4 and 5 keeps 4 and 5. Entry
// values compare as pointers, so two separate entries with equal fields both stay.
template <class Key, class Value>
void OrchardExportCatalogData::OrderedSets<Key, Value>::Add(const Key& key, const Value& value) {
    std::vector<Value>* values = Find(key);
    if (!values) values = &items.emplace_back(key, std::vector<Value>()).second;
    if (std::ranges::find(*values, value) == values->end()) values->push_back(value);
}

std::shared_ptr<OrchardExportCatalogData> OrchardExportCatalogData::FromJsonText(const std::string& text) {
    const Json json = Json::TryParse(text);
    if (!json.IsObject()) return nullptr;
    auto data = std::make_shared<OrchardExportCatalogData>();
    ReadMember(json, "catalogLocale", data->catalogLocale);
    // Without an array here the result is an object with no entries, not null.
    if (json["serializedData"].IsArray()) {
        for (const Json& item : json["serializedData"].Items()) {
            if (!item.IsObject()) continue;
            int32_t sku = 0, page = 0;
            std::string theme, title;
            ReadMember(item, "sku", sku);
            ReadMember(item, "page", page);
            ReadMember(item, "themeID", theme);
            ReadMember(item, "productTitle", title);
            const float size = item["sizeInCm"].IsNumber() ? float(item["sizeInCm"].AsDouble()) : 0.0f;
            data->serializedData.push_back(std::make_shared<OrchardModel>(sku, page, theme, size, title));
        }
    }
    data->ReconstructFromDeserialization();
    return data;
}

// The indexes are not cleared first. A second run adds nothing for entries already indexed,
// because Add drops repeated pointers.
void OrchardExportCatalogData::ReconstructFromDeserialization() {
    for (const Entry& entry : serializedData) AddModel(entry, false);
}

void OrchardExportCatalogData::AddModel(const Entry& model, bool addToSerializedData) {
    pageMapping.Add(model->Page, model);
    modelMapping.Add(model->SKU, model->Page);
    themeMapping.Add(model->ThemeID, model);
    if (addToSerializedData) serializedData.push_back(model);
}

// Returns the first appearance when a product is listed more than once. It scans the list, so an
// entry added with addToSerializedData false is in the indexes but is not found here.
OrchardExportCatalogData::Entry OrchardExportCatalogData::GetModel(int32_t sku) const {
    for (const Entry& entry : serializedData)
        if (entry->SKU == sku) return entry;
    return nullptr;
}

std::vector<std::string> OrchardExportCatalogData::GetThemes() const {
    std::vector<std::string> themes;
    for (const auto& [theme, entries] : themeMapping.items) themes.push_back(theme);
    return themes;
}

namespace {

// Keeps one number for each entry, so a product that appears twice on a page comes out twice.
std::vector<int32_t> Skus(const std::vector<OrchardExportCatalogData::Entry>& entries) {
    std::vector<int32_t> skus;
    skus.reserve(entries.size());
    for (const auto& entry : entries) skus.push_back(entry->SKU);
    return skus;
}

}  // namespace

std::optional<std::vector<int32_t>> OrchardExportCatalogData::GetModelsForTheme(const std::string& themeID) const {
    const auto* entries = themeMapping.Find(themeID);
    if (!entries) return std::nullopt;
    return Skus(*entries);
}

std::optional<std::vector<int32_t>> OrchardExportCatalogData::GetModelsForPage(int32_t page) const {
    const auto* entries = pageMapping.Find(page);
    if (!entries) return std::nullopt;
    return Skus(*entries);
}

std::vector<int32_t> OrchardExportCatalogData::GetAllModels() const {
    std::vector<int32_t> all;
    for (const auto& [sku, pages] : modelMapping.items) all.push_back(sku);
    return all;
}

// Themes, titles and sizes play no part. Since both sides have equally many distinct products,
// finding each of this side's products in the other proves that the other has no extra one.
bool OrchardExportCatalogData::Equals(const OrchardExportCatalogData& other) const {
    if (pageMapping.items.size() != other.pageMapping.items.size()) return false;
    if (modelMapping.items.size() != other.modelMapping.items.size()) return false;
    for (const auto& [sku, pages] : modelMapping.items) {
        const auto* otherPages = other.modelMapping.Find(sku);
        if (!otherPages) return false;
        for (int32_t page : *otherPages)
            if (std::ranges::find(pages, page) == pages.end()) return false;
    }
    return true;
}

}  // namespace KIVO::Catalog
