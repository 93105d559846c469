#pragma once

#include <string>

#include "base/event.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::UI {
class Image;
class Label;
}  // namespace KIVO::UI
namespace KIVO::Catalog::RDS {
class RemoteDataService;
struct ProductHeader;
}  // namespace KIVO::Catalog::RDS

namespace KIVO::App {

enum class ItemState { Normal = 0, Selected = 1, Unselected = 2 };

/// The product on a favourite bubble: its picture, name and number, and the bubble's selection. A tap is broadcast to
/// every live item, so that the tapped one grows and the others shrink; tapping the selected one again returns all to
/// normal. The name and number show only on the selected bubble.
class FavouriteItem final : public Component {
public:
    /// Shared by every item of the running engine.
    struct Broadcast {
        Event<const std::string&> selectButtonEvent;  ///< the product number of a tapped bubble
        Event<> resetButtonEvent;                     ///< every item to normal
    };
    static Broadcast& Shared();

    static constexpr int defaultImageSize = 400;  ///< pixels: the width at which pictures are asked for
    static constexpr int MAX_IMAGE_RETRIES = 4;   ///< re-requests of a missing picture in an item's life

    // Scene values.
    Ref<SceneObject> picture;  ///< the round holder of the picture, which rises when selected
    Ref<UI::Image> iconImage;  ///< the product picture; transparent until it comes
    Ref<SceneObject> placeholderIcon;
    Ref<UI::Label> productNameLabel, productIdLabel;
    Ref<SceneObject> networkErrorIcon;

    float normalScale = 0.9f, selectScale = 1.2f, unselectScale = 0.77f;
    float selectDuration = 0.5f, unselectDuration = 0.25f;  ///< seconds
    float selectIconMoveDist = 50;                          ///< canvas units the picture rises when selected
    float selectIconScale = 0.8f;

    Event<FavouriteItem&> OnItemSelected, OnItemDeselected;

    /// Asks `dataService` for the product's header and then its picture. Without a service the bubble shows
    /// `fallbackName` and its placeholder, which then counts as its picture.
    void SetProductDetails(const std::string& id, Ref<Catalog::RDS::RemoteDataService> dataService,
                           const std::string& fallbackName = "");
    void SetScales(float normal, float select, float unselect);
    /// The bubble's tap: ignored while any bubble moves or while this one has no picture.
    void OnSelect();
    void ResetStateEvent() { ChangeState(ItemState::Normal); }
    const std::string& GetProductId() const { return _productId; }
    ItemState State() const { return _state; }
    bool HasPicture() const { return _hasPicture; }
    int ImageRetryRequestCount() const { return imageRetryRequestCount; }

    /// Every live item to normal.
    static void DeselectItems() { Shared().resetButtonEvent.Raise(); }
    /// Whether a bubble's move tween runs.
    static bool IsMoving();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnSelectBroadcast(const std::string& id);
    void ChangeState(ItemState newState);
    void FollowState();
    void HidePlayButton();
    void ScaleTo(float scale, float seconds, float delay = 0);
    void RequestHeader(bool afterCatalogue);
    void HeaderReceived(const Catalog::RDS::ProductHeader* header, bool afterCatalogue);
    void RequestImage();
    void ImageReceived(std::shared_ptr<Sprite> sprite);
    Routine RetryImage();

    std::string _productId;
    std::string selectedId;
    std::string _fallbackName;
    ItemState _state = ItemState::Normal;
    std::string scaleTweenId;
    int imageRetryRequestCount = 0;
    bool _hasPicture = false;
    bool _retrying = false;
    Ref<Catalog::RDS::RemoteDataService> _remoteDataService;
};

}  // namespace KIVO::App
