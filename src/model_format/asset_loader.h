#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/routine.h"

namespace KIVO {
class Template;
class Texture;
}  // namespace KIVO

namespace KIVO::Catalog {

/// Design or decoration ids without repeats, in the order first added.
class IdSet {
public:
    /// False when it was there already.
    bool Add(int id) {
        if (!_members.insert(id).second) return false;
        _order.push_back(id);
        return true;
    }
    void Remove(int id) {
        if (_members.erase(id)) std::erase(_order, id);
    }
    bool Contains(int id) const { return _members.contains(id); }
    size_t Size() const { return _order.size(); }
    bool Empty() const { return _order.empty(); }
    void Clear() {
        _members.clear();
        _order.clear();
    }
    auto begin() const { return _order.begin(); }
    auto end() const { return _order.end(); }
    bool operator==(const IdSet& other) const { return _order == other._order; }

private:
    std::unordered_set<int> _members;
    std::vector<int> _order;
};

/// Gives the geometry and decorations that models are built from, once it has prepared them.
class IAssetLoader {
public:
    virtual ~IAssetLoader() = default;

    /// Null when it has none.
    virtual std::shared_ptr<Template> GetGeometryAsset(int geometryId) = 0;
    virtual std::shared_ptr<Texture> GetDecorationAsset(int decorationId) = 0;
    /// What it can give without preparing.
    virtual const IdSet& GetAvailableGeometry() const = 0;
    virtual const IdSet& GetAvailableDecorations() const = 0;
    virtual void PopulateAvailableAssets() = 0;
    /// Ends when the ids are ready.
    virtual Routine PrepareAssets(IdSet geometryIds, IdSet decorationsIds) = 0;
};

/// Fetches geometry and decorations from somewhere that a loader can then give them from.
class IAssetDownloader {
public:
    virtual ~IAssetDownloader() = default;

    /// Ends when the given ids are fetched.
    virtual Routine DownloadAssets(IdSet geometryIds, IdSet decorationsIds) = 0;
};

}  // namespace KIVO::Catalog
