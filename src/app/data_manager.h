#pragma once

#include <string>
#include <vector>

#include "base/event.h"

namespace KIVO::App {

/// A product as the favourites keep it.
struct ProductHeader {
    std::string productNumber;
    std::string name;  ///< may be empty
};

/// The favourites store: the liked products, in the order liked, kept under the settings key "Data" as JSON, and the
/// theme that the scan and themes screens hand to the product screen.
class DataManager {
public:
    static constexpr const char* DATA_KEY = "Data";

    /// The store of the running engine, read from the settings on first use.
    static DataManager& Current();

    bool IsFavourite(const std::string& productNumber) const;
    /// Adds the product at the end; a product already liked stays where it is. Saved at once.
    void AddFavourite(const ProductHeader& product);
    void RemoveFavourite(const std::string& productNumber);
    const std::vector<ProductHeader>& Favourites() const { return _favourites; }

    std::string currentThemeId;
    /// Raised after each change of the favourites.
    Event<> favouritesChanged;

private:
    void Load();
    void Save() const;

    bool _loaded = false;
    std::vector<ProductHeader> _favourites;
};

}  // namespace KIVO::App
