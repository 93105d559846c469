/*
 * Ties the catalogue together: it owns the products, creates the theme manager, picture provider
 * and connection checker, and passes requests between them and the backends. Loading a catalogue
 * empties themes and products, fills them from the text, then fetches the theme picture addresses
 * and finally the pictures. Awake has to run first, since the components it creates are used later
 * without a test, while the two backends are optional and are tested. Connection problems of the
 * regional backend and the downloader both end in CheckConnection, which probes before it reports
 * an error.
 */
#include "catalog_data/rds/remote_data_service.h"

#include "app_support/connection_monitor.h"
#include "base/files.h"
#include "base/log.h"
#include "base/strings.h"
#include "catalog_data/catalog/orchard_export_catalog_data.h"
#include "catalog_data/rds/asset_downloader.h"
#include "catalog_data/rds/image_resizer.h"
#include "catalog_data/rds/ostrix_backend.h"
#include "catalog_data/rds/product_provider.h"
#include "catalog_data/rds/regional_backend.h"
#include "core/localization/localization_manager.h"
#include "engine/assets/asset_archives.h"
#include "engine/engine.h"
#include "engine/engine_local.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Catalog::RDS {
namespace {

struct CurrentService {
    Ref<RemoteDataService> service;
};

// Strips white space at both ends only: "  Old  Mill \n" becomes "Old  Mill", and a text of
// nothing but spaces becomes "".
std::string Trim(std::string text) {
    // The unsigned parameter matters: isspace is undefined for negative values, which bytes of
    // UTF-8 letters can be as plain char.
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && space(text.back())) text.pop_back();
    size_t start = 0;
    while (start < text.size() && space(text[start])) ++start;
    return text.substr(start);
}

}  // namespace

RemoteDataService* RemoteDataService::Instance() {
    return EngineLocal<CurrentService>().service.Get();
}

void RemoteDataService::Awake() {
    // The service that woke last is the one Instance returns.
    EngineLocal<CurrentService>().service = this;
    productProvider = &Object().AddComponent<ProductProvider>();
    connectionChecker = &Object().AddComponent<ConnectionChecker>();
    // The same page that the app's connection monitor probes: one setting says where the internet answers.
    connectionChecker->SetCheckUrl(App::ConnectionMonitor::Shared().checkUrl);
    themeManager = &Object().AddComponent<ThemeManager>();
    // The theme manager gets its provider here, before anything can ask it for pictures.
    themeManager->productProvider = productProvider;
    // Subscribed only if the backend is already set when Awake runs; one set later would not
    // trigger connection checks.
    if (productRegistrationService)
        productRegistrationService->onConnectionProblem.Subscribe(this, &RemoteDataService::CheckConnection);
    if (auto* downloader = Object().GetComponent<AssetDownloader>())
        downloader->onConnectionProblem.Subscribe(this, &RemoteDataService::CheckConnection);
    ostrixService = Object().GetComponent<OstrixBackend>();
    // A sixth of the screen's width: 1080 gives 180.
    ImageResizer::SetThemePreferredWidth(Engine::Current().GetHost().Screen().width / 6);
}

void RemoteDataService::Start() {
    // The first step of its start: initialised unless something did so already.
    if (!initialized) Initialize();
}

// The language is passed on only before the first initialisation, joined as in "de-DE". A repeated
// call skips that step but still raises the event.
void RemoteDataService::Initialize() {
    if (!initialized && productRegistrationService) {
        if (const auto& localization = Core::LocalizationManager::Instance()) {
            const auto locale = localization->CurrentLocale();
            productRegistrationService->SetLanguage(locale.Language() + "-" + locale.Region());
        }
    }
    InitializedComplete();
}

void RemoteDataService::InitializedComplete() {
    // Set before the event, so subscribers already find the service initialised.
    initialized = true;
    onInitialized.Raise();
}

void RemoteDataService::OnLanguageChanged(const std::string& language, const std::string& region) {
    Log::Info("RemoteDataService language changed: " + language);
    if (productRegistrationService) productRegistrationService->SetLanguage(language + "-" + region);
    // Themes are dropped altogether, but product records stay and lose only their full-record
    // data, so holders of a record keep a valid one. Nothing is reloaded here.
    themeManager->Clear();
    productManager.ClearProductData();
}

void RemoteDataService::ProcessCatalogResourceFile(const std::string& catalogFileName,
                                                   std::function<void()> onComplete) {
    const auto file = Resources().FindFile(catalogFileName, ".json");
    const auto text = file.empty() ? std::nullopt : TryReadFile(file);
    // A file that is missing or cannot be read leaves the current themes and products as they are
    // and still completes. Text that was read replaces them, even when it turns out to be empty.
    if (!text) return onComplete();
    SetupProductsAndThemesFromCatalog(*text, std::move(onComplete));
}

// An unknown theme gives a null list, which differs from a known theme with an empty one. Numbers
// already held are answered at once, before this returns; only an empty list with a backend
// present leads to a request. The pointer refers to the theme's own list and not to a copy.
void RemoteDataService::GetThemeProductNumbers(
    const std::string& themeID, std::function<void(const std::string&, const std::vector<std::string>*)> callback) {
    if (!callback) return;
    const auto theme = themeManager->GetTheme(themeID);
    if (!theme) return callback(themeID, nullptr);
    if (!theme->productIDs.empty() || !productRegistrationService) return callback(themeID, &theme->productIDs);
    productRegistrationService->GetProductList(
        themeID, [self = Ref<RemoteDataService>(this), theme, themeID,
                  callback](std::shared_ptr<ProductRegistration::GetProductsResponse> reply) {
            // The reply is null after a failed request. If this service is gone by then the list
            // is not filled, but the callback still gets the theme's list.
            if (self) self->themeManager->SetupProducts(themeID, reply.get(), self->productManager);
            callback(themeID, &theme->productIDs);
        });
}

void RemoteDataService::FreeAllProductsImages() {
    int released = 0;
    for (const auto& [number, product] : productManager.Products()) released += product->ReleaseImages();
    // The archives are asked to release only if at least one picture was dropped.
    if (released > 0 && IsActiveAndEnabled()) Archives().ReleaseUnused();
}

void RemoteDataService::CheckNetworkConnection() {
    if (auto* service = Instance()) service->CheckConnection();
}

void RemoteDataService::SetupProductsAndThemesFromCatalog(const std::string& catalogJsonText,
                                                          std::function<void()> onComplete,
                                                          ThemeManager::ProgressCallback onProgress) {
    // Cleared before the text is looked at, so empty or unreadable text leaves no themes or
    // products of the previous catalogue.
    themeManager->Clear();
    productManager.Clear();
    if (catalogJsonText.empty()) return onComplete();
    auto parsed = OrchardExportCatalogData::FromJsonText(catalogJsonText);
    if (!parsed) {
        // Handled as an empty catalogue, so that the start-up goes on.
        Log::Warning("The catalogue text is no catalogue; it is taken as empty");
        return onComplete();
    }
    catalogData = parsed;
    int validThemes = 0;
    for (const std::string& themeId : catalogData->GetThemes()) {
        if (themeId.empty()) continue;
        // Counts only themes with an id, because this number becomes the count of assets to
        // download.
        ++validThemes;
        auto theme = themeManager->AddTheme(themeId);
        // A product listed in two themes gets one record, and both themes hold its number. A theme
        // without a model list adds none.
        for (int32_t sku : catalogData->GetModelsForTheme(themeId).value_or(std::vector<int32_t>()))
            theme->AddProductNumber(AddProductFromCatalog(sku, *catalogData)->header.productNumber);
    }
    // Picks up the products that belong to no theme. Those added above are found again by number
    // and not duplicated.
    for (int32_t sku : catalogData->GetAllModels()) AddProductFromCatalog(sku, *catalogData);
    // The addresses have to be there before the pictures can be downloaded, so the download starts
    // in this callback, after its expected count is set.
    GetThemeImageUrls(themeImageLocale, [self = Ref<RemoteDataService>(this), validThemes,
                                         onComplete = std::move(onComplete), onProgress = std::move(onProgress)] {
        if (!self) return;
        self->themeManager->SetAssetsToDownloadCount(validThemes);
        self->themeManager->GetThemeImages(onComplete, onProgress);
    });
}

std::shared_ptr<ProductData> RemoteDataService::AddProductFromCatalog(int productId,
                                                                      const OrchardExportCatalogData& catalog) {
    // The numeric id becomes the text key: 10305 is held as "10305".
    const std::string number = std::to_string(productId);
    auto product = productManager.GetProduct(number);
    if (!product) product = productManager.AddProduct(number);
    // Without a catalogue entry the record keeps whatever name it had.
    if (const auto entry = catalog.GetModel(productId)) product->header.name = Trim(entry->ProductTitle);
    return product;
}

void RemoteDataService::GetThemeImages(std::function<void()> onComplete, ThemeManager::ProgressCallback onProgress) {
    themeManager->GetThemeImages(std::move(onComplete), std::move(onProgress));
}

void RemoteDataService::GetThemeImageUrls(const std::string& locale, std::function<void()> onCompleted) {
    // Completing at once lets the loading of a catalogue go on to the picture step without this
    // backend.
    if (!ostrixService) {
        if (onCompleted) onCompleted();
        return;
    }
    // The lambda captures the locale and the callback by reference, so it relies on GetThemes
    // calling it before returning.
    themeManager->GetThemes(
        [&](const ThemeList& themes) { ostrixService->GetThemeImageUrls(themes, locale, std::move(onCompleted)); });
}

// Answers from the record if the picture is held; otherwise it asks for the address and then
// downloads the picture. An unknown number gets a new record first, so that there is a place to
// keep the result.
void RemoteDataService::GetProductGrownUpImage(
    const std::string& productNumber, std::function<void(const std::string&, std::shared_ptr<Sprite>)> callback,
    int targetWidth) {
    auto product = productManager.GetProduct(productNumber);
    if (!product) product = productManager.AddProduct(productNumber);
    if (product->header.grownUpImage) {
        if (callback) callback(productNumber, product->header.grownUpImage);
        return;
    }
    if (!ostrixService) {
        if (callback) callback(productNumber, nullptr);
        return;
    }
    // A weak pointer, so that a pending download does not keep a removed record alive. The
    // callback still receives the picture then; it is just not stored.
    std::weak_ptr<ProductData> weak = product;
    ostrixService->GetProductGrownUpImageUrl(
        productNumber, [self = Ref<RemoteDataService>(this), weak, targetWidth, callback](const std::string& number,
                                                                                          const std::string& url) {
            if (url.empty() || !self) {
                if (callback) callback(number, nullptr);
                return;
            }
            // A width of 0 or less asks for the picture at its original address, without resizing.
            const std::string address = targetWidth > 0 ? ImageResizer::ImageResizeUrl(url, targetWidth) : url;
            self->productProvider->GetImageAsync(
                number, address,
                [weak, callback](const std::string& id, std::shared_ptr<Sprite> s) {
                    // A failed download stores null, so the next call tries again.
                    if (auto held = weak.lock()) held->header.grownUpImage = s;
                    if (callback) callback(id, s);
                },
                false);
        });
}

// Gives the number of pictures dropped, which is 0 for a number that is not held.
int RemoteDataService::FreeProductImages(const std::string& productNumber) {
    const auto product = productManager.GetProduct(productNumber);
    return product ? product->ReleaseImages() : 0;
}

// The checker drops calls made during a check, so several requests failing together lead to one
// probe and at most one error event.
void RemoteDataService::CheckConnection() {
    connectionChecker->CheckConnectivity([self = Ref<RemoteDataService>(this)](bool connected) {
        if (self && !connected && self->onNetworkConnectionError.HasSubscribers())
            self->onNetworkConnectionError.Raise();
    });
}

}  // namespace KIVO::Catalog::RDS
