/*
 * Reads and writes the catalogue app configuration and holds the current one for the running
 * engine. The manager's functions all work on the one slot that Current returns: the Init
 * functions and SetAppConfig replace its object, and the getters read it or log an error and
 * return a fallback. An Init function or SetAppConfig therefore has to run before the versions and
 * the year mean anything.
 */
#include "catalog_data/assets/catalogue_app_config.h"

#include <filesystem>

#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "catalog_data/assets/ab_paths.h"
#include "catalog_data/assets/json_members.h"
#include "engine/engine_local.h"

namespace KIVO::Catalog {

std::string AnimInfo::ToString() const {
    return "{id:" + id + ", isStatic:" + (isStatic ? "True" : "False") + "}";
}

CatalogueAppConfig::CatalogueAppConfig(std::string year, std::string yearPeriod, int catalogsVer, int animationsVer)
    : catalogYear(std::move(year)),
      catalogYearPeriod(std::move(yearPeriod)),
      catalogsVersion(catalogsVer),
      animationsVersion(animationsVer) {}

CatalogueAppConfig::CatalogueAppConfig(const std::string& appConfigFilePath) {
    Load(appConfigFilePath);
}

// A file that cannot be read returns before the reset, so this object keeps what it held. A file
// that is read but holds no JSON object leaves the defaults.
std::shared_ptr<CatalogueAppConfig> CatalogueAppConfig::Load(const std::string& appConfigFilePath) {
    const auto text = TryReadFile(appConfigFilePath);
    if (!text) {
        Log::Warning("Could not load app config file from path " + appConfigFilePath);
        return nullptr;
    }
    return CreateFromJsonText(*text);
}

// Parses into a second object and copies the result into this one, so the returned object and this
// one are separate and later changes to one do not reach the other. The text {"catalogsVersion":
// 20} gives year "2020", period "2hy", catalogue version 20 and animation version 15.
std::shared_ptr<CatalogueAppConfig> CatalogueAppConfig::CreateFromJsonText(const std::string& jsonText) {
    Reset();
    const Json json = Json::TryParse(jsonText);
    if (!json.IsObject()) return nullptr;
    auto read = std::make_shared<CatalogueAppConfig>();
    ReadMember(json, "catalogYear", read->catalogYear);
    ReadMember(json, "catalogYearPeriod", read->catalogYearPeriod);
    ReadMember(json, "catalogsVersion", read->catalogsVersion);
    ReadMember(json, "animationsVersion", read->animationsVersion);
    ReadMember(json, "onlyGreenData", read->onlyGreenData);
    if (json["availableAnimations"].IsArray()) {
        for (const Json& item : json["availableAnimations"].Items()) {
            // Items that are no objects are dropped, but an object without an id is kept with an
            // empty one.
            if (!item.IsObject()) continue;
            auto info = std::make_shared<AnimInfo>();
            ReadMember(item, "id", info->id);
            ReadMember(item, "isStatic", info->isStatic);
            read->availableAnimations.push_back(std::move(info));
        }
    }
    catalogYear = read->catalogYear;
    catalogYearPeriod = read->catalogYearPeriod;
    catalogsVersion = read->catalogsVersion;
    animationsVersion = read->animationsVersion;
    onlyGreenData = read->onlyGreenData;
    // New AnimInfo objects are made because copying the pointers would share the entries with the
    // returned object. The list is empty here after the reset.
    for (const auto& info : read->availableAnimations)
        availableAnimations.push_back(std::make_shared<AnimInfo>(info->id, info->isStatic));
    return read;
}

namespace {

// The keys must match those that CreateFromJsonText reads, or a saved value comes back as its
// default.
Json ToJsonValue(const CatalogueAppConfig& config) {
    Json animations = Json::Array();
    for (const auto& info : config.availableAnimations)
        animations.Add(Json::Object({{"id", info->id}, {"isStatic", info->isStatic}}));
    return Json::Object({{"catalogYear", config.catalogYear},
                         {"catalogYearPeriod", config.catalogYearPeriod},
                         {"catalogsVersion", config.catalogsVersion},
                         {"animationsVersion", config.animationsVersion},
                         {"onlyGreenData", config.onlyGreenData},
                         {"availableAnimations", animations}});
}

}  // namespace

void CatalogueAppConfig::Save(const std::string& appConfigFilePath) const {
    WriteFileAtomically(appConfigFilePath, ToJsonValue(*this).ToIndentedString());
}

std::string CatalogueAppConfig::ToString() const {
    return ToJsonValue(*this).ToString();
}

void CatalogueAppConfig::Reset() {
    *this = CatalogueAppConfig();
}

// Null empties the list. The entries are shared with the caller, and the pointer must not be to
// this object's own list, which is cleared before the copy.
void CatalogueAppConfig::SetAvailableAnimations(const std::vector<std::shared_ptr<AnimInfo>>* animations) {
    availableAnimations.clear();
    if (animations) availableAnimations = *animations;
}

namespace {

struct CurrentAppConfig {
    std::shared_ptr<CatalogueAppConfig> config;
};

// Returns a reference so that callers can replace the pointer as well as read it.
std::shared_ptr<CatalogueAppConfig>& Current() {
    return EngineLocal<CurrentAppConfig>().config;
}

}  // namespace

bool CatalogueAppConfigManager::IsAppConfigInitialized() {
    return Current() != nullptr;
}

// The object is installed before parsing, so a text that fails to parse still counts as
// initialized, with the default versions 13 and 15.
void CatalogueAppConfigManager::InitAppConfigDataFromText(const std::string& appConfigJsonText) {
    Current() = std::make_shared<CatalogueAppConfig>();
    Current()->CreateFromJsonText(appConfigJsonText);
}

void CatalogueAppConfigManager::InitAppConfigDataFromPath(const std::string& path) {
    Current() = std::make_shared<CatalogueAppConfig>(path);
}

void CatalogueAppConfigManager::InitAppConfigDataFromOutPath() {
    InitAppConfigDataFromPath(Combine({AssetPath::inPath, "app_config_v7.json"}));
}

std::shared_ptr<CatalogueAppConfig> CatalogueAppConfigManager::GetAppConfig() {
    return Current();
}

// Null puts the manager back to the uninitialized state.
void CatalogueAppConfigManager::SetAppConfig(std::shared_ptr<CatalogueAppConfig> config) {
    Current() = std::move(config);
}

int CatalogueAppConfigManager::GetAnimationsVersion() {
    // The comma operator logs first and then yields the fallback as the return value.
    if (!Current()) return LogAppConfigNotInitialized(), 0;
    return Current()->animationsVersion;
}

// The catalogue download builds its folder from this number, so without a configuration it asks
// for "version0".
int CatalogueAppConfigManager::GetCatalogsVersion() {
    if (!Current()) return LogAppConfigNotInitialized(), 0;
    return Current()->catalogsVersion;
}

// No value means that no configuration is installed, while an empty list means that it names no
// animations. The list is a copy, but its entries are shared with the configuration.
std::optional<std::vector<std::shared_ptr<AnimInfo>>> CatalogueAppConfigManager::GetAvailableAnimations() {
    if (!Current()) return LogAppConfigNotInitialized(), std::nullopt;
    return Current()->GetAvailableAnimations();
}

std::string CatalogueAppConfigManager::GetCatalogYear() {
    if (!Current()) return LogAppConfigNotInitialized(), "";
    return Current()->catalogYear;
}

std::string CatalogueAppConfigManager::GetCatalogYearPeriod() {
    if (!Current()) return LogAppConfigNotInitialized(), "";
    return Current()->catalogYearPeriod;
}

void CatalogueAppConfigManager::PrintAppConfigData() {
    if (!Current()) LogAppConfigNotInitialized();
}

void CatalogueAppConfigManager::LogAppConfigNotInitialized() {
    Log::Error("Catalogue app config manager not initialized with app_config data");
}

}  // namespace KIVO::Catalog
