/*
 * Keeps the liked and registered products and the recently-added counter in memory and mirrors
 * them to the settings. The first call of Current reads the settings; from then on the lists in
 * dataHolder are what the app works with, and a like, an unlike or a registration rewrites the
 * whole "Data" record through Save before listeners hear of it. An unlike also moves one cell
 * record to close the gap in the bubble grid, which relies on GetSortedProductsByOrder to find the
 * last favourite. The counter lives under its own key and goes through WriteCounter.
 */
#include "app/data_manager.h"

#include <algorithm>

#include "app/screens/favourites/list_sort.h"
#include "base/json.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/engine_local.h"
#include "engine/settings/settings_store.h"

namespace KIVO::App {
namespace {

std::string RecordKey(const std::string& productId) {
    return DataManager::STORED_INDEX_PREFIX + productId;
}

/// Part 2 of a cell record "i:j:order"; nothing for a record that is absent or whose order is no whole number.
std::optional<int> RecordOrder(const std::string& record) {
    // Row and column are not checked: "2:1:7" gives 7, while "2:1" has too few parts and gives
    // nothing.
    const std::vector<std::string> parts = Split(record, ':');
    if (parts.size() < 3) return std::nullopt;
    return ParseInt(parts[2]);
}

/// Appends the unique, non-empty product numbers of a JSON list. A favourite may be written as a plain number or as
/// an object with its number and name; anything else is skipped, so one damaged entry does not lose the others.
void ReadList(const Json& list, std::vector<std::string>* numbers, std::vector<ProductHeader>* products) {
    // The caller passes exactly one target. With `numbers` set only the product number is kept;
    // without it `products` must not be null.
    for (const Json& item : list.Items()) {
        ProductHeader product;
        if (item.IsString()) {
            product.productNumber = item.AsString();
        } else if (item.IsObject()) {
            if (const Json number = item.FindIgnoringCase("productNumber"); number.IsString())
                product.productNumber = number.AsString();
            if (const Json name = item.FindIgnoringCase("name"); name.IsString()) product.name = name.AsString();
        }
        // An entry of another kind, such as a bare 5, has left the number empty and ends here.
        if (product.productNumber.empty()) continue;
        // The first entry wins: after the string "123", an object with number "123" and a name is
        // dropped, name included.
        if (numbers) {
            if (std::ranges::find(*numbers, product.productNumber) == numbers->end())
                numbers->push_back(product.productNumber);
        } else if (std::ranges::none_of(
                       *products, [&](const ProductHeader& p) { return p.productNumber == product.productNumber; })) {
            products->push_back(std::move(product));
        }
    }
}

}  // namespace

bool DataManager::SortHelp::SetFromID(const std::string& productId) {
    // The order is parsed before a field is written, so a failed read leaves the entry as it was
    // and the caller can fill in its own fallback.
    const std::optional<int> stored = RecordOrder(SettingsStore::Current().GetString(RecordKey(productId)));
    if (!stored) return false;
    id = productId;
    order = *stored;
    return true;
}

DataManager& DataManager::Current() {
    DataManager& data = EngineLocal<DataManager>();
    // Load sets the flag even when it finds nothing, so an empty store is not read again at each
    // call.
    if (!data._loaded) data.Load();
    return data;
}

std::vector<std::string> DataManager::GetFavouriteProducts() const {
    std::vector<std::string> numbers;
    numbers.reserve(dataHolder.favouriteProducts.size());
    for (const ProductHeader& product : dataHolder.favouriteProducts) numbers.push_back(product.productNumber);
    return numbers;
}

bool DataManager::IsFavouriteProduct(const std::string& productId) const {
    return std::ranges::any_of(dataHolder.favouriteProducts,
                               [&](const ProductHeader& p) { return p.productNumber == productId; });
}

void DataManager::AddFavourite(const ProductHeader& product) {
    if (product.productNumber.empty()) return;
    auto& favourites = dataHolder.favouriteProducts;
    const auto found = std::ranges::find(favourites, product.productNumber, &ProductHeader::productNumber);
    // Decided before push_back, which may move the elements and invalidate `found`; the flag is
    // needed again after the save.
    const bool added = found == favourites.end();
    if (added) {
        favourites.push_back(product);
    } else if (found->name.empty()) {
        // An entry made through FavouriteProduct(id, true) has no name, so a later like that
        // brings one completes it. This is saved, but favouritesChanged is not raised for it.
        found->name = product.name;
    }
    Save();
    if (added) favouritesChanged.Raise();
}

void DataManager::RemoveFavourite(const std::string& productNumber) {
    FavouriteProduct(productNumber, false);
}

void DataManager::FavouriteProduct(const std::string& productID, bool favourite) {
    if (favourite) {
        AddFavourite({productID, ""});
        return;
    }
    auto& favourites = dataHolder.favouriteProducts;
    const auto found = std::ranges::find(favourites, productID, &ProductHeader::productNumber);
    const bool removed = found != favourites.end();
    // The product leaves the list before the cell is handed over, or HandOverCell could choose the
    // removed product itself as the last one.
    if (removed) favourites.erase(found);
    SettingsStore& store = SettingsStore::Current();
    // Read before DeleteKey below, since the freed cell is known only from this record.
    const std::string record = store.GetString(RecordKey(productID));
    if (!record.empty() && !favourites.empty()) HandOverCell(record);
    store.DeleteKey(RecordKey(productID));
    // Writes the list and flushes the store once, after the cell records were changed, so that
    // both are stored together.
    Save();
    if (removed) favouritesChanged.Raise();
}

void DataManager::HandOverCell(const std::string& removedRecord) {
    const std::optional<int> order = RecordOrder(removedRecord);
    if (!order) return;
    const std::vector<SortHelp> sorted = GetSortedProductsByOrder(GetFavouriteProducts());
    if (sorted.empty()) return;
    // The last one lays out last; taking the freed cell closes the gap, and its own cell becomes the free one.
    const SortHelp& last = sorted.back();
    // With orders 0, 1, 2, 3 and 1 removed, the favourite at 3 takes the whole record, row and
    // column included, which leaves 0, 1, 2. If 3 itself was removed, the rest end at 2 and
    // nothing moves.
    if (*order < last.order) SettingsStore::Current().SetString(RecordKey(last.id), removedRecord);
}

bool DataManager::IsRegisteredProduct(const std::string& productId) const {
    return std::ranges::find(dataHolder.registeredProducts, productId) != dataHolder.registeredProducts.end();
}

void DataManager::RegisterProduct(const std::string& productID) {
    if (!productID.empty() && !IsRegisteredProduct(productID)) dataHolder.registeredProducts.push_back(productID);
    Save();
}

void DataManager::IncreaseRecentlyAddedProductCounter() {
    ++recentlyAddedProductsCounter;
    WriteCounter();
}

void DataManager::ResetRecentlyAddedProductCounter() {
    recentlyAddedProductsCounter = 0;
    WriteCounter();
}

// Both counter changes end here. The value is stored before the event, so a listener that reads
// the settings finds the new one; a reset raises the event even if the counter was already 0.
void DataManager::WriteCounter() {
    SettingsStore& store = SettingsStore::Current();
    store.SetInt(KEY_RECENTLY_ADDED_PRODUCTS_COUNTER, recentlyAddedProductsCounter);
    store.Save();
    OnRecentlyAddedProductCounterUpdated.Raise(recentlyAddedProductsCounter);
}

void DataManager::SetCurrentProductDetail(std::string value, ProductDetailSetter setter,
                                          std::optional<Catalog::RDS::ProductHeader> productHeader) {
    // The three values are replaced together: passing no header clears the previous one, so a new
    // detail is not paired with an old header.
    currentProductDetail = std::move(value);
    lastProductDetailSetter = setter;
    currentProductHeader = std::move(productHeader);
}

void DataManager::Clear() {
    SettingsStore& store = SettingsStore::Current();
    if (store.HasKey(DATA_KEY)) store.DeleteKey(DATA_KEY);
    store.Save();
    // Empties the lists and reads the counter back from its own key, which was not deleted. It
    // must run before the event and the scene reload, as both expect the new state.
    Load();
    favouritesChanged.Raise();
    if (reloadScene) reloadScene();
}

std::vector<DataManager::SortHelp> DataManager::GetSortedProductsByOrder(const std::vector<std::string>& list) {
    std::vector<SortHelp> sorted;
    for (size_t p = 0; p < list.size(); ++p) {
        if (list[p].empty()) continue;
        SortHelp entry;
        // The position counts empty entries too: for "A", "", "B", where only A has a record, with
        // order 4, B gets 2 and comes before A.
        if (!entry.SetFromID(list[p])) entry = {list[p], static_cast<int>(p)};
        sorted.push_back(std::move(entry));
    }
    // The comparison is three-way: -1, 0 or 1, not a plain less-than.
    SortList(sorted, [](const SortHelp& a, const SortHelp& b) { return a.order < b.order ? -1 : a.order > b.order; });
    return sorted;
}

void DataManager::Load() {
    _loaded = true;
    // Emptied first because Clear calls this on a filled store, and the early returns below leave
    // the lists as they stand here.
    dataHolder = {};
    SettingsStore& store = SettingsStore::Current();
    // Read ahead of the lists, so that a missing or damaged "Data" does not cost the counter.
    recentlyAddedProductsCounter = store.GetInt(KEY_RECENTLY_ADDED_PRODUCTS_COUNTER, 0);
    const std::string text = store.GetString(DATA_KEY);
    if (text.empty()) return;
    const Json data = Json::TryParse(text);
    if (!data.IsObject()) {
        Log::Error("The favourites under \"Data\" are no JSON object; starting without favourites");
        return;
    }
    // A list that is missing or of another kind reads as empty.
    ReadList(data.FindIgnoringCase("registeredProducts"), &dataHolder.registeredProducts, nullptr);
    ReadList(data.FindIgnoringCase("favouriteProducts"), nullptr, &dataHolder.favouriteProducts);
}

void DataManager::Save() const {
    Json registered = Json::Array();
    for (const std::string& number : dataHolder.registeredProducts) registered.Add(number);
    Json favourites = Json::Array();
    for (const ProductHeader& product : dataHolder.favouriteProducts) {
        // The name is written even when empty; ReadList takes such an entry back with its number
        // alone.
        favourites.Add(Json::Object({{"productNumber", product.productNumber}, {"name", product.name}}));
    }
    SettingsStore& store = SettingsStore::Current();
    store.SetString(DATA_KEY,
                    Json::Object({{"registeredProducts", registered}, {"favouriteProducts", favourites}}).ToString());
    store.Save();
}

}  // namespace KIVO::App
