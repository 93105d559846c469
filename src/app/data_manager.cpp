#include "app/data_manager.h"

#include <algorithm>

#include "base/json.h"
#include "base/log.h"
#include "engine/engine_local.h"
#include "engine/settings/settings_store.h"

namespace KIVO::App {

DataManager& DataManager::Current() {
    DataManager& data = EngineLocal<DataManager>();
    if (!data._loaded) data.Load();
    return data;
}

bool DataManager::IsFavourite(const std::string& productNumber) const {
    return std::ranges::any_of(_favourites, [&](const ProductHeader& p) { return p.productNumber == productNumber; });
}

void DataManager::AddFavourite(const ProductHeader& product) {
    if (product.productNumber.empty() || IsFavourite(product.productNumber)) return;
    _favourites.push_back(product);
    Save();
    favouritesChanged.Raise();
}

void DataManager::RemoveFavourite(const std::string& productNumber) {
    const auto removed =
        std::erase_if(_favourites, [&](const ProductHeader& p) { return p.productNumber == productNumber; });
    if (removed == 0) return;
    Save();
    favouritesChanged.Raise();
}

void DataManager::Load() {
    _loaded = true;
    _favourites.clear();
    const std::string text = SettingsStore::Current().GetString(DATA_KEY);
    if (text.empty()) return;
    const Json data = Json::TryParse(text);
    if (!data.IsObject()) {
        Log::Error("The favourites under \"Data\" are no JSON object; starting without favourites");
        return;
    }
    // A member that is missing or of another kind reads as empty, so one damaged entry does not lose the others.
    for (const Json& item : data["favouriteProducts"].Items()) {
        ProductHeader product;
        if (item["productNumber"].IsString()) product.productNumber = item["productNumber"].AsString();
        if (item["name"].IsString()) product.name = item["name"].AsString();
        if (!product.productNumber.empty() && !IsFavourite(product.productNumber)) _favourites.push_back(product);
    }
}

void DataManager::Save() const {
    Json list = Json::Array();
    for (const ProductHeader& product : _favourites) {
        list.Add(Json::Object({{"productNumber", product.productNumber}, {"name", product.name}}));
    }
    SettingsStore& store = SettingsStore::Current();
    store.SetString(DATA_KEY, Json::Object({{"favouriteProducts", list}}).ToString());
    store.Save();
}

}  // namespace KIVO::App
