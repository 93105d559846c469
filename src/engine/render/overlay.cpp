/*
 * Keeps the engine's overlays with their owners and hands them out in drawing order.
 */
#include "engine/render/overlay.h"

#include "engine/engine_local.h"

namespace KIVO {

Overlays& Overlays::Current() {
    return EngineLocal<Overlays>();
}

void Overlays::Add(Owner owner, Overlay& overlay) {
    // Adding an overlay again moves it behind its equals instead of listing it twice.
    Remove(overlay);
    _entries.emplace_back(std::move(owner), &overlay);
}

void Overlays::Remove(const Overlay& overlay) {
    // Entries whose owner is gone are swept out on the same pass.
    std::erase_if(_entries, [&](const auto& entry) { return entry.second == &overlay || !entry.first.IsAlive(); });
}

std::vector<Overlay*> Overlays::Sorted() {
    std::vector<Overlay*> sorted;
    for (const auto& [owner, overlay] : _entries) {
        // Dead entries may linger until the next `Add` or `Remove`, so their pointers are skipped
        // here.
        if (owner.IsAlive()) sorted.push_back(overlay);
    }
    const auto earlier = [](const Overlay* a, const Overlay* b) { return a->SortingOrder() < b->SortingOrder(); };
    std::ranges::stable_sort(sorted, earlier);
    return sorted;
}

}  // namespace KIVO
