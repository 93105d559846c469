#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KIVO::Catalog {

/// One animation that exists on the asset service.
struct AnimInfo {
    AnimInfo() = default;
    AnimInfo(std::string id, bool isStatic) : id(std::move(id)), isStatic(isStatic) {}

    std::string id;         ///< the product number as decimal text
    bool isStatic = false;  ///< shown with the default animation rather than a clip of its own

    /// "{id:123, isStatic:True}"
    std::string ToString() const;
};

/// "app_config_v7.json": the catalogue edition, the version folders of catalogue and animation archives, and the
/// animations that exist.
class CatalogueAppConfig {
public:
    static inline const std::string CATALOG_YEAR_PERIOD_1HY = "1hy";
    static inline const std::string CATALOG_YEAR_PERIOD_2HY = "2hy";

    CatalogueAppConfig() = default;
    CatalogueAppConfig(std::string year, std::string yearPeriod, int catalogsVer, int animationsVer);
    /// Defaults, then `Load`.
    explicit CatalogueAppConfig(const std::string& appConfigFilePath);

    /// Null, with a warning, when the file is missing.
    std::shared_ptr<CatalogueAppConfig> Load(const std::string& appConfigFilePath);
    /// Resets this object and fills it from the text. Absent members, and members of the wrong kind, keep their
    /// defaults. Null for a text that is empty or no JSON object: this object then holds the defaults.
    std::shared_ptr<CatalogueAppConfig> CreateFromJsonText(const std::string& jsonText);
    /// Indented, replacing the file atomically.
    void Save(const std::string& appConfigFilePath) const;
    std::string ToString() const;
    void Reset();

    void SetYear(std::string year) { catalogYear = std::move(year); }
    void SetYearPeriod(std::string yearPart) { catalogYearPeriod = std::move(yearPart); }
    void SetAvailableAnimations(const std::vector<std::shared_ptr<AnimInfo>>* animations);
    /// A new list holding the same entries.
    std::vector<std::shared_ptr<AnimInfo>> GetAvailableAnimations() const { return availableAnimations; }
    void SetCatalogsVersion(int version) { catalogsVersion = version; }
    int GetCatalogsVersion() const { return catalogsVersion; }
    void IncreaseCatalogsVersion() { ++catalogsVersion; }
    void SetAnimationsVersion(int version) { animationsVersion = version; }
    int GetAnimationsVersion() const { return animationsVersion; }
    void IncreaseAnimationsVersion() { ++animationsVersion; }
    void SetOnlyGreenData(bool value) { onlyGreenData = value; }
    const std::string& GetCatalogYear() const { return catalogYear; }
    const std::string& GetCatalogYearPeriod() const { return catalogYearPeriod; }

    std::string catalogYear = DEFAULT_CATALOG_YEAR;
    std::string catalogYearPeriod = DEFAULT_CATALOG_YEAR_PERIOD;
    int32_t catalogsVersion = DEFAULT_CATALOGS_VERSION;
    int32_t animationsVersion = DEFAULT_ANIMATIONS_VERSION;
    bool onlyGreenData = false;  ///< kept with the file; nothing acts on it
    std::vector<std::shared_ptr<AnimInfo>> availableAnimations;

private:
    static inline const std::string DEFAULT_CATALOG_YEAR = "2020";
    static inline const std::string DEFAULT_CATALOG_YEAR_PERIOD = "2hy";
    static constexpr int32_t DEFAULT_CATALOGS_VERSION = 13;
    static constexpr int32_t DEFAULT_ANIMATIONS_VERSION = 15;
};

/// The running engine's current catalogue app configuration; none until the animation system installs one.
struct CatalogueAppConfigManager {
    static bool IsAppConfigInitialized();
    static void InitAppConfigDataFromText(const std::string& appConfigJsonText);
    static void InitAppConfigDataFromPath(const std::string& path);
    static void InitAppConfigDataFromOutPath();
    static std::shared_ptr<CatalogueAppConfig> GetAppConfig();
    static void SetAppConfig(std::shared_ptr<CatalogueAppConfig> config);

    // Each logs an error, and gives 0, "" or nothing, while no configuration is installed.

    static int GetAnimationsVersion();
    static int GetCatalogsVersion();
    static std::optional<std::vector<std::shared_ptr<AnimInfo>>> GetAvailableAnimations();
    static std::string GetCatalogYear();
    static std::string GetCatalogYearPeriod();
    static void PrintAppConfigData();
    static void LogAppConfigNotInitialized();
};

}  // namespace KIVO::Catalog
