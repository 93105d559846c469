#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KIVO::Catalog {

/// The catalogue JSON: one entry for each appearance of a product in the printed catalogue, with indexes by page,
/// product and theme that `ReconstructFromDeserialization` builds once after reading.
class OrchardExportCatalogData {
public:
    /// One appearance of a product.
    struct OrchardModel {
        OrchardModel(int32_t sku, int32_t page, std::string themeID, float sizeInCm, std::string productTitle)
            : SKU(sku),
              Page(page),
              ThemeID(std::move(themeID)),
              SizeInCm(sizeInCm),
              ProductTitle(std::move(productTitle)) {}

        int32_t SKU = 0;  ///< the product number; its decimal text is the product and animation id
        int32_t Page = 0;
        std::string ThemeID;
        float SizeInCm = 0;  ///< carried, not used
        std::string ProductTitle;
    };
    using Entry = std::shared_ptr<OrchardModel>;

    /// Null for a text that is no JSON object. Entries that are no objects are skipped; members of the wrong kind
    /// read as "" or 0. The indexes are built.
    static std::shared_ptr<OrchardExportCatalogData> FromJsonText(const std::string& text);

    void ReconstructFromDeserialization();
    void AddModel(const Entry& model, bool addToSerializedData);
    Entry GetModel(int32_t sku) const;
    std::vector<std::string> GetThemes() const;
    /// Null when no entry has that theme; one number for each entry otherwise.
    std::optional<std::vector<int32_t>> GetModelsForTheme(const std::string& themeID) const;
    std::optional<std::vector<int32_t>> GetModelsForPage(int32_t page) const;
    /// The distinct product numbers, in order of first appearance.
    std::vector<int32_t> GetAllModels() const;
    std::vector<Entry>& GetCatalogData() { return serializedData; }
    const std::string& CatalogLocale() const { return catalogLocale; }
    void SetCatalogLocale(std::string locale) { catalogLocale = std::move(locale); }
    /// The same pages and products, and every page that `other` lists for a product among this one's.
    bool Equals(const OrchardExportCatalogData& other) const;

private:
    /// Insertion-ordered set and map, small enough for a catalogue.
    template <class Key, class Value>
    struct OrderedSets {
        std::vector<std::pair<Key, std::vector<Value>>> items;
        std::vector<Value>* Find(const Key& key);
        const std::vector<Value>* Find(const Key& key) const;
        void Add(const Key& key, const Value& value);
    };

    std::vector<Entry> serializedData;
    std::string catalogLocale;
    OrderedSets<int32_t, Entry> pageMapping;
    OrderedSets<int32_t, int32_t> modelMapping;
    OrderedSets<std::string, Entry> themeMapping;
};

}  // namespace KIVO::Catalog
