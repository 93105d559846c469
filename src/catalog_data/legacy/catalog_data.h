#pragma once

#include <memory>
#include <string>
#include <vector>

namespace KIVO::Catalog {

/// An older table of catalogue entries with many product attributes, read from JSON; beside the current catalogue
/// flow and not called by it. Its JSON form is {"entries": [...]}, keys as the fields are named.
class CatalogData {
public:
    struct CatalogEntry {
        std::string _page_no;  ///< the page pair, "left-right"
        int32_t _product_no = 0;
        std::string _theme, _group, _segment, _product_description, _global_status_year_id, _product_category,
            _age_mark;
        float _price_npp = 0;
        std::string _global_launch_date, _global_mkt_exit_date, _embargo_date, _restrict_street, _license_royalty,
            _focus_product, _3d_animation, _external_agency, _pages, _print_cd_deadline;

        void ListMembers(auto& member);
    };

    /// Throws `JsonException` for a text that is no such table.
    static std::shared_ptr<CatalogData> FromJson(const std::string& json);
    std::string ToJson() const;
    std::vector<std::shared_ptr<CatalogEntry>> GetEntries() const { return entries; }
    void AddEntry(std::shared_ptr<CatalogEntry> entry) { entries.push_back(std::move(entry)); }
    /// The first occurrence of that very entry.
    void RemoveEntry(const std::shared_ptr<CatalogEntry>& entry);
    void Clear() { entries.clear(); }

    void ListMembers(auto& member) { member("entries", entries); }

private:
    std::vector<std::shared_ptr<CatalogEntry>> entries;
};

}  // namespace KIVO::Catalog
