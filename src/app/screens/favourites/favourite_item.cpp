#include "app/screens/favourites/favourite_item.h"

#include <random>

#include "app/localization/text_helpers.h"
#include "app/localized_text.h"
#include "app/main_manager.h"
#include "app/screens/favourites/bubble.h"
#include "app/screens/favourites/play_animation_button.h"
#include "app_support/device_type_provider.h"
#include "base/log.h"
#include "catalog_data/rds/product_header.h"
#include "catalog_data/rds/remote_data_service.h"
#include "engine/engine_local.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"

namespace KIVO::App {
namespace {

constexpr float PICTURE_FADE = 0.5f;           ///< seconds
constexpr float OFFLINE_RETRY_WAIT = 1;        ///< seconds between looks at the connection
constexpr float ONLINE_RETRY_WAIT = 0.1f;      ///< seconds
constexpr float CHANGE_OF_CHOICE_NOD = 0.03f;  ///< extra shrink of an already small bubble when the choice moves on

/// `respell` for a name, which reads from the right in Arabic and Hebrew like the app's other labels; a product
/// number stays as it is.
void SetStyled(UI::Label& label, const std::string& text, std::string_view style, bool respell = false) {
    const Color color = label.options.color;
    const HorizontalAlign horizontal = label.options.horizontal;
    label.options = UI::Theme::Text(style);
    label.options.color = color;
    label.options.horizontal = horizontal;
    label.options.wrap = false;
    label.options.minFontSize = 12;  // a long name shrinks to fit the bubble rather than leave it
    // Without the direction marks of the catalogue's names: the label lays its text out in its own direction.
    label.SetText(EscapeRichText(TextHelpers::StripDirectionalCharacters(text)));
    if (respell) TextHelpers::BidirectionalText(AppLocale(), label);
}

Tween FadeLabel(UI::Label& label, float alpha, float seconds) {
    return Tweens::To(
        Owner(label), [&label] { return label.color.a; }, [&label](float a) { label.color.a = a; }, alpha, seconds);
}

}  // namespace

FavouriteItem::Broadcast& FavouriteItem::Shared() {
    return EngineLocal<Broadcast>();
}

bool FavouriteItem::IsMoving() {
    return Bubble::IsMoving();
}

void FavouriteItem::SetProductDetails(const std::string& id, Ref<Catalog::RDS::RemoteDataService> dataService,
                                      const std::string& fallbackName) {
    _productId = id;
    _remoteDataService = std::move(dataService);
    _fallbackName = fallbackName;
    if (!_remoteDataService) {
        // No source of pictures: the placeholder is the bubble's picture.
        if (productNameLabel)
            SetStyled(*productNameLabel, fallbackName.empty() ? "N/A" : fallbackName, "BubbleProdName", true);
        if (productIdLabel) SetStyled(*productIdLabel, id, "H6");
        _hasPicture = true;
        return;
    }
    RequestHeader(false);
}

void FavouriteItem::SetScales(float normal, float select, float unselect) {
    normalScale = normal;
    selectScale = select;
    unselectScale = unselect;
}

void FavouriteItem::OnEnable() {
    Shared().selectButtonEvent.Subscribe(this, &FavouriteItem::OnSelectBroadcast);
    Shared().resetButtonEvent.Subscribe(this, &FavouriteItem::ResetStateEvent);
    if (MainManager* main = MainManager::Instance())
        main->catalogInitialized.Subscribe(this, [this] { RequestHeader(true); });
}

void FavouriteItem::OnDisable() {
    Shared().selectButtonEvent.Unsubscribe(Owner(this));
    Shared().resetButtonEvent.Unsubscribe(Owner(this));
    if (MainManager* main = MainManager::Instance()) main->catalogInitialized.Unsubscribe(Owner(this));
    _retrying = false;  // the routine ends with the deactivation
}

void FavouriteItem::Start() {
    // The id first, so that the first scale tween carries it too.
    static thread_local std::mt19937 random{std::random_device()()};
    scaleTweenId = Object().Name() + "_ScaleTweenID_" + std::to_string(std::uniform_int_distribution(1, 9999)(random));
    ChangeState(ItemState::Normal);
}

void FavouriteItem::OnSelect() {
    if (IsMoving() || !_hasPicture) return;
    Shared().selectButtonEvent.Raise(_productId);
}

void FavouriteItem::OnSelectBroadcast(const std::string& id) {
    if (id == _productId) {
        ChangeState(ItemState::Selected);
    } else if (selectedId == id) {
        ChangeState(ItemState::Normal);
    } else {
        selectedId = id;
        ChangeState(ItemState::Unselected);
    }
}

void FavouriteItem::ScaleTo(float scale, float seconds, float delay) {
    Tweens::Scale(Object().GetTransform(), scale, seconds).SetDelay(delay).SetId(scaleTweenId).SetEase(Ease::OutBack);
}

void FavouriteItem::ChangeState(ItemState newState) {
    if (!scaleTweenId.empty()) KillTweens(scaleTweenId);
    const ItemState old = _state;
    switch (newState) {
        case ItemState::Normal:
            _state = ItemState::Normal;
            ScaleTo(normalScale, unselectDuration);
            selectedId.clear();
            HidePlayButton();
            break;
        case ItemState::Selected:
            selectedId = _productId;
            if (old == ItemState::Selected) {
                OnItemDeselected.Raise(*this);
                _state = ItemState::Normal;
                ScaleTo(normalScale, unselectDuration);
            } else {
                OnItemSelected.Raise(*this);
                _state = ItemState::Selected;
                ScaleTo(selectScale, selectDuration);
            }
            break;
        case ItemState::Unselected:
            if (old == ItemState::Normal) {
                ScaleTo(unselectScale, unselectDuration);
            } else {
                // A little nod, so that the change of choice shows on the bubbles that were small already.
                ScaleTo(unselectScale + CHANGE_OF_CHOICE_NOD, unselectDuration);
                ScaleTo(unselectScale, unselectDuration, unselectDuration);
            }
            HidePlayButton();  // only the chosen bubble offers its animation
            _state = ItemState::Unselected;
            break;
    }
    FollowState();
}

void FavouriteItem::HidePlayButton() {
    if (const Bubble* bubble = Object().GetComponent<Bubble>(); bubble && bubble->playAnimationButton)
        bubble->playAnimationButton->Hide();
}

void FavouriteItem::FollowState() {
    const bool selected = _state == ItemState::Selected;
    const float seconds = selected ? selectDuration : unselectDuration;
    if (picture) {
        Transform& holder = picture->GetTransform();
        KillTweensOf(Owner(holder));
        UI::RectTransform& rect = UI::RectOf(*picture);
        Tweens::To(
            Owner(holder), [&rect] { return rect.AnchoredPosition().y; },
            [&rect](float at) { rect.SetAnchoredPosition({rect.AnchoredPosition().x, at}); },
            selected ? selectIconMoveDist : 0.0f, seconds);
        Tweens::Scale(holder, selected ? selectIconScale : 1.0f, seconds);
    }
    for (const Ref<UI::Label>& label : {productNameLabel, productIdLabel}) {
        if (!label) continue;
        KillTweensOf(Owner(*label));
        label->Object().SetActive(true);
        FadeLabel(*label, selected ? 1.0f : 0.0f, seconds);
    }
}

void FavouriteItem::RequestHeader(bool afterCatalogue) {
    if (!_remoteDataService) return;
    Ref<FavouriteItem> self(*this);
    _remoteDataService->GetProductHeader(_productId, [self, afterCatalogue](const Catalog::RDS::ProductHeader* header) {
        if (self) self->HeaderReceived(header, afterCatalogue);
    });
}

void FavouriteItem::HeaderReceived(const Catalog::RDS::ProductHeader* header, bool afterCatalogue) {
    const bool hasName = header && header->name;
    const std::string name = hasName ? *header->name : "";
    // The first answer names every bubble; the one after the catalogue has come marks only a name that the
    // catalogue gives as empty, and leaves a bubble that it gives no name at all without a label text.
    const bool notAvailable = afterCatalogue ? hasName && name.empty() : name.empty();
    if (productNameLabel)
        SetStyled(*productNameLabel, notAvailable ? "N/A" : name, afterCatalogue ? "H5_AutoSize" : "BubbleProdName",
                  true);
    if (productIdLabel) SetStyled(*productIdLabel, header ? header->productNumber : _productId, "H6");
    if (!afterCatalogue) RequestImage();
}

void FavouriteItem::RequestImage() {
    if (!_remoteDataService) return;
    Ref<FavouriteItem> self(*this);
    _remoteDataService->GetProductGrownUpImage(
        _productId,
        [self](const std::string&, std::shared_ptr<Sprite> sprite) {
            if (self) self->ImageReceived(std::move(sprite));  // one for a bubble already gone is dropped
        },
        defaultImageSize);
}

void FavouriteItem::ImageReceived(std::shared_ptr<Sprite> sprite) {
    if (sprite) {
        if (networkErrorIcon) networkErrorIcon->SetActive(false);
        if (placeholderIcon) placeholderIcon->SetActive(false);
        if (iconImage) {
            iconImage->sprite = std::move(sprite);
            iconImage->preserveAspect = true;  // keeps the picture's own width over height
            UI::Image& image = *iconImage;
            KillTweensOf(Owner(image));
            Tweens::To(
                Owner(image), [&image] { return image.color.a; }, [&image](float a) { image.color.a = a; }, 1.0f,
                PICTURE_FADE);
        }
        _hasPicture = true;
        return;
    }
    if (networkErrorIcon && !NetworkMonitor::HasNetworkConnection()) networkErrorIcon->SetActive(true);
    Log::Info("Retrying grown up image for: " + _productId);
    if (!_retrying && Object().ActiveInHierarchy()) StartRoutine(RetryImage());
}

Routine FavouriteItem::RetryImage() {
    _retrying = true;
    while (!NetworkMonitor::HasNetworkConnection()) co_await Seconds(OFFLINE_RETRY_WAIT);
    co_await Seconds(ONLINE_RETRY_WAIT);
    _retrying = false;
    if (++imageRetryRequestCount > MAX_IMAGE_RETRIES) co_return;
    RequestImage();
}

}  // namespace KIVO::App
