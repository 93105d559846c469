/*
 * Converts the older entry table to and from JSON through its member lists, and removes entries by
 * identity.
 */
#include "catalog_data/legacy/catalog_data.h"

#include <algorithm>

#include "base/json_record.h"

namespace KIVO::Catalog {

// The strings are the JSON keys, so changing one changes the stored format. This is a template
// defined outside the header, so code that instantiates it has to be in this file.
void CatalogData::CatalogEntry::ListMembers(auto& member) {
    member("_page_no", _page_no);
    member("_product_no", _product_no);
    member("_theme", _theme);
    member("_group", _group);
    member("_segment", _segment);
    member("_product_description", _product_description);
    member("_global_status_year_id", _global_status_year_id);
    member("_product_category", _product_category);
    member("_age_mark", _age_mark);
    member("_price_npp", _price_npp);
    member("_global_launch_date", _global_launch_date);
    member("_global_mkt_exit_date", _global_mkt_exit_date);
    member("_embargo_date", _embargo_date);
    member("_restrict_street", _restrict_street);
    member("_license_royalty", _license_royalty);
    member("_focus_product", _focus_product);
    member("_3d_animation", _3d_animation);
    member("_external_agency", _external_agency);
    member("_pages", _pages);
    member("_print_cd_deadline", _print_cd_deadline);
}

std::shared_ptr<CatalogData> CatalogData::FromJson(const std::string& json) {
    return std::make_shared<CatalogData>(FromJsonText<CatalogData>(json));
}

std::string CatalogData::ToJson() const {
    return ToJsonText(*this);
}

// Compares pointers, not fields, and does nothing for an entry that is not listed. GetEntries
// returns a copy of the list, so callers can remove entries while walking it.
void CatalogData::RemoveEntry(const std::shared_ptr<CatalogEntry>& entry) {
    const auto found = std::ranges::find(entries, entry);
    if (found != entries.end()) entries.erase(found);
}

}  // namespace KIVO::Catalog
