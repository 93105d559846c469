#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace KIVO::Catalog {

class ABDownloader;

/// Runs the catalogue download for the app and keeps its outcome, which the app checks before page tracking.
class CatalogManager final : public Component {
public:
    enum class State : int32_t { NotInitialized = 0, Initializing = 1, Initialized = 2 };
    /// How the welcome screen weights its loading bar.
    enum class LoadStage : int32_t { AssetBundle = 0, ThemesImages = 1 };

    /// Initialized once a catalogue JSON arrived, whatever happened to the archive.
    void Init(std::string catalogName, std::string catalogYear, std::function<void(float)> onProgressUpdateCallback,
              std::function<void(const std::string&)> onCompletedCallback);
    State GetState() const { return state; }
    /// Null before the first download has completed; "" when it failed.
    const std::optional<std::string>& GetJsonData() const { return catalogJsonData; }
    const std::string& GetCatalogName() const { return catalogName; }

    Ref<ABDownloader> abDownloader;

private:
    State state = State::NotInitialized;
    std::string catalogName;
    std::string catalogYear;
    std::optional<std::string> catalogJsonData;
};

}  // namespace KIVO::Catalog
