#pragma once

#include <vector>

#include "engine/engine_local.h"

namespace KIVO {

/// The enabled components of one kind, in the order enabled, for the renderer to walk.
template <class T>
class LiveList {
public:
    static LiveList& Current() { return EngineLocal<LiveList>(); }

    /// `place` is a member of the item. The list keeps it up to date, so that removing takes no search.
    void Add(T& item, size_t& place) {
        if (_gaps > _items.size() / 2) CloseGaps();
        place = _items.size();
        _items.push_back(&item);
        _places.push_back(&place);
    }

    void Remove(size_t place) {
        _items[place] = nullptr;
        ++_gaps;
    }

    /// Good until the next change.
    const std::vector<T*>& Items() {
        if (_gaps > 0) CloseGaps();
        return _items;
    }

private:
    void CloseGaps() {
        size_t kept = 0;
        for (size_t i = 0; i < _items.size(); ++i) {
            if (!_items[i]) continue;
            _items[kept] = _items[i];
            _places[kept] = _places[i];
            *_places[kept] = kept;
            ++kept;
        }
        _items.resize(kept);
        _places.resize(kept);
        _gaps = 0;
    }

    std::vector<T*> _items;
    std::vector<size_t*> _places;
    size_t _gaps = 0;
};

}  // namespace KIVO
