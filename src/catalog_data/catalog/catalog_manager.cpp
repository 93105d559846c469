/*
 * Starts a catalogue download and keeps its JSON text and the loading state, which the completion
 * callback settles.
 */
#include "catalog_data/catalog/catalog_manager.h"

#include "catalog_data/assets/ab_downloader.h"

namespace KIVO::Catalog {

void CatalogManager::Init(std::string name, std::string year, std::function<void(float)> onProgressUpdateCallback,
                          std::function<void(const std::string&)> onCompletedCallback) {
    catalogName = name;
    catalogYear = year;
    // Set before the download starts, because a refused name completes without waiting and its
    // result must not be overwritten.
    state = State::Initializing;
    abDownloader->DownloadCatalogData(std::move(name), std::move(year), std::move(onProgressUpdateCallback),
                                      [self = Ref<CatalogManager>(this),
                                       onCompletedCallback = std::move(onCompletedCallback)](const std::string& text) {
                                          // The download runs on the downloader's object, which may outlive this one.
                                          if (!self) return;
                                          // Text and state are stored before the caller's callback
                                          // runs, so it sees the finished state. Empty text means
                                          // failure.
                                          self->catalogJsonData = text;
                                          self->state = text.empty() ? State::NotInitialized : State::Initialized;
                                          if (onCompletedCallback) onCompletedCallback(text);
                                      });
}

}  // namespace KIVO::Catalog
